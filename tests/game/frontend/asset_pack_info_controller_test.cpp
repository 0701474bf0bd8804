// The download window on the scripted pack service: the checking view and its 3-second
// connection check, the size on the download button, the bar while downloading, every
// request status, the mobile-data question, errors and closing.
#include "game/frontend/asset_pack_info_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/packs/pack_service.h"
#include "game/frontend/audio_manager.h"
#include "tests/engine/audio/test_clips.h"
#include "tests/game/frontend/asset_pack_world.h"
#include "tests/support/workshop_fixture.h"

namespace asset_pack_test {
namespace {

using eng::PackStatus;
using Status = AssetPackInfoStatus;

// Drives the download window with a scripted pack service in place of a real one and checks which
// of its views is up. A test scripts sizes, errors or answers, taps a door, steps frames and then
// reads the labels, buttons, bar and status; a download is played by moving its request from
// status to status by hand. Answers and status changes reach the window while frames run, so steps
// come between a scripted change and its checks. The service is shared through GameAssetPack, so
// tests that rebuild the world in a loop install a new service before they load the scene.
class AssetPackWindow : public PackWindowWorld {};

TEST_F(AssetPackWindow, IsHiddenWhenTheMenuStarts) {
  EXPECT_FALSE(windowShown());
  EXPECT_FALSE(win()->isRun);
  EXPECT_FALSE(win()->waitingOnPermissionResult);
  // Armed from the start, so the first show runs its own connection check.
  EXPECT_TRUE(win()->needCheckConn);
}

TEST_F(AssetPackWindow, TheDoorOfAMissingPackOpensTheCheckingView) {
  // Keeps the window in the checking view; an answered size would move it on to the download
  // button.
  packs_->holdSizeAnswers(true);
  // Asking whether a missing pack is ready does more than answer false: it opens the window and
  // asks the service for the size, once.
  ASSERT_FALSE(mgr()->getReady(1));
  EXPECT_TRUE(windowShown());
  EXPECT_EQ(status(), Status::PACKSTATUS_PENDING);
  EXPECT_TRUE(win()->isRun);
  EXPECT_TRUE(statusShown());
  EXPECT_TRUE(closeShown());
  EXPECT_FALSE(netShown());
  EXPECT_FALSE(downloadShown());
  EXPECT_FALSE(barShown());
  EXPECT_EQ(mgr()->curPackName, "pack1");
  EXPECT_EQ(packs_->count("size pack1"), 1);
  EXPECT_TRUE(log_.hasLine(eng::log::Level::Info, "IsDownloaded Fase:::>>>pack1"));
}

// The 85 MB pack from the door to the end of its download.
TEST_F(AssetPackWindow, An85MBPackShowsItsSizeOnceAndTheBarFrom7PercentToTheEnd) {
  packs_->setSize("pack1", k85MB);
  tapDoorOf(1);
  // The size answer needs a frame to reach the window.
  steps(1);
  EXPECT_EQ(status(), Status::PACKSTATUS_NEEDS_DOWNLOAD);
  EXPECT_EQ(downloadText(), "Download 85 MB");
  EXPECT_EQ(bar()->TotalDownloadSizeInMB(), 85);
  EXPECT_TRUE(downloadShown());
  EXPECT_FALSE(statusShown());
  EXPECT_FALSE(netShown());
  EXPECT_FALSE(barShown());
  EXPECT_FALSE(win()->isRun) << "nothing to watch until the button is pressed";
  EXPECT_TRUE(win()->isConn);

  pressDownload();
  EXPECT_EQ(status(), Status::PACKSTATUS_DOWNLOADING);
  EXPECT_TRUE(log_.hasLine(eng::log::Level::Info, "infoStatus>>>>>>>>>PACKSTATUS_NEEDS_DOWNLOAD"));
  EXPECT_TRUE(barShown());
  EXPECT_FALSE(closeShown()) << "no closing while downloading";
  EXPECT_FALSE(downloadShown());
  // The bar stands at 7 % before the request has reported progress. This is a starting value and
  // no minimum: a request that is retrieving at 1 % shows 1.0%, as the status table below has it.
  EXPECT_EQ(barText(), "7.0% - 85MB");
  EXPECT_FLOAT_EQ(barFill(), 0.07f);
  auto req = request(1);
  ASSERT_NE(req, nullptr);

  req->setStatus(PackStatus::Retrieving, 0.5f);
  steps(1);
  EXPECT_EQ(barText(), "50.0% - 85MB");
  EXPECT_FLOAT_EQ(barFill(), 0.5f);
  EXPECT_TRUE(log_.has("assetPackProgressBar.PercentComplete：：0.5"));

  // Loading counts as the end of the bar. No progress is passed here, and in the table below a
  // request at 0.9 shows 100.0% as well.
  req->setStatus(PackStatus::Loading);
  steps(1);
  EXPECT_EQ(barText(), "100.0% - 85MB");
  EXPECT_FALSE(statusShown());

  req->finish();
  // Finishing closes the window without a press; the close button was hidden during the download.
  steps(2);
  EXPECT_FALSE(windowShown());
  EXPECT_EQ(status(), Status::PACKSTATUS_READY);
  EXPECT_TRUE(mgr()->getReady(1)) << "the player taps the door again and enters";
}

TEST_F(AssetPackWindow, ShowingTheWindowAgainDoesNotRepeatTheSize) {
  packs_->setSize("pack1", k85MB);
  // A megabyte is 1024 * 1024 bytes: 11010048 / 1048576 = 10.5. The half is shown, while 85 MB has
  // no decimals.
  packs_->setSize("pack2", 11010048);  // 10.5 MB
  const struct {
    int pack;
    const char* label;
  } shows[] = {{1, "Download 85 MB"}, {1, "Download 85 MB"}, {2, "Download 10.5 MB"}, {1, "Download 85 MB"}};
  // The size is put after a base text. A show that took the label as it stands for its base would
  // give "Download 85 MB 85 MB", so pack 1 is shown twice in a row, and again after pack 2 to
  // catch a size left by another pack.
  for (const auto& s : shows) {
    SCOPED_TRACE("pack " + std::to_string(s.pack));
    tapDoorOf(s.pack);
    steps(1);
    EXPECT_EQ(downloadText(), s.label);
    pressClose();
    EXPECT_FALSE(windowShown());
  }
}

TEST_F(AssetPackWindow, ALabelTextChangedMeanwhileBecomesTheNewBase) {
  packs_->setSize("pack1", k85MB);
  tapDoorOf(1);
  steps(1);
  pressClose();
  // Changed from outside while the window is closed. The next show has to take this text as its
  // base and not write the remembered "Download" back.
  win()->assetPackDownloadLabel->text = "Herunterladen";  // the language changed
  tapDoorOf(1);
  steps(1);
  EXPECT_EQ(downloadText(), "Herunterladen 85 MB");
  EXPECT_EQ(win()->downloadBaseText(), "Herunterladen");
}

// ---- the connection check ----

TEST_F(AssetPackWindow, NoAnswerWithin3SecondsShowsTheNoConnectionLabel) {
  packs_->holdSizeAnswers(true);
  packs_->setSize("pack1", k85MB);
  tapDoorOf(1);
  // 2.9 s and then 0.2 s more lie on either side of the 3-second mark, with room for frames that
  // do not land on it exactly.
  stepSeconds(2.9f);
  EXPECT_TRUE(statusShown());
  EXPECT_FALSE(netShown());
  stepSeconds(0.2f);
  EXPECT_TRUE(netShown()) << "3 s without a size";
  EXPECT_FALSE(statusShown());
  // The label changes but the window goes on waiting for the size, so a late answer can still move
  // it on.
  EXPECT_EQ(status(), Status::PACKSTATUS_PENDING);

  // The answer comes late: the download button replaces the no-connection label.
  packs_->holdSizeAnswers(false);
  steps(2);
  EXPECT_EQ(status(), Status::PACKSTATUS_NEEDS_DOWNLOAD);
  EXPECT_FALSE(netShown());
  EXPECT_TRUE(downloadShown());
}

TEST_F(AssetPackWindow, AnAnswerWithin3SecondsKeepsTheNoConnectionLabelAway) {
  packs_->holdSizeAnswers(true);
  packs_->setSize("pack1", k85MB);
  tapDoorOf(1);
  stepSeconds(1.0f);
  packs_->holdSizeAnswers(false);
  // The answer came at 1 s, and this goes on to 4 s, past the moment when a check that was not
  // called off would show the label.
  stepSeconds(3.0f);
  EXPECT_FALSE(netShown());
  EXPECT_TRUE(downloadShown());
}

TEST_F(AssetPackWindow, ClosingReArmsTheCheckSoTheNextShowWaitsItsOwn3Seconds) {
  packs_->holdSizeAnswers(true);
  tapDoorOf(1);
  stepSeconds(2.0f);
  // The first check would run out at 3 s. The window is shown again at 2.5 s, so a check surviving
  // the close would put up the label after half a second.
  pressClose();
  EXPECT_TRUE(win()->needCheckConn);
  EXPECT_FALSE(win()->isConn);
  stepSeconds(0.5f);
  tapDoorOf(1);
  stepSeconds(2.0f);  // 4.5 s after the first check started, 2 s after the second
  EXPECT_FALSE(netShown()) << "the first check was dropped with the close";
  EXPECT_TRUE(statusShown());
  // 3.1 s after the second show, its own check has run out.
  stepSeconds(1.1f);
  EXPECT_TRUE(netShown());
}

TEST_F(AssetPackWindow, ASizeErrorShowsTheErrorViewAndItStays) {
  packs_->setSizeError("pack1", "offline");
  tapDoorOf(1);
  steps(1);
  // A size error uses the same label as a missing connection, and the close button stays so the
  // player can leave.
  EXPECT_TRUE(netShown());
  EXPECT_FALSE(statusShown());
  EXPECT_TRUE(closeShown());
  EXPECT_FALSE(downloadShown());
  EXPECT_FALSE(barShown());
  EXPECT_TRUE(log_.hasLine(eng::log::Level::Warning, "Error 11 getting download size for pack1: offline"));
  // Long enough for the 3-second check to have passed as well.
  stepSeconds(4.0f);
  EXPECT_TRUE(netShown()) << "the checking view does not come back over the error";
  EXPECT_FALSE(statusShown());
}

// ---- every request status while downloading ----

TEST_F(AssetPackWindow, EachRequestStatusWhileDownloading) {
  // Finish and Fail settle the request through its own calls; None just sets its status.
  enum class End { None, Finish, Fail };
  // The 7 % start belongs to the rows that wait without progress; once retrieving, the request's
  // own number is shown, even 1 %. A failure swaps the bar for the error view but leaves the
  // status at downloading, so the status alone does not tell a failed download from a running one.
  const struct Row {
    const char* what;
    PackStatus status;
    End end;
    float progress;
    bool windowShown;
    Status infoStatus;
    const char* barText;  // null: the bar is hidden
    // `marked` is what getCanPlay answers afterwards. `asked` expects one mobile-data question and
    // a window waiting for its answer.
    bool netShown, closeShown, marked, asked;
  } rows[] = {
      {"Pending", PackStatus::Pending, End::None, 0, true, Status::PACKSTATUS_DOWNLOADING, "7.0% - 85MB", false, false, false, false},
      {"RequiresUserConfirmation", PackStatus::RequiresUserConfirmation, End::None, 0, true, Status::PACKSTATUS_DOWNLOADING, "7.0% - 85MB", false, false, false, false},
      {"Retrieving", PackStatus::Retrieving, End::None, 0.25f, true, Status::PACKSTATUS_DOWNLOADING, "25.0% - 85MB", false, false, false, false},
      {"Retrieving, 1 %", PackStatus::Retrieving, End::None, 0.01f, true, Status::PACKSTATUS_DOWNLOADING, "1.0% - 85MB", false, false, false, false},
      {"Loading", PackStatus::Loading, End::None, 0.9f, true, Status::PACKSTATUS_DOWNLOADING, "100.0% - 85MB", false, false, false, false},
      {"Available", PackStatus::Available, End::Finish, 1, false, Status::PACKSTATUS_READY, nullptr, false, false, true, false},
      {"Loaded", PackStatus::Loaded, End::Finish, 1, false, Status::PACKSTATUS_READY, nullptr, false, false, true, false},
      {"Failed", PackStatus::Failed, End::Fail, 0.3f, true, Status::PACKSTATUS_DOWNLOADING, nullptr, true, true, false, false},
      {"WaitingForWifi", PackStatus::WaitingForWifi, End::None, 0, true, Status::PACKSTATUS_NEEDS_PERMISSION, "7.0% - 85MB", false, false, false, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    log_.clear();
    // A new world, service and scene for each row, since requests, status and the count of
    // questions would otherwise carry over. The service goes in before the scene is loaded, so the
    // first frame already runs on it.
    world_ = std::make_unique<eng::World>(platform_, &store_);
    packs_ = std::make_shared<vtest::FakePackService>();
    // Keeps the WaitingForWifi row at its open question; an answer would move the window on before
    // the checks.
    packs_->holdCellularAnswers(true);
    GameAssetPack::setService(packs_);
    ASSERT_TRUE(world_->loadSceneFile(dir_.write("pack_menu.json", kWindowScene)));
    steps(1);
    downloading(1);
    auto req = request(1);
    // Set apart from the status so that the rows that finish or fail have a progress too.
    req->setProgress(r.progress);
    if (r.end == End::Finish)
      req->finish(r.status);
    else if (r.end == End::Fail)
      req->fail("disk full");
    else
      req->setStatus(r.status);
    steps(2);
    EXPECT_EQ(windowShown(), r.windowShown);
    EXPECT_EQ(status(), r.infoStatus) << assetPackInfoStatusName(status());
    EXPECT_EQ(barShown(), r.barText != nullptr);
    if (r.barText) {
      EXPECT_EQ(barText(), r.barText);
    }
    // The labels and buttons of a hidden window tell nothing, so they are compared just while it
    // is shown.
    if (r.windowShown) {
      EXPECT_EQ(netShown(), r.netShown);
      EXPECT_EQ(closeShown(), r.closeShown);
      EXPECT_FALSE(downloadShown());
    }
    EXPECT_EQ(mgr()->getCanPlay(1), r.marked);
    EXPECT_EQ(packs_->count("cellular"), r.asked ? 1 : 0);
    EXPECT_EQ(win()->waitingOnPermissionResult, r.asked);
    // (A failure may reach the window through the manager's watcher first.)
    if (r.end != End::Fail) {
      EXPECT_TRUE(log_.has(std::string("deliveryStatus::::") + eng::packStatusName(r.status)));
    }
  }
}

TEST_F(AssetPackWindow, AFailedDownloadCanBeClosedAndTriedAgainFromTheDoor) {
  downloading(1);
  request(1)->fail("connection reset");
  steps(2);
  EXPECT_TRUE(log_.hasLine(eng::log::Level::Warning, "There was an error retrieving the bundle::>>>>connection reset"));
  // The window has stopped watching the failed request and waits for the player.
  EXPECT_FALSE(win()->isRun);
  pressClose();
  EXPECT_FALSE(windowShown());
  EXPECT_FALSE(mgr()->getCanPlay(1));

  tapDoorOf(1);
  steps(1);
  EXPECT_EQ(status(), Status::PACKSTATUS_NEEDS_DOWNLOAD);
  pressDownload();
  // The retry makes a second request and does not revive the failed one, which still counts here.
  EXPECT_EQ(packs_->requestsFor("pack1").size(), 2u);
  request(1)->finish();
  steps(2);
  EXPECT_TRUE(mgr()->getCanPlay(1));
}

// ---- mobile data ----

class AssetPackWindowMobileData : public AssetPackWindow {
 protected:
  // Downloading pack 1 until the service waits for Wi-Fi: the window asks.
  void waitingForWifi() {
    downloading(1);
    request(1)->setStatus(PackStatus::WaitingForWifi);
    steps(1);
    // In GoogleTest a failed ASSERT returns from this helper alone; the test that called it goes
    // on.
    ASSERT_EQ(status(), Status::PACKSTATUS_NEEDS_PERMISSION);
    ASSERT_EQ(packs_->count("cellular"), 1);
  }
};

TEST_F(AssetPackWindowMobileData, ApprovedTheDownloadGoesOnOnceTheServiceStopsWaitingForWifi) {
  // Set first, because the question is asked inside waitingForWifi.
  packs_->setCellularAnswer(eng::CellularAnswer::Accepted);
  waitingForWifi();
  steps(3);
  // Approval alone does not resume the download. The confirmation stays active until the request
  // itself leaves WaitingForWifi, here with the move to Retrieving.
  EXPECT_TRUE(mgr()->IsCellularConfirmationActive()) << "answered, but the request still waits for Wi-Fi";
  EXPECT_EQ(status(), Status::PACKSTATUS_NEEDS_PERMISSION);

  request(1)->setStatus(PackStatus::Retrieving, 0.4f);
  steps(3);
  EXPECT_FALSE(mgr()->IsCellularConfirmationActive());
  EXPECT_TRUE(mgr()->DidApproveCellularData());
  EXPECT_EQ(status(), Status::PACKSTATUS_DOWNLOADING);
  EXPECT_TRUE(barShown());
  EXPECT_EQ(barText(), "40.0% - 85MB");
}

TEST_F(AssetPackWindowMobileData, RefusedTheDownloadButtonShowsAndAsksAgain) {
  // A refusal, an unknown answer and a failed dialog end in the same view. In the last row the
  // answer says Accepted but comes with an error, and the error wins.
  const struct {
    const char* what;
    eng::CellularAnswer answer;
    const char* error;
  } refusals[] = {{"denied", eng::CellularAnswer::Denied, ""},
                  {"unknown", eng::CellularAnswer::Unknown, ""},
                  {"an error", eng::CellularAnswer::Accepted, "dialog failed"}};
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.what);
    // Starting over for each row puts the count of questions at one before the button is pressed,
    // so the 2 below means exactly one more.
    world_ = std::make_unique<eng::World>(platform_, &store_);
    packs_ = std::make_shared<vtest::FakePackService>();
    GameAssetPack::setService(packs_);
    ASSERT_TRUE(world_->loadSceneFile(dir_.write("pack_menu.json", kWindowScene)));
    steps(1);
    packs_->setCellularAnswer(r.answer, r.error);
    waitingForWifi();
    steps(2);
    EXPECT_FALSE(mgr()->DidApproveCellularData());
    EXPECT_EQ(status(), Status::PACKSTATUS_NEEDS_PERMISSION);
    EXPECT_TRUE(downloadShown());
    EXPECT_FALSE(barShown());
    EXPECT_EQ(downloadText(), "Download 85 MB");
    // Must be released, or the press below would meet a question still open and ask nothing.
    EXPECT_FALSE(win()->waitingOnPermissionResult);

    // Asked again; approved this time.
    packs_->setCellularAnswer(eng::CellularAnswer::Accepted);
    // In this state the button repeats the question and starts no new download, which is why there
    // is still one request at the end.
    pressDownload();
    EXPECT_TRUE(win()->waitingOnPermissionResult);
    EXPECT_EQ(packs_->count("cellular"), 2);
    request(1)->setStatus(PackStatus::Retrieving, 0.1f);
    steps(3);
    EXPECT_EQ(status(), Status::PACKSTATUS_DOWNLOADING);
    EXPECT_TRUE(barShown());
    EXPECT_EQ(barText(), "10.0% - 85MB");
    EXPECT_EQ(packs_->requestsFor("pack1").size(), 1u) << "the same download goes on";
  }
}

TEST_F(AssetPackWindowMobileData, AQuestionAlreadyOpenIsNotAskedTwice) {
  // With the answer held back the question stays open, so the manager's own call and the button
  // both meet it in progress and the count stays at 1.
  packs_->holdCellularAnswers(true);
  waitingForWifi();
  mgr()->RequestCellularDataDownload();
  pressDownload();  // still waiting: nothing
  steps(2);
  EXPECT_EQ(packs_->count("cellular"), 1);
}

// ---- closing and the click ----

// The menu room's camera: the workshop's rig and room manager stand in for it.
class AssetPackWindowInARoom : public vtest::WorkshopFixture {
 protected:
  void SetUp() override {
    WorkshopFixture::SetUp();
    packs_ = std::make_shared<vtest::FakePackService>();
    GameAssetPack::setService(packs_);
  }
  void TearDown() override {
    // The base goes first, so whatever it takes down still finds the pack service in place.
    // Clearing the service afterwards keeps this fake out of later tests.
    WorkshopFixture::TearDown();
    GameAssetPack::setService(nullptr);
  }
  std::shared_ptr<vtest::FakePackService> packs_;
};

TEST_F(AssetPackWindowInARoom, CloseSendsTheCameraBackToTheInitialRoom) {
  load();
  startChapter();
  // The window's scene objects beside the room.
  eng::SceneObject* w = world_->createObject("AssetPackWin");
  auto* close = world_->createObject("CloseBtn", w);
  auto* ctrl = w->addComponent<AssetPackInfoController>();
  ctrl->closeButton = close;
  // The door reaches its window through this static instance, so the controller must be registered
  // before getReady is called.
  ASSERT_EQ(AssetPackInfoController::instance(), ctrl);

  // The camera has to start away from the initial room, or the last check would pass without a
  // move.
  const std::string deeper = rm()->initRoom->id + "_0";
  enterNow(deeper);
  ASSERT_EQ(curPart(), deeper);
  packs_->setSize("pack1", k85MB);
  ASSERT_FALSE(GameAssetPack::Instance()->getReady(1));
  ASSERT_TRUE(w->activeSelf());
  ctrl->onCloseDown();
  EXPECT_FALSE(w->activeSelf());
  // The window is hidden at once but the camera needs time, so the room is compared after the
  // wait.
  waitForInput();
  EXPECT_EQ(curPart(), rm()->initRoom->id);
}

TEST_F(AssetPackWindow, TheDownloadButtonPlaysTheInterfaceClick) {
  test_clips::TempFolder sounds;
  sounds.clip("uiclick", 512, 1024);
  // Comes before init, after which the clip has to be found in saveSnd.
  platform_.nullAudio().setSoundsFolder(sounds.path());
  AudioManager* audio = AudioManager::Instance();
  audio->init();
  ASSERT_EQ(audio->saveSnd.count("uiclick"), 1u);
  // Silent beforehand, so the sound heard later comes from the button.
  ASSERT_FALSE(audio->saveSnd.at("uiclick")->playing());

  packs_->setSize("pack1", k85MB);
  tapDoorOf(1);
  steps(1);
  win()->StartDownload();
  EXPECT_TRUE(audio->saveSnd.at("uiclick")->playing());
}

// ---- outside the menu room ----

class AssetPackWindowOutsideTheMenu : public PackWorld {};

TEST_F(AssetPackWindowOutsideTheMenu, ADoorOpensNoWindowAndDoesNotCrash) {
  // No window exists in this world, and none registered by an earlier test may linger in the
  // static instance.
  ASSERT_EQ(AssetPackInfoController::instance(), nullptr);
  packs_->setSize("pack1", k85MB);
  EXPECT_FALSE(mgr()->getReady(1));
  steps(2);
  EXPECT_TRUE(log_.hasAt(eng::log::Level::Warning, "no download window"));
  // The size is asked for even with no window to show it, and the manager keeps the answer as
  // valid.
  EXPECT_EQ(packs_->count("size pack1"), 1);
  EXPECT_TRUE(mgr()->IsAssetPackSizeValid());
}

}  // namespace
}  // namespace asset_pack_test
