// The content-pack manager on the scripted pack service: which packs are present at start,
// the background fetch (lowest missing first, one at a time), the door of a missing pack,
// marking a finished download, failed requests, bundles in memory and their scenes, and
// deleting packs.
#include "game/frontend/game_asset_pack.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/game/frontend/asset_pack_world.h"

namespace asset_pack_test {
namespace {

using eng::PackStatus;
using Level = eng::log::Level;

// Adds pack set-up and a view of the fetch order to the scene-less world. A test scripts the packs
// first and then calls start(), because init() takes its marks from what the service reports at
// that moment. Tests that call mgr() instead skip init() and so have no background download
// running.
class GameAssetPackTest : public PackWorld {
 protected:
  void present(std::initializer_list<int> ns) {
    for (int n : ns) packs_->setPresent("pack" + std::to_string(n));
  }
  // The packs the service was asked to fetch, in order.
  std::vector<std::string> fetched() const {
    // Filters the service's call log down to its "retrieve " entries. rfind with position 0 is a
    // prefix test, and 9 is the length of that prefix, so "retrieve pack2" comes out as "pack2"
    // while a "size pack2" entry is skipped.
    std::vector<std::string> out;
    for (const std::string& c : packs_->calls)
      if (c.rfind("retrieve ", 0) == 0) out.push_back(c.substr(9));
    return out;
  }
};

// ---- start-up ----

TEST_F(GameAssetPackTest, InitReadsEveryPackAndLogsIt) {
  // Packs 2 and 4 are set before start(). Slot 0 of the marks is the base installation, so four
  // packs give five entries and pack n sits at index n: true, false, true, false, true.
  present({2, 4});
  GameAssetPack* m = start();
  EXPECT_EQ(marks(), (std::vector<bool>{true, false, true, false, true}));
  for (const char* line : {"NotDownload>>>>pack1", "IsDownloaded>>>>pack2", "NotDownload>>>>pack3", "IsDownloaded>>>>pack4"})
    EXPECT_TRUE(log_.hasLine(Level::Info, line)) << line;
  EXPECT_TRUE(m->getCanPlay(0)) << "the base installation";
}

TEST_F(GameAssetPackTest, FirstStartWithNoPacksFetchesPack1AtOnce) {
  // With pack 1 missing, init() itself begins the fetch, so the request, the running flag and both
  // pack names are there before a frame has been stepped.
  GameAssetPack* m = start();
  EXPECT_EQ(fetched(), std::vector<std::string>{"pack1"});
  EXPECT_TRUE(m->isDownLoadIng);
  EXPECT_EQ(m->assetPackName, "pack1");
  EXPECT_EQ(m->curPackName, "pack1");
  EXPECT_TRUE(log_.hasLine(Level::Info, "Need Check StartDownload::pack1"));
  EXPECT_TRUE(log_.hasLine(Level::Info, "StartDownload::::pack1"));

  // The request ends outside the manager, so the test steps frames before it reads the mark.
  // getCanPlay(1) turning true and the two index lines show that the finish reached slot 1.
  packs_->lastRequest("pack1")->finish();
  steps(2);
  EXPECT_FALSE(m->isDownLoadIng);
  EXPECT_TRUE(m->getCanPlay(1));
  EXPECT_TRUE(log_.hasLine(Level::Info, "Down pack index》》》》》》》》1"));
  EXPECT_TRUE(log_.hasLine(Level::Info, "packIndex:::1"));
}

TEST_F(GameAssetPackTest, WithPack1PresentNothingIsFetchedAtStart) {
  // The counterpart of the first start: packs 2 to 4 are still missing here, yet init() asks for
  // none of them. Their fetch waits for checkDownAssetPack.
  present({1});
  start();
  EXPECT_TRUE(fetched().empty());
  EXPECT_FALSE(mgr()->isDownLoadIng);
}

// ---- the background fetch ----

TEST_F(GameAssetPackTest, LoadingAPackedChapterFetchesPack2OrElseTheLowestMissing) {
  // Each row gives the packs present and the one that must be on its way after
  // checkDownAssetPack(2). With {1, 3} that is pack 2, with {1, 2, 4} it is pack 3, the lowest
  // gap. In the {2} row the fetch of pack 1 already began in start() and must simply go on.
  const struct {
    std::set<int> present;
    const char* expect;  // the pack downloading afterwards; "" = none
  } cases[] = {
      {{1, 2}, "pack3"}, {{1}, "pack2"}, {{2}, "pack1"}, {{1, 2, 3}, "pack4"},
      {{1, 3}, "pack2"}, {{1, 2, 4}, "pack3"}, {{1, 2, 3, 4}, ""},
  };
  for (const auto& c : cases) {
    std::string name;
    for (int n : c.present) name += std::to_string(n) + " ";
    SCOPED_TRACE("present: " + name);
    // A fresh service per row starts with an empty call log, so the size of fetched() below counts
    // the requests of this row alone.
    packs_ = std::make_shared<vtest::FakePackService>();
    GameAssetPack::setService(packs_);
    for (int n : c.present) packs_->setPresent("pack" + std::to_string(n));
    world_ = std::make_unique<eng::World>(platform_, &store_);
    GameAssetPack* m = start();  // pack 1 is fetched at start when it is missing
    m->checkDownAssetPack(2);
    // The name is compared while a download runs and replaced by an empty string otherwise, so the
    // row with all four packs can expect "".
    EXPECT_EQ(m->isDownLoadIng ? m->assetPackName : std::string(), c.expect);
    const std::vector<std::string> f = fetched();
    // *c.expect is the first character of the expected name. It is the terminating zero for "",
    // which turns the expected number of requests into 0.
    EXPECT_EQ(f.size(), *c.expect ? 1u : 0u) << "one request at a time, never one twice";
  }
}

TEST_F(GameAssetPackTest, TheRunningDownloadOfTheSamePackGoesOnAnotherPackCancelsIt) {
  present({1});
  GameAssetPack* m = start();
  // Repeating the same call must leave the running request alone. A second request would raise
  // requests.size() to 2 and throw away the progress of the first.
  m->checkDownAssetPack(2);
  auto first = packs_->lastRequest("pack2");
  m->checkDownAssetPack(2);
  EXPECT_EQ(packs_->requests.size(), 1u) << "pack 2 is already on its way";
  EXPECT_FALSE(first->cancelled());

  // StartDownload takes its pack from curPackName, so changing that field first is what turns this
  // call into a fetch of another pack. The request for pack 2 has to be cancelled on the way,
  // since one download runs at a time.
  m->curPackName = "pack3";
  m->StartDownload(false);
  EXPECT_TRUE(first->cancelled());
  EXPECT_EQ(m->assetPackName, "pack3");
  EXPECT_EQ(fetched(), (std::vector<std::string>{"pack2", "pack3"}));
  EXPECT_TRUE(log_.hasLine(Level::Info, "downLoading>>>>>>>>>>StartDownload::::pack3"));
}

TEST_F(GameAssetPackTest, AFinishedDownloadMarksThePackOfItsRequestNotTheCurrentPackIndex) {
  // Separates two values that often agree: the pack being fetched (assetPackName) and the pack
  // last asked about (packIndex).
  present({1, 2});
  GameAssetPack* m = start();
  m->checkDownAssetPack(2);  // pack 3 on its way
  ASSERT_EQ(m->assetPackName, "pack3");
  m->CheckOneDownLoad(1);  // present: only moves packIndex
  ASSERT_EQ(m->packIndex, 1);
  // packIndex is 1 by now while pack 3 finishes. Marking by packIndex would touch slot 1, which is
  // already true, and leave slot 3 false; the expected marks and the logged 3 tell the two apart.
  packs_->lastRequest("pack3")->finish();
  steps(2);
  EXPECT_EQ(marks(), (std::vector<bool>{true, true, true, true, false}));
  EXPECT_TRUE(log_.hasLine(Level::Info, "packIndex:::3"));
}

TEST_F(GameAssetPackTest, AFailedOrCancelledRequestNeverMarksThePackPresent) {
  // Each row ends the request in its own way. The text after ">>>>" in the warning is the
  // request's error, so "disk full" and "cancelled" must both come through to the log.
  const struct {
    const char* what;
    std::function<void(vtest::FakePackRequest&)> end;
    const char* warning;
  } cases[] = {
      {"failed", [](vtest::FakePackRequest& r) { r.fail("disk full"); }, "There was an error retrieving the bundle::>>>>disk full"},
      {"cancelled by the service", [](vtest::FakePackRequest& r) { r.attemptCancel(); }, "There was an error retrieving the bundle::>>>>cancelled"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world per row gives a new start, while the service stays the same. lastRequest
    // therefore has to be read after start() to get this row's request.
    world_ = std::make_unique<eng::World>(platform_, &store_);
    // Cleared before start(), so the warning found below, and the absence of a "packIndex:::"
    // line, belong to this row.
    log_.clear();
    GameAssetPack* m = start();
    auto req = packs_->lastRequest("pack1");
    c.end(*req);
    steps(2);
    // IsDownloaded() answers for the request while there is one, and a failed request is done too.
    // Code that needs the pack itself has to ask getCanPlay or getReady.
    EXPECT_TRUE(m->IsDownloaded()) << "the request is done...";
    EXPECT_FALSE(m->getCanPlay(1)) << "...but the pack is not there";
    EXPECT_FALSE(m->getReady(1));
    EXPECT_FALSE(m->isDownLoadIng);
    EXPECT_TRUE(log_.hasLine(Level::Warning, c.warning));
    // This line is logged when a pack is marked, as the first-start test shows, so its absence
    // confirms that no mark was set.
    EXPECT_FALSE(log_.has("packIndex:::"));
  }
}

TEST_F(GameAssetPackTest, ADoneRequestThatIsNeitherAvailableNorLoadedIsAFailure) {
  GameAssetPack* m = start();
  auto req = packs_->lastRequest("pack1");
  // There is no error text to report in this case, so the warning names the final status instead:
  // "finished as Pending".
  req->finish(PackStatus::Pending);  // done without an error, yet not there
  steps(2);
  EXPECT_FALSE(m->getCanPlay(1));
  EXPECT_TRUE(log_.hasLine(Level::Warning, "There was an error retrieving the bundle::>>>>finished as Pending"));
}

// ---- the door of a missing pack ----

TEST_F(GameAssetPackTest, TappingDoor15WhilePack1DownloadsCancelsItAndAsksForPack1) {
  GameAssetPack* m = start();
  auto background = packs_->lastRequest("pack1");
  // Puts the download partway, at 0.3, so the door meets a request that is truly running and not
  // one just created.
  background->setStatus(PackStatus::Retrieving, 0.3f);
  steps(1);

  // getReady does more than answer. For a missing pack it cancels the running request, lets go of
  // it, points curPackName and packIndex at the pack and sends one size query; the checks below
  // follow these effects one by one.
  EXPECT_FALSE(m->getReady(1));
  EXPECT_TRUE(background->cancelled());
  EXPECT_TRUE(log_.hasLine(Level::Info, "StartCancel::::pack1"));
  EXPECT_FALSE(m->isDownLoadIng);
  EXPECT_FALSE(m->IsDownloadActive()) << "the request is forgotten";
  EXPECT_EQ(m->curPackName, "pack1");
  EXPECT_EQ(m->packIndex, 1);
  EXPECT_EQ(packs_->count("size pack1"), 1);
  // Gives the cancelled request some frames in which a late result could still arrive and wrongly
  // mark pack 1.
  steps(3);
  EXPECT_FALSE(m->getCanPlay(1)) << "the cancelled request marks nothing";

  // Download pressed: pack 1 starts again.
  m->StartDownload(false);
  // Two requests in total: the cancelled background one and the new one. The old object is not
  // taken up again.
  EXPECT_EQ(packs_->requestsFor("pack1").size(), 2u);
  EXPECT_TRUE(m->isDownLoadIng);
  packs_->lastRequest("pack1")->finish();
  steps(2);
  EXPECT_TRUE(m->getReady(1));
}

TEST_F(GameAssetPackTest, ThePackNumbersOfTheDoors) {
  // Rows cover the base installation (0), a present pack (3), a missing one (2) and two numbers
  // outside 0 to 4. The last two are refused without a size query, because there is no pack to ask
  // about.
  present({3});
  GameAssetPack* m = start();
  const struct {
    int n;
    bool ready;
    bool asks;  // a size query for the door
  } doors[] = {{0, true, false}, {3, true, false}, {2, false, true}, {5, false, false}, {-1, false, false}};
  for (const auto& d : doors) {
    SCOPED_TRACE(d.n);
    // Drops the calls of start() and of the earlier rows, so the count is what this door alone
    // caused.
    packs_->calls.clear();
    EXPECT_EQ(m->getReady(d.n), d.ready);
    EXPECT_EQ(packs_->count("size pack" + std::to_string(d.n)), d.asks ? 1 : 0);
  }
  EXPECT_TRUE(log_.hasAt(Level::Error, "5 is not a pack number"));
}

TEST_F(GameAssetPackTest, OnlyTheLatestSizeQueryCounts) {
  // The two sizes differ so that the result shows which query won. 200 means the answer for pack 1
  // was dropped although that query was sent first.
  packs_->setSize("pack1", 100);
  packs_->setSize("pack2", 200);
  GameAssetPack* m = mgr();
  m->curPackName = "pack1";
  m->StartAssetPackSizeQuery();
  m->curPackName = "pack2";
  m->StartAssetPackSizeQuery();
  // Until an answer arrives the size is not valid, so a caller has to check IsAssetPackSizeValid()
  // before it reads AssetPackSize().
  EXPECT_FALSE(m->IsAssetPackSizeValid());
  steps(1);
  EXPECT_TRUE(m->IsAssetPackSizeValid());
  EXPECT_EQ(m->AssetPackSize(), 200);
}

TEST_F(GameAssetPackTest, AccessorsWithoutARequest) {
  // No start() here, so the manager holds no request and the accessors must give their resting
  // values.
  GameAssetPack* m = mgr();
  EXPECT_FALSE(m->IsDownloadActive());
  EXPECT_EQ(m->GetStatus(), PackStatus::Pending);
  EXPECT_EQ(m->GetError(), "");
  EXPECT_EQ(m->GetDownloadProgress(), 0.0f);
  m->curPackName = "pack2";
  // Without a request IsDownloaded() asks the service about curPackName, so the same call changes
  // its answer as soon as the pack is present.
  EXPECT_FALSE(m->IsDownloaded());
  packs_->setPresent("pack2");
  EXPECT_TRUE(m->IsDownloaded()) << "the service's answer for curPackName";
}

TEST_F(GameAssetPackTest, WithoutAServiceOnlyTheBaseInstallationIsThere) {
  // The service is taken away before init(). Every call that would reach it must then cope with
  // null: the door refuses, and deleting or asking about mobile data does nothing.
  GameAssetPack::setService(nullptr);
  GameAssetPack* m = start();
  EXPECT_EQ(marks(), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_TRUE(log_.hasAt(Level::Error, "no pack service"));
  EXPECT_FALSE(m->getReady(1));
  bool called = false, failed = false;
  // Number 0 needs no bundle, so the success callback runs inside the call. The frames stepped
  // further down would bring out a failure callback that came late.
  m->LoadAssetBandle(0, [&] { called = true; }, [&] { failed = true; });
  EXPECT_TRUE(called);
  m->DelPack(1);
  m->RequestCellularDataDownload();
  EXPECT_FALSE(m->IsCellularConfirmationActive());
  steps(2);
  EXPECT_FALSE(failed);
}

// ---- the mobile-data question ----

TEST_F(GameAssetPackTest, TheMobileDataQuestionOpensOnceAndAnErrorIsARefusal) {
  // Holding the answers keeps the first question open, so the second request meets an open
  // question and must not reach the service again.
  packs_->holdCellularAnswers(true);
  // The answer says Accepted but carries an error text. The error outweighs it, so approval stays
  // false once the answer is released.
  packs_->setCellularAnswer(eng::CellularAnswer::Accepted, "no dialog");
  GameAssetPack* m = mgr();
  m->RequestCellularDataDownload();
  m->RequestCellularDataDownload();
  EXPECT_EQ(packs_->count("cellular"), 1);
  EXPECT_TRUE(m->IsCellularConfirmationActive());
  packs_->holdCellularAnswers(false);
  steps(1);
  EXPECT_FALSE(m->IsCellularConfirmationActive());
  EXPECT_FALSE(m->DidApproveCellularData());
}

TEST_F(GameAssetPackTest, ApprovedWithoutARequestTheQuestionClosesAtOnce) {
  // No answer is scripted, so the service's own default is used, and the manager must close the
  // question without a download to continue.
  GameAssetPack* m = mgr();
  m->RequestCellularDataDownload();
  steps(1);
  EXPECT_FALSE(m->IsCellularConfirmationActive());
  EXPECT_TRUE(m->DidApproveCellularData());
}

// ---- bundles in memory ----

class GameAssetPackBundles : public GameAssetPackTest {
 protected:
  // The base SetUp creates packs_, so it comes first, and start() comes last so that init() marks
  // packs 1 and 2 as present. With pack 1 there, no fetch begins, and the "retrieve" and "bundle"
  // counts in the tests start at zero.
  void SetUp() override {
    GameAssetPackTest::SetUp();
    present({1, 2});
    packs_->setBundle("pack1", vtest::MemoryBundle::withScenes("pack1", {"lvl2"}));
    packs_->setBundle("pack2", vtest::MemoryBundle::withScenes("pack2", {"lvl4"}));
    start();
  }
  // LoadAssetBandle(n) and frames until it answered; "call", "failed" or "" (no answer).
  std::string load(int n, int frames = 4) {
    // Both callbacks append to one string. An answer of both kinds in the same frame would read
    // "callfailed" and match neither expected value.
    std::string got;
    mgr()->LoadAssetBandle(n, [&] { got += "call"; }, [&] { got += "failed"; });
    for (int i = 0; i < frames && got.empty(); ++i) steps(1);
    return got;
  }
};

TEST_F(GameAssetPackBundles, APresentPackIsBroughtIntoMemoryAndItsScenesBecomeLoadable) {
  ASSERT_FALSE(world_->hasScene("lvl2"));
  EXPECT_EQ(load(1), "call");
  // memorypatch names the pack whose bundle is in memory, and it has to agree with
  // curMemoryAssetbundle: both are set after a load and both are empty after a failure or an
  // unload.
  EXPECT_EQ(mgr()->memorypatch, "pack1");
  ASSERT_NE(mgr()->curMemoryAssetbundle, nullptr);
  EXPECT_EQ(mgr()->curMemoryAssetbundle->name(), "pack1");
  EXPECT_TRUE(world_->hasScene("lvl2"));
  EXPECT_TRUE(log_.hasLine(Level::Info, "start to load in memory>>>>>>>>>"));
  EXPECT_TRUE(log_.hasLine(Level::Info, "LoadAsseTo Memory>>>>>>>>>>>>>"));
  EXPECT_TRUE(world_->loadScene("lvl2"));
  EXPECT_EQ(world_->sceneName(), "lvl2");
}

TEST_F(GameAssetPackBundles, TheSamePackTwiceIsNotLoadedAgain) {
  ASSERT_EQ(load(1), "call");
  ASSERT_EQ(packs_->count("bundle pack1"), 1);
  bool again = false;
  // No frame is stepped between this call and the check, so the callback must run inside the call.
  mgr()->LoadAssetBandle(1, [&] { again = true; });
  EXPECT_TRUE(again) << "at once: the bundle is in memory";
  EXPECT_EQ(packs_->count("bundle pack1"), 1);
  EXPECT_EQ(packs_->count("retrieve pack1"), 1);
}

TEST_F(GameAssetPackBundles, TwoCallsForOnePackOnItsWayShareOneLoad) {
  std::string got;
  // The second call arrives while the first load is still running. It joins that load, and the
  // callbacks run in the order of the calls, which gives "ab" from one bundle request.
  mgr()->LoadAssetBandle(1, [&] { got += "a"; });
  mgr()->LoadAssetBandle(1, [&] { got += "b"; });
  steps(4);
  EXPECT_EQ(got, "ab");
  EXPECT_EQ(packs_->count("bundle pack1"), 1);
}

TEST_F(GameAssetPackBundles, AnotherPackUnloadsTheFirstBeforeLoading) {
  ASSERT_EQ(load(1), "call");
  auto first = mgr()->curMemoryAssetbundle;
  // Cleared so that the unload line checked below comes from the switch to pack 2.
  log_.clear();
  EXPECT_EQ(load(2), "call");
  EXPECT_TRUE(log_.hasLine(Level::Info, "删除内存》》》》》》》》》》》"));
  EXPECT_EQ(mgr()->memorypatch, "pack2");
  EXPECT_FALSE(world_->hasScene("lvl2")) << "pack 1's scenes left with its bundle";
  EXPECT_TRUE(world_->hasScene("lvl4"));
}

// A run that starts in a pack's chapter (--scene chapter15) finds the pack holding the scene and
// brings its bundle in before the first frame.
TEST_F(GameAssetPackBundles, APackOfTheSceneIsFoundAndItsBundleBroughtInAtOnce) {
  // The search goes by scene name through the packs here; 0 stands for no match, so a caller can
  // tell it from packs 1 to 4.
  EXPECT_EQ(mgr()->packHolding("lvl2"), 1);
  EXPECT_EQ(mgr()->packHolding("lvl4"), 2);
  EXPECT_EQ(mgr()->packHolding("lvl9"), 0) << "no pack here holds it";
  // No frame runs between this call and the checks: on return the bundle is in memory, its scene
  // is known and memorypatch is set, just as after a stepped load.
  ASSERT_TRUE(mgr()->loadBundleNow(2));
  EXPECT_EQ(mgr()->memorypatch, "pack2");
  EXPECT_TRUE(world_->hasScene("lvl4")) << "without a frame";
  bool again = false;
  mgr()->LoadAssetBandle(2, [&] { again = true; });
  EXPECT_TRUE(again) << "the loader finds it in memory";
  EXPECT_EQ(packs_->count("bundle pack2"), 1);
}

TEST_F(GameAssetPackBundles, APackNotHereOrWhoseBundleCannotBeOpenedIsNotBroughtIn) {
  struct Row {
    const char* what;
    int pack;
    std::function<void(vtest::FakePackService&)> script;
  };
  const Row rows[] = {
      {"a pack not on this machine", 3, [](vtest::FakePackService&) {}},
      {"a bundle that cannot be opened", 1, [](vtest::FakePackService& p) { p.setBundle("pack1", nullptr); }},
      {"not a pack number", 7, [](vtest::FakePackService&) {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The script runs before the call and changes the service for the rows after it as well. This
    // does no harm to the table, because each row uses another pack number.
    r.script(*packs_);
    log_.clear();
    EXPECT_FALSE(mgr()->loadBundleNow(r.pack, 0.2));
    EXPECT_TRUE(log_.hasAt(Level::Error, "loadBundleNow"));
    // A refused call must leave the empty state, or a later LoadAssetBandle could take the pack as
    // loaded.
    EXPECT_EQ(mgr()->curMemoryAssetbundle, nullptr);
    EXPECT_EQ(mgr()->memorypatch, "");
  }
}

TEST_F(GameAssetPackBundles, ABundleThatCannotBeLoadedRunsTheFailureAndIsNotTakenAsInMemory) {
  // The pack stays present and its retrieval works; what fails is opening the bundle, a later
  // stage than in the vanished-pack test.
  packs_->setBundle("pack1", nullptr);
  EXPECT_EQ(load(1), "failed");
  EXPECT_TRUE(log_.hasLine(Level::Error, "Failed to load AssetBundle from request."));
  EXPECT_EQ(mgr()->memorypatch, "") << "nothing is in memory";
  EXPECT_EQ(mgr()->curMemoryAssetbundle, nullptr);

  // The next try loads again instead of taking the pack as already in memory.
  packs_->setBundle("pack1", vtest::MemoryBundle::withScenes("pack1", {"lvl2"}));
  EXPECT_EQ(load(1), "call");
  // One count for the failed try and one for the good one. Had the failure left "pack1" in
  // memorypatch, the second load would have answered at once and the count would be 1.
  EXPECT_EQ(packs_->count("bundle pack1"), 2);
  EXPECT_TRUE(world_->hasScene("lvl2"));
}

TEST_F(GameAssetPackBundles, APackThatVanishedFailsItsLoad) {
  // The mark from start-up is not refreshed, so the manager still goes to the service, and the
  // request it makes there is the one failed below.
  packs_->setPresent("pack1", false);  // marked present at start, gone since
  std::string got;
  mgr()->LoadAssetBandle(1, [&] { got += "call"; }, [&] { got += "failed"; });
  packs_->lastRequest("pack1")->fail("not found");
  steps(3);
  EXPECT_EQ(got, "failed");
  EXPECT_EQ(mgr()->memorypatch, "");
}

TEST_F(GameAssetPackBundles, TheBaseInstallationAndAMissingPackRunTheCallAtOnce) {
  // Numbers of 0 and below run the callback without a log line. Pack 3 is missing, so it runs the
  // callback too but logs why no bundle was loaded.
  const struct {
    int n;
    const char* log;
  } cases[] = {{0, nullptr}, {-2, nullptr}, {3, "the same,Not Download the pack>>>>>>>>>>"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    bool called = false;
    mgr()->LoadAssetBandle(c.n, [&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_EQ(mgr()->memorypatch, "");
    if (c.log) {
      EXPECT_TRUE(log_.hasLine(Level::Info, c.log));
    }
  }
  // Loading a missing pack does not start its download; that is left to the door and the
  // background fetch.
  EXPECT_EQ(packs_->count("retrieve pack3"), 0);
}

TEST_F(GameAssetPackBundles, UnloadForgetsTheBundleAndItsScenes) {
  ASSERT_EQ(load(1), "call");
  mgr()->UnloadAssetbundle();
  EXPECT_EQ(mgr()->curMemoryAssetbundle, nullptr);
  EXPECT_EQ(mgr()->memorypatch, "");
  EXPECT_FALSE(world_->hasScene("lvl2"));
  log_.clear();
  // A second unload must be harmless, since nothing is in memory any more.
  mgr()->UnloadAssetbundle();
  EXPECT_FALSE(log_.has("删除内存")) << "nothing in memory: nothing logged";
}

// ---- deleting packs ----

TEST_F(GameAssetPackBundles, DelPackRemovesOnlyPacks1To4) {
  // Numbers on both sides of the valid range 1 to 4, with 0 for the base installation, which must
  // not be deletable.
  for (int n : {0, 5, 7, -1}) {
    SCOPED_TRACE(n);
    log_.clear();
    mgr()->DelPack(n);
    steps(1);
    EXPECT_TRUE(log_.hasLine(Level::Info, "DelPack>>>>>>>>>>>>>" + std::to_string(n)));
    EXPECT_TRUE(log_.hasAt(Level::Warning, "nothing is deleted"));
  }
  // Goes through the whole call log since set-up: no entry may begin with "remove", so the refusal
  // happens before the service is reached.
  for (const std::string& c : packs_->calls) EXPECT_NE(c.rfind("remove", 0), 0u) << c;
  EXPECT_EQ(marks(), (std::vector<bool>{true, true, true, false, false}));
}

TEST_F(GameAssetPackBundles, DelPackClearsTheMarkAndUnloadsTheBundle) {
  ASSERT_EQ(load(1), "call");
  // The removal is asynchronous. The mark and the bundle stay until the service answers in the
  // next frame, and then the mark, the bundle and its scenes go together.
  mgr()->DelPack(1);
  EXPECT_TRUE(mgr()->getCanPlay(1)) << "the removal answers later";
  steps(1);
  EXPECT_EQ(packs_->count("remove pack1"), 1);
  EXPECT_FALSE(mgr()->getCanPlay(1));
  EXPECT_FALSE(packs_->present("pack1"));
  EXPECT_EQ(mgr()->curMemoryAssetbundle, nullptr);
  EXPECT_FALSE(world_->hasScene("lvl2"));
  EXPECT_TRUE(log_.hasLine(Level::Info, "Del From disk complete1"));
  EXPECT_TRUE(log_.hasLine(Level::Info, "Del>>>>>>>>>>>1"));
}

TEST_F(GameAssetPackBundles, DelPackOfAnUnmarkedPackSaysSo) {
  // Pack 3 is a valid number but was not marked at start, so the manager reports that instead of
  // clearing a mark.
  mgr()->DelPack(3);
  steps(1);
  EXPECT_TRUE(log_.hasLine(Level::Info, "Don't Find The Pack"));
}

TEST_F(GameAssetPackBundles, ARemovalErrorKeepsTheMarkAndTheBundle) {
  ASSERT_EQ(load(1), "call");
  // With an error in the answer the pack is still on disk, so the mark must stay true and the
  // loaded bundle must stay usable.
  packs_->setRemoveError("pack1", "busy");
  mgr()->DelPack(1);
  steps(1);
  EXPECT_TRUE(log_.hasLine(Level::Error, "Error removing AssetBundle pack1: busy"));
  EXPECT_TRUE(mgr()->getCanPlay(1));
  EXPECT_NE(mgr()->curMemoryAssetbundle, nullptr);
}

}  // namespace
}  // namespace asset_pack_test
