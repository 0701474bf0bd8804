// The autoplayer on real scenes, in a data folder of its own as the game keeps it: the
// workshop from a fresh folder and from one with half of its steps saved (each step in the
// order the hint leads to it, the progress saved as it goes), a puzzle passed through the
// pass offer, a chapter with a step that can never be finished, and a scene without a
// chapter.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/files/data_folder.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/world.h"
#include "engine/store/sqlite_store.h"
#include "game/core/game_hooks.h"
#include "game/core/kest_data.h"
#include "game/core/save_local_data.h"
#include "game/core/tool_data.h"
#include "game/interaction/base_action_item.h"
#include "game/register_game.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"
#include "tools/autoplay/autoplay.h"
#include "tests/tools/autoplay/autoplay_run_fixture.h"
#include "tools/autoplay/gesture_generators.h"

namespace {

const std::string kWorkshop = std::string(VELLAMAR_SOURCE_DIR) + "/assets/scenes/workshop.json";
constexpr int kWorkshopSteps = 9;
const std::string kStuck = std::string(VELLAMAR_SOURCE_DIR) + "/tests/tools/autoplay/stuck_chapter.json";

// A puzzle that only its pass offer solves: taps do nothing, and its own hint (shown once
// the offer is accepted) solves it after a second.
class SkipPuzzle : public BaseActionItem {
  VEL_TYPE(SkipPuzzle)
  VEL_INVOKABLE(SkipPuzzle)

 public:
  SkipPuzzle() { gameType = true; }
  BaseTouchObject* onDown(const eng::Finger&) override { return nullptr; }
  void showTip() override { invoke("solve", 1.0f); }
  void doSaveFinish() override {}
  void solve() { finishStep(); }
};
VEL_INVOKES(SkipPuzzle, eng::Component, VEL_CALL(solve))

using autoplay_test::Step;
using autoplay_test::stepsOf;

class AutoplayTest : public autoplay_test::AutoplayRunTest {
 protected:
  void SetUp() override {
    registerGameTypes();
    VEL_REGISTER_COMPONENT(SkipPuzzle);
    startGame();
  }
  void TearDown() override { endGame(); }

  // A run of the game on a fresh data folder of its own: its settings store and a world.
  void startGame() {
    freshFolder("vel_autoplay");
    openRun();
    reported_.clear();
  }
  void endGame() {
    endRun();
    dir_.reset();
  }

  autoplay::Result play(const std::string& scene, autoplay::Options o = {}) {
    return AutoplayRunTest::play(scene, o, [this](const autoplay::StepDone& s) { reported_.push_back(s); });
  }
  static std::string allFinishedKey() {
    std::string k = "1";
    for (int i = 1; i < kWorkshopSteps; ++i) k += "|1";
    return k;
  }
  // The workshop document, and a variant of it written to the data folder.
  static nlohmann::json workshopDoc() {
    std::ifstream in(kWorkshop);
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str(), nullptr, true, /*ignore_comments=*/true);
  }
  // The hall's child `name` (null when missing).
  static nlohmann::json* hallChild(nlohmann::json& doc, const std::string& name) {
    for (auto& root : doc["objects"])
      if (root["name"] == "Hall")
        for (auto& child : root["children"])
          if (child.value("name", "") == name) return &child;
    return nullptr;
  }
  // The workshop with its bell (step 1, on the desk) replaced by a puzzle to pass.
  std::string workshopWithPuzzle() const {
    nlohmann::json doc = workshopDoc();
    if (nlohmann::json* desk = hallChild(doc, "Desk"))
      for (auto& o : (*desk)["children"])
        if (o.value("name", "") == "Bell")
          o = nlohmann::json{{"name", "Bell"},
                             {"transform", {{"position", {0.5, 0.6, 0}}, {"scale", 0.3}}},
                             {"collider", {{"type", "box"}}},
                             {"shape", "box"},
                             {"components", {{{"type", "SkipPuzzle"}}}}};
    return dir_->write("workshop_puzzle.json", doc.dump(2));
  }
  // The workshop with its socket (step 7) as the guide's target at the guide's first step:
  // its hint only demonstrates the wrench.
  std::string workshopWithGuideTarget() const {
    nlohmann::json doc = workshopDoc();
    if (nlohmann::json* socket = hallChild(doc, "Socket"))
      (*socket)["components"] = {{{"type", "UseItemForTip"}, {"fields", {{"itemId", 0}, {"tipStep", 0}}}}};
    return dir_->write("workshop_guide.json", doc.dump(2));
  }

