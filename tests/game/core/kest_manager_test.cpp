// The application manager on the workshop: the run's start-up (its order, once per run, the
// online services, the wiped store), the frame rate and play time measured on real time with
// the application pause left out, the back key, and the hint cool-down on the hint button
// (hidden while the fill runs from 1 to 0, its length, a restart, going on across scenes).
#include "game/core/kest_manager.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "game/core/game_config.h"
#include "game/core/game_hooks.h"
#include "game/core/kest_data.h"
#include "tests/game/core/chapter_fixture.h"

namespace {

using chapter_test::ChapterTest;
using vtest::kDt;
using vtest::kWorkshop;

// Adds to the chapter fixture what the manager tests share: a started workshop with its hint
// button ready, and a wait that watches the cool-down frame by frame.
class KestManagerTest : public ChapterTest {
 protected:
  void TearDown() override {
    // The fixture is torn down first. The two flags are static, and isClearAll left on would wipe
    // the store at the next test's start-up.
    ChapterTest::TearDown();
    GameConfig::isClearAll = false;
    GameConfig::isTestAssetPack = false;
  }
  // The workshop from a fresh start; the first hint then shows the switch's marker.
  void startWorkshop() {
    load();
    startChapter();
    ASSERT_NE(km(), nullptr);
    ASSERT_TRUE(hintShown());
  }
  // Frames until the hint button is back (at most `limit` seconds); the seconds taken and
  // the fills seen on the way.
  float waitForHint(std::vector<float>* fills = nullptr, float limit = 10) {
    // Returns 0 at once if the button is already there. The fill is read before each step, so the
    // first value recorded is the one at the moment of the call. Reaching the limit is no failure
    // here; callers notice it by comparing the returned time.
    float t = 0;
    while (!hintShown() && t < limit) {
      EXPECT_TRUE(coolingShown()) << "the indicator stands in for the button at " << t << " s";
      if (fills) fills->push_back(fill());
      steps(1);
      t += kDt;
    }
    return t;
  }
};

struct LengthCase {
  const char* name;
  // A value of 0 is a real setting, meaning no cool-down, so the default needs a negative marker.
  int setTo;  // -1: the default
  float seconds;
};

class CoolDownLengthTest : public KestManagerTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(CoolDownLengthTest, AfterAHintTheButtonIsHiddenWhileTheFillFallsFromOneToZero) {
  const LengthCase& c = GetParam();
  startWorkshop();
  // The length is set before the hint is pressed, so the cool-down begins with it.
  if (c.setTo >= 0) gm()->setTipCD(c.setTo);

  pressHint();
  ASSERT_TRUE(markerShown()) << "a hint was shown";
  std::vector<float> fills;
  const float hidden = waitForHint(&fills);