  std::vector<autoplay::StepDone> reported_;
};

// ---- the workshop ----

struct WorkshopCase {
  const char* what;
  eng::Vec2 screen;             // the headless screen's size
  std::vector<int> savedSteps;  // "finishStepArr90" before the start (empty: nothing saved)
  std::vector<int> savedTools;  // "getToolArr90"
  std::vector<Step> played;     // in the order they finish
};

// The workshop's steps in list order: switch, bell, key, book, seal, wrench, lens, socket,
// chest. The hint first finishes what the current part offers, then walks to the first
// unfinished step; the seal lies in the lens's close-up, opened from the bar, and the chest
// (ready once the book is read) ends the chapter with a camera flight and a finale.
TEST_F(AutoplayTest, TheWorkshopIsFinishedByTheHintFromAFreshOrAHalfSavedDataFolder) {
  const std::vector<Step> fresh = {{0, "90", "DownItem"},   {5, "90", "GetItem"},    {6, "90", "GetItem"},
                                   {7, "90", "UseItem"},    {1, "90_0", "DownItem"}, {2, "90_0_0", "DownItem"},
                                   {3, "90_1", "DownItem"}, {4, "pop_0", "DownItem"}, {8, "90", "DownItem"}};
  const WorkshopCase cases[] = {
      {"a fresh data folder",
       {1224, 684},
       {},
       {},
       fresh},
      {"switch, bell, wrench and lens saved, both tools held",
       {1224, 684},
       {1, 1, 0, 0, 0, 1, 1, 0, 0},
       {1, 0},
       {{7, "90", "UseItem"},
        {2, "90_0_0", "DownItem"},
        {3, "90_1", "DownItem"},
        {4, "pop_0", "DownItem"},
        {8, "90", "DownItem"}}},
      {"a fresh data folder on a smaller screen of another shape",
       {800, 600},
       {},
       {},
       fresh},
  };
  for (const WorkshopCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (&c != &cases[0]) {
      endGame();
      startGame();
    }
    platform_.setScreenSize(c.screen);
    if (!c.savedSteps.empty()) {
      // Through the game's own save path, before the chapter loads them.
      ASSERT_TRUE(SaveLocalData::SetIntArray(KestData::stepKey(90), c.savedSteps));
      ASSERT_TRUE(SaveLocalData::SetIntArray(KestData::toolKey(90), c.savedTools));
    }
    const autoplay::Result r = play(kWorkshop);
    ASSERT_TRUE(r.ok()) << autoplay::formatResult(r);
    EXPECT_EQ(r.stepCount, kWorkshopSteps);
    EXPECT_EQ(r.restored, kWorkshopSteps - int(c.played.size()));
    EXPECT_EQ(stepsOf(r.finished), c.played);
    EXPECT_EQ(stepsOf(reported_), c.played) << "each step reported as it finished";
    double last = 0;
    for (const autoplay::StepDone& d : r.finished) {
      EXPECT_GT(d.seconds, last) << autoplay::formatStep(d);
      last = d.seconds;
    }
    EXPECT_GE(r.seconds, last);
    EXPECT_GE(r.hintPresses, int(c.played.size()));
    EXPECT_EQ(stored(KestData::stepKey(90)), allFinishedKey());
    EXPECT_EQ(stored(KestData::toolKey(90)), "1") << "the lens is only looked at";
    EXPECT_EQ(log_.errors(), std::vector<std::string>{});
  }
}

TEST_F(AutoplayTest, EachFinishedStepIsOneLineWithItsIndexPartClassAndTime) {
  autoplay::StepDone d;
  d.index = 3;
  d.partId = "90_0";
  d.className = "DownItem";
  d.path = "Hall/Desk/Bell";
  d.seconds = 12.345678;
  EXPECT_EQ(autoplay::formatStep(d), "step 3 90_0 DownItem 12.35s");
}