  // Time is counted in whole frames, so the end can only be met to within a frame or two.
  EXPECT_NEAR(hidden, c.seconds, 2.5f * kDt);
  EXPECT_TRUE(hintShown());
  EXPECT_FALSE(coolingShown());
  EXPECT_TRUE(km()->canShowTipByCD);
  EXPECT_FLOAT_EQ(fill(), 0);
  // Without a cool-down the button never goes away and no fill is recorded. The checks below need
  // at least one.
  if (c.seconds == 0) {
    EXPECT_TRUE(fills.empty());
    return;
  }
  ASSERT_FALSE(fills.empty());
  EXPECT_GT(fills.front(), 0.98f) << "the fill starts full";
  // Equal neighbours are allowed; what must not happen is a fill that rises again.
  for (std::size_t i = 1; i < fills.size(); ++i) ASSERT_LE(fills[i], fills[i - 1]) << "frame " << i;
  // Halfway through it is half full.
  EXPECT_NEAR(fills[fills.size() / 2], 0.5f, 0.02f);
}

// The last argument turns each case's name into the test's name. GoogleTest accepts only letters,
// digits and underscores there.
INSTANTIATE_TEST_SUITE_P(KestManager, CoolDownLengthTest,
                         ::testing::ValuesIn(std::vector<LengthCase>{
                             {"DefaultThreeSeconds", -1, 3},
                             {"FiveSeconds", 5, 5},
                             {"None", 0, 0},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KestManagerTest, TheLengthIsThreeSecondsAndNeverNegative) {
  startWorkshop();
  EXPECT_EQ(km()->cdTimes, 3);
  log_.clear();
  // A negative length is replaced by 0 and reported once, so the cool-down is switched off rather
  // than given a negative time.
  gm()->setTipCD(-2);
  EXPECT_EQ(km()->cdTimes, 0);
  EXPECT_EQ(countLines("KestManager.setCDFun: -2 s is negative; using 0"), 1);
}

TEST_F(KestManagerTest, ACoolDownGoesOnInTheNextScene) {
  startWorkshop();
  // Kept to compare addresses after the scene change: the same object must still be there, not an
  // equal new one.
  KestManager* manager = km();
  pressHint();
  stepSeconds(1);
  ASSERT_FALSE(hintShown());

  load(kWorkshop);
  EXPECT_EQ(km(), manager) << "the manager outlives the scene";
  steps(1);  // the new controller starts
  EXPECT_FALSE(hintShown());
  EXPECT_TRUE(coolingShown());
  // One of three seconds has passed, so two thirds of the fill remain, less the single frame just
  // stepped.
  EXPECT_NEAR(fill(), 2.0f / 3.0f, 0.02f);
  EXPECT_EQ(countLines("KestManager.instance.canShowTipByCD:::False"), 1);

  const float more = waitForHint();
  // The second before the load, the one frame after it and the rest of the wait add up to the
  // usual three seconds, so loading neither restarts nor shortens the cool-down.
  EXPECT_NEAR(1 + kDt + more, 3.0f, 2.5f * kDt);
  EXPECT_TRUE(km()->canShowTipByCD);
}

TEST_F(KestManagerTest, ACoolDownEndsEvenInASceneWithoutAController) {
  startWorkshop();
  pressHint();
  stepSeconds(1);
  // A scene holding one plain object and no chapter controller, so only the manager can keep the
  // cool-down running.
  const std::string empty = writeScene({{"name", "Empty"}, {"objects", nlohmann::json::array({{{"name", "Nothing"}}})}});
  load(empty);
  ASSERT_EQ(gm(), nullptr);
  // 1 + 1.5 = 2.5 s, still short of three; the 0.6 s that follow bring it to 3.1 s and past the
  // end.
  stepSeconds(1.5f);
  EXPECT_FALSE(km()->canShowTipByCD);
  stepSeconds(0.6f);
  EXPECT_TRUE(km()->canShowTipByCD);
  EXPECT_FALSE(km()->isCooling());

  // The new controller must pick up the finished state and show the button at once, though the
  // cool-down ended while no button existed.
  load(kWorkshop);
  steps(1);
  EXPECT_TRUE(hintShown());
  EXPECT_FALSE(coolingShown());
  EXPECT_FLOAT_EQ(fill(), 0);
}

TEST_F(KestManagerTest, ANewCoolDownStartsAgainFromTheBeginning) {
  startWorkshop();
  pressHint();
  stepSeconds(2);
  // Two of three seconds leave about a third, clearly below the full fill expected after the
  // restart.
  ASSERT_LT(fill(), 0.4f);
  km()->showCDTip();
  // Full again before any frame has run, so the restart does not wait for the next update.
  EXPECT_FLOAT_EQ(fill(), 1);
  const float more = waitForHint();
  // A whole three seconds from the restart; a cool-down that merely went on would end after one.
  EXPECT_NEAR(more, 3.0f, 2.5f * kDt);
}

TEST_F(KestManagerTest, TheHintIsRefusedWhileCooling) {
  startWorkshop();
  pressHint();
  ASSERT_TRUE(markerShown());
  // Takes away the marker of the first hint, so that a marker seen after the direct call could
  // only come from that call.
  gm()->RemoveTips();
  log_.clear();
  gm()->onHint();  // the hidden button cannot be pressed; a direct call is refused too
  EXPECT_FALSE(markerShown());
  EXPECT_EQ(countLines("onHint: the hint is cooling down"), 1);
}

TEST_F(KestManagerTest, TheManagerIsOnePersistentObjectOfItsOwn) {
  startWorkshop();
  KestManager* manager = km();
  EXPECT_EQ(KestManager::Instance(), manager);
  EXPECT_EQ(manager->object()->name(), "KestManager");
  EXPECT_TRUE(manager->object()->persistent());
  load(kWorkshop);
  steps(1);
  EXPECT_EQ(KestManager::Instance(), manager);
  int managers = 0;
  // Each root is searched with its children, since a second manager might hang below another
  // object.
  for (const auto& root : world_->roots()) managers += static_cast<int>(root->getComponentsInChildren<KestManager>(true).size());
  EXPECT_EQ(managers, 1) << "no second manager was made";
}

}  // namespace

namespace {

// ---- the run's start-up ----

class StartUpTest : public KestManagerTest {
 protected:
  // Every later manager's start-up writes its name into `calls`.
  void recordStartUp() {
    // Builds one hook for each name. The lambda keeps the pointer, which stays valid because the
    // names passed are string literals.
    auto note = [this](const char* name) {
      return [this, name] { calls.push_back(name); };
    };
    GameHooks::initResolution = [this] {
      calls.push_back("resolution");
      // Uses existing and not Instance, because a state created by the check itself would say
      // nothing about the start-up. The result can be null.
      const KestData* data = KestData::existing();
      EXPECT_TRUE(data && data->hasInit()) << "the game state is loaded first";
    };
    GameHooks::initTelemetryRecords = note("records");
    GameHooks::initImageLoader = note("images");
    GameHooks::initAudio = note("audio");
    GameHooks::initPacks = note("packs");
    GameHooks::initTelemetryClient = note("client");
  }
  int onlineFinished() const { return countLines("KestManager: the online services finished their start (production)"); }
  std::vector<std::string> calls;
};

TEST_F(StartUpTest, TheFirstSceneRunsItOnceInItsOrderAndTheNextSceneNothing) {
  recordStartUp();
  // Neither this rate nor the flag below is what start-up leaves behind, so the later checks prove
  // that it set both.
  platform_.setTargetFrameRate(25);
  GameConfig::isTestAssetPack = true;
  load();
  ASSERT_NE(km(), nullptr) << "the chapter controller made the manager";
  EXPECT_FALSE(km()->needInit);
  // These five run within the load itself, before any frame. The sixth, the telemetry client, is
  // missing here on purpose and follows with the first step.
  EXPECT_EQ(calls, (std::vector<std::string>{"resolution", "records", "images", "audio", "packs"}));
  EXPECT_EQ(platform_.targetFrameRate(), 60);
  EXPECT_FALSE(GameConfig::isTestAssetPack) << "forced off";
  EXPECT_EQ(platform_.onlineEnvironment(), "production");
  EXPECT_FALSE(km()->canProduction) << "the online services finish later";

  steps(1);
  EXPECT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls.back(), "client") << "the telemetry client starts the frame after";
  EXPECT_TRUE(km()->canProduction);
  EXPECT_EQ(onlineFinished(), 1);

  // A second scene, and a direct call: nothing starts again.
  platform_.setTargetFrameRate(25);
  load(kWorkshop);
  // A direct call must be ignored as well. If the start-up ran again, the rate would be back at 60
  // and the recorded calls would exceed six.
  km()->init();
  steps(3);
  EXPECT_EQ(calls.size(), 6u);
  EXPECT_EQ(platform_.targetFrameRate(), 25);
  EXPECT_FALSE(platform_.onlineServicesPending());
  EXPECT_EQ(onlineFinished(), 1);
}

TEST_F(StartUpTest, AFailedStartOfTheOnlineServicesIsLoggedAndTheRestGoesOn) {
  recordStartUp();
  // Arranged before the load, because the load is what starts the online services.
  platform_.failOnlineServicesStart("the network is off");
  load();
  steps(3);
  EXPECT_FALSE(km()->canProduction);
  EXPECT_EQ(countLines("KestManager: the online services did not start: the network is off"), 1);
  EXPECT_EQ(onlineFinished(), 0);
  EXPECT_EQ(calls.size(), 6u) << "every manager started anyway";
}

TEST_F(StartUpTest, ClearAllWipesTheStoreAndStartsNothingElse) {
  recordStartUp();
  GameConfig::isClearAll = true;
  GameConfig::isTestAssetPack = true;
  store_.setInt("Init", 1);
  store_.setString("nowLan", "German");
  saveProgress({1, 1, 0}, {2});
  // Makes sure there is something to wipe; otherwise an empty store afterwards would prove
  // nothing.
  ASSERT_GT(store_.size(), 0u);

  load();
  EXPECT_EQ(store_.size(), 0u) << "every key deleted";
  EXPECT_TRUE(calls.empty());
  const KestData* data = KestData::existing();
  // Either no game state was made or it was never initialised. Loading it would write the defaults
  // into the store just wiped.
  EXPECT_TRUE(!data || !data->hasInit()) << "the game state is not loaded";
  EXPECT_TRUE(GameConfig::isTestAssetPack) << "the start-up stopped before forcing it";
  // The frame rate and the online services come before the wipe.
  EXPECT_EQ(platform_.targetFrameRate(), 60);
  steps(2);
  // The online start was already under way before the wipe, so it still finishes.
  EXPECT_TRUE(km()->canProduction);
  EXPECT_TRUE(calls.empty()) << "not even the telemetry client";
}

// ---- frame rate and play time ----

class MeasureTest : public KestManagerTest {
 protected:
  void SetUp() override {
    KestManagerTest::SetUp();
    // Start of play and the measured durations are caught through the telemetry hooks, so the
    // tests see just what would be reported.
    GameHooks::startPlay = [this] { ++plays; };
    GameHooks::addLevelDuration = [this](float s) { durations.push_back(s); };
  }
  // `seconds` of frames at `fps`.
  void run(float fps, float seconds) {
    // Adding a half rounds to the nearest frame; otherwise a product such as 4.9 * 30 could fall
    // just below 147 and lose one.
    const int n = static_cast<int>(seconds * fps + 0.5f);
    for (int i = 0; i < n; ++i) world_->step(1.0f / fps);
  }
  // The menu room: the workshop without steps, not a chapter.
  std::string menuRoom() {
    nlohmann::json doc = readScene(kWorkshop);
    nlohmann::json& fields = (*objectAt(doc, "Chapter"))["components"][0]["fields"];
    fields["allStepArr"] = nlohmann::json::array();
    fields["isGame"] = false;
    objectAt(doc, "Chapter")->erase("children");  // the lookup's leftover
    return writeScene(doc, "menu");
  }
  // Frames at `fps` until the chapter's start has told telemetry (its progress is loaded a
  // third of a second after the scene).
  void runUntilPlay(float fps) {
    // Bounded so that a chapter which never reports its start fails the check below instead of
    // looping for ever; 600 frames are ten seconds at 60.
    for (int i = 0; i < 600 && plays == 0; ++i) world_->step(1.0f / fps);
    ASSERT_EQ(plays, 1) << "the chapter's start told telemetry";
  }
  float played() const { return std::accumulate(durations.begin(), durations.end(), 0.0f); }
  int plays = 0;
  std::vector<float> durations;
};

struct RateCase {
  const char* name;
  float fps;
  bool chapter;
  // Each measurement is averaged with the previous average, which starts at 0. At a steady 60 that
  // gives (0 + 60) / 2 = 30 and then (30 + 60) / 2 = 45; at 30 it gives 15 and then 22.5.
  float fpsav;   // after two measurements
  // Starts at the target of 60 and only goes down, so 30 frames lower it while 90 leave it at 60.
  float minfps;
};

class FrameRateTest : public MeasureTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(FrameRateTest, EveryFiveSecondsTheRateGoesIntoTheAverageAndAChapterRecordsThePlayTime) {
  const RateCase& c = GetParam();
  load(c.chapter ? kWorkshop : menuRoom());
  // A failed ASSERT inside a helper returns from the helper only; this wrapper ends the test too.
  ASSERT_NO_FATAL_FAILURE(runUntilPlay(c.fps));
  EXPECT_FLOAT_EQ(km()->minfps, 60) << "the lowest rate starts at the target";

  // 4.9 s stop just short of the first measurement. With the 5.4 s below the total is 10.3 s, past
  // the second and well before a third.
  run(c.fps, 4.9f);
  EXPECT_FLOAT_EQ(km()->fpsav, 0) << "no measurement before five seconds";
  run(c.fps, 5.4f);  // two measurements, at 5 s and 10 s
  EXPECT_NEAR(km()->fpsav, c.fpsav, 0.3f);
  EXPECT_NEAR(km()->minfps, c.minfps, 0.3f);
  if (c.chapter) {
    ASSERT_EQ(durations.size(), 2u);
    // A measurement can only end on a frame, so the allowance is two frames at the rate under
    // test.
    for (float d : durations) EXPECT_NEAR(d, 5.0f, 2.0f / c.fps);
  } else {
    EXPECT_TRUE(durations.empty()) << "the menu room is no chapter";
  }
}

INSTANTIATE_TEST_SUITE_P(KestManager, FrameRateTest,
                         ::testing::ValuesIn(std::vector<RateCase>{
                             {"Sixty", 60, true, 45, 60},
                             {"Thirty", 30, true, 22.5f, 30},
                             {"NinetyStaysAtTheTargetForTheLowest", 90, true, 67.5f, 60},
                             {"MenuRoom", 60, false, 45, 60},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeasureTest, AMinuteInTheBackgroundAddsNoPlayTimeAndLeavesTheAverageAlone) {
  load();
  ASSERT_NO_FATAL_FAILURE(runUntilPlay(60));
  // These two seconds and the 8.2 s after the pause make 10.2 s of play, enough for two
  // measurements only if the pause neither counts nor resets what was already gathered.
  run(60, 2);
  const double pausedAt = world_->time().realTime;
  platform_.setPaused(true);
  world_->step(1.0f / 60);
  // A single step of 60 s stands for the minute in the background.
  world_->step(60);
  // The moment kept is the first paused frame, one sixtieth after pausedAt, and the long step that
  // follows must not move it.
  EXPECT_NEAR(km()->backTime, pausedAt + 1.0 / 60, 1e-6);
  EXPECT_TRUE(durations.empty()) << "nothing measured while paused";
  platform_.setPaused(false);
  run(60, 8.2f);

  // As if the minute had not been: two measurements of five seconds each at 60 frames.
  ASSERT_EQ(durations.size(), 2u);
  EXPECT_NEAR(played(), 10.0f, 3.0f / 60);
  EXPECT_NEAR(km()->fpsav, 45, 0.3f);
  EXPECT_NEAR(km()->minfps, 60, 0.3f);
  // Two frames ran while paused, yet the pause is logged once.
  EXPECT_EQ(countLines("KestManager: the application is paused"), 1);
}

// ---- the back key ----

struct BackKeyCase {
  const char* name;
  bool chapter;
  bool gateOpen;
  bool opens;
};

class BackKeyTest : public MeasureTest, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKeyTest, InAChapterTheBackKeyOpensTheOptionsWindow) {
  const BackKeyCase& c = GetParam();
  load(c.chapter ? kWorkshop : menuRoom());
  startChapter();
  // Closes the click gate as an open window would; the back key has to respect it.
  if (!c.gateOpen) gm()->setAllCanNotClick();
  steps(5);
  EXPECT_FALSE(gm()->optionsWin) << "not without the key";

  // Loading and starting the chapter may have counted clicks already, so only the difference is
  // checked.
  const int clicks = clicks_;
  platform_.pressBackKey();
  steps(1);
  // The window may not exist yet, and it may exist without being active; only an active one counts
  // as opened.
  const bool shown = gm()->optionsWin && gm()->optionsWin->activeSelf();
  EXPECT_EQ(shown, c.opens);
  EXPECT_EQ(clicks_ - clicks, c.opens ? 1 : 0);
  if (c.opens) {
    EXPECT_FALSE(gm()->allCanClick) << "the window holds the gate";
  }
}

// Only a chapter with its gate open reacts. Each of the other two rows changes a single condition,
// so a failure points to the check that is missing.
INSTANTIATE_TEST_SUITE_P(KestManager, BackKeyTest,
                         ::testing::ValuesIn(std::vector<BackKeyCase>{
                             {"InAChapter", true, true, true},
                             {"InTheMenuRoomNothing", false, true, false},
                             {"WhileTheGateIsClosedNothing", true, false, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