// The offer to pass a puzzle is accepted with its OK button; the puzzle's own hint then
// solves it, and play goes on.
TEST_F(AutoplayTest, APuzzleIsPassedThroughTheOffer) {
  const autoplay::Result r = play(workshopWithPuzzle());
  ASSERT_TRUE(r.ok()) << autoplay::formatResult(r);
  EXPECT_EQ(r.passAccepts, 1);
  ASSERT_EQ(r.finished.size(), std::size_t(kWorkshopSteps));
  EXPECT_EQ(stepsOf({r.finished[4]}), (std::vector<Step>{{1, "90_0", "SkipPuzzle"}}));
  EXPECT_EQ(stored(KestData::stepKey(90)), allFinishedKey());
  EXPECT_EQ(log_.errors(), std::vector<std::string>{});
}

// While the guide is at the socket's step its hint only shows the wrench flying there, over
// and over; the player drags the wrench from the bar onto it.
TEST_F(AutoplayTest, TheGuideTargetGetsTheToolTheGuideDemonstrates) {
  const autoplay::Result r = play(workshopWithGuideTarget());
  ASSERT_TRUE(r.ok()) << autoplay::formatResult(r);
  ASSERT_EQ(r.finished.size(), std::size_t(kWorkshopSteps));
  EXPECT_EQ(stepsOf({r.finished[3]}), (std::vector<Step>{{7, "90", "UseItemForTip"}}));
  EXPECT_EQ(stored(KestData::toolKey(90)), "1") << "the wrench is used up";
  EXPECT_EQ(log_.errors(), std::vector<std::string>{});

  // Without the drag, the demonstration goes on and the socket is never done.
  endGame();
  startGame();
  autoplay::GestureGenerators::add("UseItemForTip",
                                   [](const autoplay::GestureContext&) { return autoplay::FingerTrace{}; });
  autoplay::Options o;
  o.stallSeconds = 20;
  const autoplay::Result stuck = play(workshopWithGuideTarget(), o);
  autoplay::GestureGenerators::resetToTable();
  EXPECT_EQ(stuck.outcome, autoplay::Outcome::Stuck);
  EXPECT_EQ(stuck.stuckOn.index, 7);
}

// ---- stuck ----

struct StuckCase {
  const char* what;
  double maxSeconds, stallSeconds;
  const char* reason;
};

// The button is finished; the socket's tool is never given, so the hint has nothing to
// show and the player stops at the bound that comes first, naming the socket.
TEST_F(AutoplayTest, AStepThatCannotBeFinishedIsNamedAtTheFirstBound) {
  const StuckCase cases[] = {
      {"no step for the stall time", 600, 20, "no step finished for 20 s"},
      {"the whole run too long", 8, 120, "the chapter did not end within 8 s"},
  };
  for (const StuckCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (&c != &cases[0]) {
      endGame();
      startGame();
    }
    autoplay::Options o;
    o.maxSeconds = c.maxSeconds;
    o.stallSeconds = c.stallSeconds;
    const autoplay::Result r = play(kStuck, o);
    EXPECT_EQ(r.outcome, autoplay::Outcome::Stuck);
    EXPECT_EQ(stepsOf(r.finished), (std::vector<Step>{{0, "91", "DownItem"}}));
    EXPECT_EQ(r.stuckOn.index, 1);
    EXPECT_EQ(r.stuckOn.path, "Hall/Socket");
    EXPECT_EQ(r.reason, c.reason);
    const double bound = std::min(c.maxSeconds, r.finished.at(0).seconds + c.stallSeconds);
    EXPECT_NEAR(r.seconds, bound, 0.05);
    const std::string line = autoplay::formatResult(r);
    EXPECT_EQ(line.rfind("stuck on step 1 91 UseItem (Hall/Socket) at ", 0), 0u) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
  }
}

TEST_F(AutoplayTest, ASceneWithoutAChapterIsNotPlayed) {
  autoplay::Options o;
  o.startSeconds = 1;
  autoplay::Autoplayer player(*world_, platform_.fingers(), o);
  const autoplay::Result r = player.run();
  EXPECT_EQ(r.outcome, autoplay::Outcome::NoChapter);
  EXPECT_EQ(autoplay::formatResult(r), "no chapter to play: the scene has no chapter controller (GameManager)");
  EXPECT_NEAR(r.seconds, 1.0, 0.05);
}

}  // namespace
