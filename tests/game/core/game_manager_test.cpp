// The chapter controller on the workshop: restoring and saving steps, the clickable gate and
// the windows, the hint button's choice (walking the room tree, the tool marker, the pass
// offer for puzzles), the tap marker and the scene changes.
//
// Workshop steps: 0 Switch (90), 1 Bell (90_0), 2 Key (90_0_0), 3 Book (90_1), 4 Seal (in
// close-up pop0 of tool 1), 5 Wrench (gives tool 0, 90), 6 Lens (gives tool 1, 90),
// 7 Socket (takes tool 0, 90).
#include "game/core/game_manager.h"
#include "game/frontend/language_select.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/store/memory_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/localization.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text.h"
#include "game/interaction/inventory.h"
#include "tests/game/core/chapter_fixture.h"

namespace {

using chapter_test::ChapterTest;
using vtest::kWorkshop;
using vtest::kLoadScene;

// A step that notes its restore, with the saveIndex every step had at that moment.
class RecordingStep : public BaseActionItem {
  VEL_TYPE(RecordingStep)

 public:
  // Shared by all instances and by all tests of the run, so a test that reads it has to clear it
  // before loading its scene.
  static inline std::vector<std::string> journal;
  // A restored Switch writes "Switch: 0 1 2 3 4 5 6 7 8" when all nine steps already have their
  // index. An empty entry in the step list prints as -9 instead of being dereferenced, so the
  // fault shows up in the compared text and not as a crash.
  void doSaveFinish() override {
    std::string s = object()->name() + ":";
    for (const auto& ref : GameManager::instance()->allStepArr) s += " " + std::to_string(ref ? ref->saveIndex : -9);
    journal.push_back(s);
  }
};

// A puzzle whose own hint solves it.
class HintPuzzle : public BaseActionItem {
  VEL_TYPE(HintPuzzle)

 public:
  // Counts the hints shown over all instances. Being static it outlives a world, so the pass test
  // sets it back to 0 for each case.
  static inline int tips = 0;
  // gameType is what makes the hint button open the pass window instead of calling showTip at
  // once.
  void ready() override { gameType = true; }
  // Counting before finishing lets a test tell a solution shown by the hint (tips 1, step
  // finished) from a step finished some other way (tips 0, step finished).
  void showTip() override {
    ++tips;
    finishStep();
  }
  void doSaveFinish() override {}
};

// Has to run before the load of a scene in which replaceWith put one of these two type names.
void registerTestSteps() {
  VEL_REGISTER_COMPONENT(RecordingStep);
  VEL_REGISTER_COMPONENT(HintPuzzle);
}

// The position in this list is the step's index in allStepArr, its saveIndex and its place in the
// stored text. The saved arrays in the cases below therefore hold nine values in this same order.
const char* const kStepPaths[] = {"Hall/Switch", "Hall/Desk/Bell", "Hall/Desk/Drawer/Key", "Hall/Shelf/Book",
                                  "Pops/pop0/Seal", "Hall/Wrench", "Hall/Lens", "Hall/Socket", "Hall/Chest"};

// Builds the text form of a step list: {1, 0, 1} with '|' gives "1|0|1", and an empty list gives
// an empty string. The store uses '|' and the log line of a save uses '_', hence the parameter.
std::string joined(const std::vector<int>& v, char sep) {
  std::string s;
  for (std::size_t i = 0; i < v.size(); ++i) s += (i ? std::string(1, sep) : "") + std::to_string(v[i]);
  return s;
}

// Parameters print as their names.
template <class Case>
concept NamedCase = requires(const Case& c) { c.name; };
// GoogleTest finds this overload through the namespace of the case types; without it a failing
// case would be printed as raw bytes. The concept keeps the template away from types that have no
// name member.
template <NamedCase Case>
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// GoogleTest accepts only letters, digits and underscores in a parameter's name and wants them
// unique within a suite. That is why the names in the tables are written as one word, while the
// cases looped over inside a test may contain spaces.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

// ---- restoring the saved steps ----

struct RestoreCase {
  const char* name;
  // One value per step in kStepPaths order, 1 for finished. The test indexes it up to 8, so a
  // shorter list would be read past its end.
  std::vector<int> saved;
  // Names only the steps turned into RecordingStep. With all nine steps saved as finished the list
  // still has five names, because the four tool steps keep their own types and write no journal.
  std::vector<std::string> restored;  // in order
  const char* current;                // curStepItem's object
  // True when no unfinished step is left to become the current one. The controller then logs an
  // error line and falls back to step 0.
  bool saveError;
};

class RestoreTest : public ChapterTest, public ::testing::WithParamInterface<RestoreCase> {};

// Checks that the start works in two passes: first all steps get their saveIndex, then the
// finished ones are restored in index order. A single pass would show in the journal, since the
// line written by Switch would lack the numbers of the steps after it.
TEST_P(RestoreTest, RestoresInStepOrderAfterEveryStepKnowsItsPlace) {
  const RestoreCase& c = GetParam();
  registerTestSteps();
  RecordingStep::journal.clear();
  // The plain steps note their restore; the tool steps stay what they are.
  nlohmann::json doc = readScene(kWorkshop);
  for (const char* path : {"Hall/Switch", "Hall/Desk/Bell", "Hall/Desk/Drawer/Key", "Hall/Shelf/Book", "Pops/pop0/Seal"})
    replaceWith(doc, path, "RecordingStep");
  // The progress goes into the store before the chapter starts, because the start is what reads
  // it.
  saveProgress(c.saved);
  load(writeScene(doc));
  startChapter();

  std::vector<std::string> expected;
  // The same index list is expected behind each name, so even the first restored step must already
  // see the last step's number.
  for (const std::string& n : c.restored) expected.push_back(n + ": 0 1 2 3 4 5 6 7 8");
  EXPECT_EQ(RecordingStep::journal, expected);
  // The loop below indexes allStepArr with positions of kStepPaths, so a size mismatch has to stop
  // the test here.
  ASSERT_EQ(gm()->allStepArr.size(), std::size(kStepPaths));
  for (std::size_t i = 0; i < std::size(kStepPaths); ++i) {
    SCOPED_TRACE(kStepPaths[i]);
    BaseActionItem* a = gm()->allStepArr[i].get();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->object()->path(), kStepPaths[i]);
    EXPECT_EQ(a->saveIndex, static_cast<int>(i));
    // Covers the tool steps as well, which the journal says nothing about.
    EXPECT_EQ(a->hasFinish, c.saved[i] == 1);
  }
  ASSERT_NE(gm()->curStepItem.get(), nullptr);
  EXPECT_EQ(gm()->curStepItem->object()->name(), c.current);
  EXPECT_EQ(countLines("save step error"), c.saveError ? 1 : 0);
  // The shelf's room method ran once, silently, for a restored book.
  EXPECT_EQ(countLines("book read, isNow=False"), c.saved[3]);
  // A line with True would mean that the restore replayed the reaction as if the player had just
  // read the book.
  EXPECT_EQ(countLines("book read, isNow=True"), 0);
  EXPECT_EQ(storedSteps(), joined(c.saved, '|')) << "a restore writes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    GameManager, RestoreTest,
    ::testing::ValuesIn(std::vector<RestoreCase>{
        {"StepsZeroOneAndThree", {1, 1, 0, 1, 0, 0, 0, 0, 0}, {"Switch", "Bell", "Book"}, "Key", false},
        {"Nothing", {0, 0, 0, 0, 0, 0, 0, 0, 0}, {}, "Switch", false},
        {"OnlyTheCloseUpStep", {0, 0, 0, 0, 1, 0, 0, 0, 0}, {"Seal"}, "Switch", false},
        {"EverythingTakesTheFirstStep", {1, 1, 1, 1, 1, 1, 1, 1, 1}, {"Switch", "Bell", "Key", "Book", "Seal"}, "Switch",
         true},
    }),
    caseName<RestoreCase>);

// ---- saving one step ----

struct SaveCase {
  const char* name;
  std::vector<int> saved;
  const char* finish;
  // The whole stored list after the save, not just the changed place.
  std::vector<int> after;
  // The object of the first unfinished step after the save. When nothing is left unfinished it is
  // the step that was current before.
  const char* current;
};

class SaveStepTest : public ChapterTest, public ::testing::WithParamInterface<SaveCase> {};

// Finishes one step by path and looks at the store, the log and the current step. With 1|1|0|0...
// saved, finishing the book (step 3) stores 1|1|0|1..., and the key (step 2) stays current because
// it is still the first 0.
TEST_P(SaveStepTest, WritesTheWholeArrayAndMovesToTheFirstUnfinishedStep) {
  const SaveCase& c = GetParam();
  saveProgress(c.saved);
  load();
  startChapter();
  // Puts a marker up first, so that its absence at the end proves that the save took it away.
  gm()->tipForHintBtn();
  ASSERT_TRUE(markerShown());
  // Drops the lines of the start, so that the count below sees the save alone.
  log_.clear();

  item(c.finish)->finishStep();

  EXPECT_EQ(storedSteps(), joined(c.after, '|'));
  // The colon in this line is the full-width character; an ASCII colon here would match nothing.
  // The values are joined with '_' although the store has '|'.
  EXPECT_EQ(countLines("saveOneStep：" + joined(c.after, '_')), 1);
  // In the last case all nine steps are finished and Socket stays current. This differs from a
  // restore of a fully finished chapter, which takes Switch.
  EXPECT_EQ(gm()->curStepItem->object()->name(), c.current);
  EXPECT_FALSE(markerShown()) << "a saved step removes the hint marker";
  EXPECT_FALSE(gm()->needRemoveTip);
}

INSTANTIATE_TEST_SUITE_P(GameManager, SaveStepTest,
                         ::testing::ValuesIn(std::vector<SaveCase>{
                             {"FirstStep", {0, 0, 0, 0, 0, 0, 0, 0, 0}, "Hall/Switch", {1, 0, 0, 0, 0, 0, 0, 0, 0}, "Bell"},
                             {"ALaterStepKeepsTheCurrentOne", {1, 1, 0, 0, 0, 0, 0, 0, 0}, "Hall/Shelf/Book",
                              {1, 1, 0, 1, 0, 0, 0, 0, 0}, "Key"},
                             {"TheLastStepKeepsTheValue", {1, 1, 1, 1, 1, 1, 1, 0, 1}, "Hall/Socket",
                              {1, 1, 1, 1, 1, 1, 1, 1, 1}, "Socket"},
                         }),
                         caseName<SaveCase>);

// ---- the gate and the windows ----

struct WindowCase {
  const char* name;
  // Buttons tapped (paths below UI/PopUICont are windows made on the way); "call:" + an
  // operation calls it on the controller instead.
  std::vector<std::string> open;
  const char* window;  // the window left showing, below UI/PopUICont
  bool blocker;        // the full-screen blocker shows behind it
  // Ordered from the window in front back to the first one opened. The test expects the gate to
  // stay closed until the last entry has been tapped.
  std::vector<std::string> close;
};

class WindowTest : public ChapterTest, public ::testing::WithParamInterface<WindowCase> {
 protected:
  // Plays a list of taps and calls in order. An ASSERT in here leaves this helper only and not the
  // calling test, so the test goes on with its own checks after a failed call.
  void run(const std::vector<std::string>& actions) {
    for (const std::string& a : actions) {
      SCOPED_TRACE(a);
      // Searching backwards from position 0 can match at the very start only, which makes this a
      // prefix test. The substr(5) below cuts off the five characters of "call:".
      if (a.rfind("call:", 0) == 0) {
        ASSERT_TRUE(gm()->invokeNow(a.substr(5)));
        // Longer than the 0.1 s that onMoreGamesBtn waits before it shows its panel.
        stepSeconds(0.2f);  // the delayed ones too
      } else {
        tapUi(a);
        stepSeconds(0.5f);  // a window's fade in or out
      }
    }
  }
  // Windows are looked up by name among the children of the pop-up container, and a hidden window
  // is expected to stay there. Gives null when the container is missing or the window has not been
  // made yet.
  eng::SceneObject* window(const std::string& name) const {
    return gm()->popUICont ? gm()->popUICont->findChild(name) : nullptr;
  }
};

// Opens a chain of windows, closes them one by one and opens them again. The gate, allCanClick,
// has to be closed as long as one window of the chain is up, and closing must hide the window
// rather than destroy it, since the same pointer is checked throughout.
TEST_P(WindowTest, AWindowClosesTheGateUntilTheLastOneIsClosed) {
  const WindowCase& c = GetParam();
  load();
  startChapter();
  // The gate must be open at the outset, otherwise finding it closed further down would prove
  // nothing.
  ASSERT_TRUE(gm()->allCanClick);

  run(c.open);
  eng::SceneObject* w = window(c.window);
  // The pointer is used right after this and once more after closing and reopening, so a missing
  // window ends the test.
  ASSERT_NE(w, nullptr) << c.window << " was not made";
  EXPECT_TRUE(w->activeSelf());
  EXPECT_EQ(gm()->popUICont->children().back().get(), w) << "the newest window is in front";
  EXPECT_FALSE(gm()->allCanClick);
  EXPECT_EQ(gm()->hideImg->activeSelf(), c.blocker);

  // While the gate is closed the hint button does nothing (the switch would get a marker).
  pressHint();
  EXPECT_FALSE(markerShown());
  // Still true means that the ignored press did not start the cool-down either.
  EXPECT_TRUE(km()->canShowTipByCD);

  for (std::size_t i = 0; i < c.close.size(); ++i) {
    EXPECT_FALSE(gm()->allCanClick) << "still a window open before " << c.close[i];
    // One tap per call, so the gate can be looked at in between. LanguageOverTheOptions has three
    // closes and therefore three checks that the gate is still shut.
    run({c.close[i]});
  }
  EXPECT_FALSE(w->activeSelf());
  EXPECT_FALSE(gm()->anyWindowShown());
  EXPECT_TRUE(gm()->allCanClick);
  EXPECT_FALSE(gm()->hideImg->activeSelf());

  // Open again: the same window comes back, not a second one.
  run(c.open);
  int same = 0;
  // The comparison adds 1 or 0. Two children of the same name would mean that reopening built a
  // second window.
  for (const auto& child : gm()->popUICont->children()) same += child->name() == c.window;
  EXPECT_EQ(same, 1);
  EXPECT_TRUE(w->activeSelf());
  run(c.close);
  // The same press as the ignored one above, this time with the gate open, so the marker has to
  // appear.
  pressHint();
  EXPECT_TRUE(markerShown()) << "the hint works again once the gate is open";
  // The message is built only when the check fails, so front() is not reached while the list is
  // empty.
  EXPECT_TRUE(errors().empty()) << errors().front();
}

// Windows are made while the chapter runs, so a path under one of these prefixes resolves only
// after an earlier action in the list has opened that window.
const std::string kOptionWin = "UI/PopUICont/OptionWin/";
const std::string kOptions = "UI/PopUICont/OptionsPanel/";

INSTANTIATE_TEST_SUITE_P(
    GameManager, WindowTest,
    ::testing::ValuesIn(std::vector<WindowCase>{
        {"InChapterOptions", {"UI/OptionsBtn"}, "OptionWin", false, {kOptionWin + "Close"}},
        // Closing the options panel in a chapter goes back to the in-chapter window.
        {"OptionsPanel", {"UI/OptionsBtn", kOptionWin + "OptionsBtn"}, "OptionsPanel", false,
         {kOptions + "Close", kOptionWin + "Close"}},
        // The reset window keeps the gate closed until it closes itself; its No goes back to
        // the in-chapter window.
        {"ResetFromTheOptions", {"UI/OptionsBtn", kOptionWin + "ResetBtn"}, "ResetWin", false,
         {"UI/PopUICont/ResetWin/CancelBtn", kOptionWin + "Close"}},
        {"LanguageOverTheOptions", {"UI/OptionsBtn", kOptionWin + "OptionsBtn", kOptions + "LanguageBtn"},
         "LanguageSelect", false, {"UI/PopUICont/LanguageSelect/Close", kOptions + "Close", kOptionWin + "Close"}},
        {"MoreGames", {"call:onMoreGamesBtn"}, "MoreGamesPanel", false, {"UI/PopUICont/MoreGamesPanel/Close"}},
        {"PassGame", {"call:ShowPassGame"}, "PassGameWin", true, {"UI/PopUICont/PassGameWin/CancelBtn"}},
    }),
    caseName<WindowCase>);

// The window is made on first opening, so a pointer that is still null shows that the tap had no
// effect at all.
TEST_F(ChapterTest, TheOptionsButtonIsIgnoredWhileTheGateIsClosed) {
  load();
  startChapter();
  // Closes the gate without opening any window, which separates the effect of the gate from that
  // of a window lying over the button.
  gm()->setAllCanNotClick();
  tapUi("UI/OptionsBtn");
  EXPECT_EQ(gm()->optionsWin.get(), nullptr);
  gm()->setAllCanClick();
  tapUi("UI/OptionsBtn");
  ASSERT_NE(gm()->optionsWin.get(), nullptr);
  EXPECT_TRUE(gm()->optionsWin->activeSelf());
}

// Buttons name their operation as text, so a renamed operation would not be noticed before someone
// presses the button. This test walks all buttons and asks the target object for a component that
// knows the name.
TEST_F(ChapterTest, EveryButtonCallsAnOperationOfTheControllerOrItsWindow) {
  load();
  startChapter();
  // Make every window once.
  for (const char* op : {"onShowOptionsWin", "showOptionsWin", "showResetWin", "ShowLang", "ShowPassGame", "MoreBtnClick"})
    ASSERT_TRUE(gm()->invokeNow(op)) << op;
  // Counts the bindings seen. Without the lower bound at the end the test would also pass if the
  // loops found no button.
  int calls = 0;
  for (const auto& root : world_->roots())
    for (eng::UiButton* b : root->getComponentsInChildren<eng::UiButton>(true))
      for (const eng::UiButtonCall& call : b->onClick) {
        SCOPED_TRACE(b->object()->path() + " -> " + call.method);
        // The next check calls into the target, so a binding without one has to stop the test.
        ASSERT_NE(call.target.get(), nullptr);
        // The controller's operations, and the windows' own on their windows.
        EXPECT_NE(call.target->componentWithOperation(call.method), nullptr);
        ++calls;
      }
  EXPECT_GE(calls, 13);
}

// ---- the hint: walking the tree ----

struct WalkCase {
  const char* name;
  std::vector<int> saved;
  // The part the camera is put into before the first press. Part names spell out the tree: 90_0_0
  // lies in 90_0, which lies in 90.
  const char* start;
  // May be empty, in which case the very first press has to show the hint.
  std::vector<std::string> walk;  // the part after each press that only moves the camera
  const char* hinted;             // the step whose hint the next press shows
};

class HintWalkTest : public ChapterTest, public ::testing::WithParamInterface<WalkCase> {};

// The camera goes up to the common ancestor and then down, one level per press. From 90_1 to the
// key in 90_0_0 that is 90, then 90_0, then 90_0_0, so three presses move and the fourth puts the
// marker on the key.
TEST_P(HintWalkTest, EachPressMovesOneLevelTowardTheStepThenShowsItsHint) {
  const WalkCase& c = GetParam();
  saveProgress(c.saved);
  load();
  startChapter();
  enterNow(c.start);

  for (const std::string& expected : c.walk) {
    SCOPED_TRACE("toward " + expected);
    pressHint();
    waitForInput();
    EXPECT_EQ(curPart(), expected);
    EXPECT_FALSE(markerShown());
    EXPECT_TRUE(hintShown()) << "a hint that only moves starts no cool-down";
    EXPECT_TRUE(km()->canShowTipByCD);
  }
  // Taken before the press that shows the hint, so it has to equal the number of moves: 3 for the
  // walk from 90_1, and 0 when the step is in the starting part.
  const int walked = clicks_;
  EXPECT_EQ(walked, static_cast<int>(c.walk.size())) << "each press clicks";

  pressHint();
  BaseActionItem* target = item(c.hinted);
  EXPECT_EQ(gm()->curHintAction.get(), target);
  ASSERT_TRUE(markerShown());
  // The marker lives in screen pixels and the step in the scene, so the step's position is
  // projected through the touch camera before the two are compared, with half a pixel of
  // tolerance.
  const eng::Vec3 p = touch()->cam->worldToScreenPoint(target->object()->position(), platform_.screenSize());
  EXPECT_NEAR(markerAt().x, p.x, 0.5f);
  EXPECT_NEAR(markerAt().y, p.y, 0.5f);
  // Here the hint was really given, so the button changes to its cooling look. The moves above had
  // to leave it alone.
  EXPECT_FALSE(hintShown());
  EXPECT_TRUE(coolingShown());
  EXPECT_FALSE(km()->canShowTipByCD);
}

INSTANTIATE_TEST_SUITE_P(
    GameManager, HintWalkTest,
    ::testing::ValuesIn(std::vector<WalkCase>{
        {"DownTwoLevels", {1, 1, 0, 0, 0, 1, 1, 1, 0}, "90", {"90_0", "90_0_0"}, "Hall/Desk/Drawer/Key"},
        {"FromASiblingBranchUpFirst", {1, 1, 0, 1, 0, 1, 1, 1, 1}, "90_1", {"90", "90_0", "90_0_0"},
         "Hall/Desk/Drawer/Key"},
        {"FromDeepInAnotherBranch", {1, 1, 1, 0, 0, 1, 1, 1, 0}, "90_0_1", {"90_0", "90", "90_1"}, "Hall/Shelf/Book"},
        {"TheCurrentPartsOwnStep", {1, 1, 0, 0, 0, 1, 1, 1, 0}, "90_0_0", {}, "Hall/Desk/Drawer/Key"},
    }),
    caseName<WalkCase>);

// ---- the hint: steps inside a tool's close-up ----

struct ToolCase {
  const char* name;
  std::vector<int> saved;
  // Tool ids in the item bar at the start. The stored steps don't imply them: the last two cases
  // mark the lens finished or unfinished while holding nothing.
  std::vector<int> held;
  const char* start;
  bool marker;      // the marker points at tool 1's slot
  const char* end;  // the part the camera is in afterwards
};

class HintToolTest : public ChapterTest, public ::testing::WithParamInterface<ToolCase> {};

// The seal lies in a close-up opened from tool 1, so the room tree alone does not lead to it. A
// held tool gets the marker on its slot and the camera stays. Otherwise the hint heads for the
// unfinished step that gives the tool: from 90_0 one level up to 90, where the lens is. If that
// step is already finished, nothing happens.
TEST_P(HintToolTest, ACloseUpStepPointsAtItsToolOrHeadsForWhereTheToolIs) {
  const ToolCase& c = GetParam();
  saveProgress(c.saved, c.held);
  load();
  startChapter();
  enterNow(c.start);
  // Steps 0 to 3 are finished in all four cases, so step 4, the seal, must be the current one. The
  // rest of the test relies on that.
  ASSERT_EQ(gm()->curStepItem.get(), gm()->allStepArr[4].get());
  ASSERT_EQ(gm()->curStepItem->needPopByToolId, 1) << "the seal lies in tool 1's close-up";

  pressHint();
  waitForInput();
  EXPECT_EQ(curPart(), c.end);
  EXPECT_EQ(markerShown(), c.marker);
  if (c.marker) {
    // The result is empty when the bar has no slot for tool 1, so it is checked before its
    // coordinates are read.
    const std::optional<eng::Vec2> slot = Inventory::instance()->centerItemById(1);
    ASSERT_TRUE(slot.has_value());
    EXPECT_NEAR(markerAt().x, slot->x, 0.5f);
    EXPECT_NEAR(markerAt().y, slot->y, 0.5f);
  }
  EXPECT_TRUE(hintShown()) << "pointing at a tool starts no cool-down";
  EXPECT_TRUE(km()->canShowTipByCD);
}

INSTANTIATE_TEST_SUITE_P(
    GameManager, HintToolTest,
    ::testing::ValuesIn(std::vector<ToolCase>{
        {"HeldToolFromTheDesk", {1, 1, 1, 1, 0, 0, 1, 0, 0}, {1}, "90_0", true, "90_0"},
        {"HeldToolFromTheDrawer", {1, 1, 1, 1, 0, 0, 1, 0, 0}, {1}, "90_0_0", true, "90_0_0"},
        // Not held: toward the lens that gives it (in the hall), never a marker on nothing.
        {"NotHeldHeadsForTheStepThatGivesIt", {1, 1, 1, 1, 0, 0, 0, 0, 0}, {}, "90_0", false, "90"},
        {"NotHeldAndNotGivenDoesNothing", {1, 1, 1, 1, 0, 0, 1, 0, 0}, {}, "90_0", false, "90_0"},
    }),
    caseName<ToolCase>);

// ---- the hint: puzzles ----

struct PassCase {
  const char* name;
  const char* button;    // in the pass window
  bool solvedMeanwhile;  // the puzzle is solved while the window is open
  // Whether the puzzle counts as finished after the button, whichever way it got there.
  bool finished;
  // How many times showTip may have run by the end. It is 0 for a puzzle that was solved while the
  // window was open.
  int tips;
  bool cooling;
};

class PassGameTest : public ChapterTest, public ::testing::WithParamInterface<PassCase> {};

// The first press only makes the offer. Cancel leaves everything as it was. Ok calls showTip,
// which finishes this puzzle and starts the cool-down. If the puzzle was finished in the meantime,
// Ok must neither show the solution nor cost a cool-down.
TEST_P(PassGameTest, APuzzleOffersToBePassedAndOnlyOkShowsItsSolution) {
  const PassCase& c = GetParam();
  registerTestSteps();
  HintPuzzle::tips = 0;
  nlohmann::json doc = readScene(kWorkshop);
  replaceWith(doc, "Hall/Desk/Bell", "HintPuzzle");
  // The bell, now a puzzle, is step 1 and the first unfinished one, so it becomes the target of
  // the hint.
  saveProgress({1, 0, 0, 0, 0, 1, 1, 1, 0});
  load(writeScene(doc));
  startChapter();
  enterNow("90_0");
  BaseActionItem* puzzle = item("Hall/Desk/Bell");
  // Makes sure that ready() has run on the replaced component; an ordinary step would get a marker
  // and no offer.
  ASSERT_TRUE(puzzle->gameType);

  pressHint();
  ASSERT_NE(gm()->passGame.get(), nullptr);
  EXPECT_TRUE(gm()->passGame->activeSelf());
  EXPECT_TRUE(gm()->hideImg->activeSelf());
  EXPECT_FALSE(gm()->allCanClick);
  EXPECT_EQ(gm()->curHintAction.get(), puzzle);
  EXPECT_EQ(HintPuzzle::tips, 0) << "nothing is shown before the player accepts";
  EXPECT_TRUE(hintShown()) << "the offer alone starts no cool-down";

  // Finishes the puzzle behind the open window, after the hint has already chosen it as its
  // target.
  if (c.solvedMeanwhile) puzzle->finishStep();
  tapUi(std::string("UI/PopUICont/PassGameWin/") + c.button);

  EXPECT_FALSE(gm()->passGame->activeSelf());
  EXPECT_FALSE(gm()->hideImg->activeSelf());
  EXPECT_TRUE(gm()->allCanClick);
  EXPECT_EQ(puzzle->hasFinish, c.finished);
  EXPECT_EQ(HintPuzzle::tips, c.tips);
  // Only the second place differs, which is the puzzle's own step.
  EXPECT_EQ(storedSteps(), c.finished ? "1|1|0|0|0|1|1|1|0" : "1|0|0|0|0|1|1|1|0");
  EXPECT_EQ(coolingShown(), c.cooling);
  EXPECT_EQ(hintShown(), !c.cooling);
  EXPECT_EQ(km()->canShowTipByCD, !c.cooling);
}

INSTANTIATE_TEST_SUITE_P(GameManager, PassGameTest,
                         ::testing::ValuesIn(std::vector<PassCase>{
                             {"Cancel", "CancelBtn", false, false, 0, false},
                             {"Ok", "OkBtn", false, true, 1, true},
                             {"OkForAPuzzleSolvedMeanwhile", "OkBtn", true, true, 0, false},
                         }),
                         caseName<PassCase>);

// ---- the tap marker ----

TEST_F(ChapterTest, TheMarkerIsMadeHiddenByTheDelayedStart) {
  load();
  steps(1);
  // Halfway: 0.15 s is short of the 0.25 s delay, and the second 0.15 s brings the total to about
  // 0.30 s, past it.
  stepSeconds(0.15f);
  EXPECT_EQ(gm()->clickObj.get(), nullptr) << "not before 0.25 s";
  // The delayed call is still pending, so the missing marker is a matter of time and not of a call
  // that was never set up.
  EXPECT_TRUE(gm()->isInvoking("StartGame"));
  stepSeconds(0.15f);
  ASSERT_NE(gm()->clickObj.get(), nullptr);
  EXPECT_EQ(gm()->clickObj->parent(), gm()->clickCont.get());
  EXPECT_FALSE(gm()->clickObj->activeSelf());
}

// Three ways of showing the tap marker are tried with the same removal, then a marker object that
// belongs to the scene.
TEST_F(ChapterTest, TheMarkerGoesWhereItIsToldAndAnyRemovalHidesIt) {
  load();
  startChapter();
  eng::SceneObject* key = find("Hall/Desk/Drawer/Key");
  const eng::Vec3 keyPx = touch()->cam->worldToScreenPoint(key->position(), platform_.screenSize());
  struct Case {
    const char* name;
    std::function<void()> show;
    eng::Vec2 at;
  } cases[] = {
      {"back button", [&] { gm()->tipForBackBtn(); },
       gm()->backBtn->getComponent<eng::UiRect>()->screenRect().center()},
      {"hint label", [&] { gm()->tipForHintBtn(); }, centreOf("UI/HintBtn/TipNum")},
      {"world point", [&] { gm()->tipForClick(key->position()); }, eng::Vec2(keyPx.x, keyPx.y)},
  };
  // Each pass ends with the marker removed, so a marker left over from one case cannot satisfy the
  // next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.show();
    ASSERT_TRUE(markerShown());
    EXPECT_TRUE(gm()->needRemoveTip);
    EXPECT_NEAR(markerAt().x, c.at.x, 0.5f);
    EXPECT_NEAR(markerAt().y, c.at.y, 0.5f);
    gm()->RemoveTips();
    EXPECT_FALSE(markerShown());
    EXPECT_FALSE(gm()->needRemoveTip);
  }

  // A scene marker of an item: hidden and forgotten by the next removal, e.g. a camera move.
  eng::SceneObject* sceneMarker = find("Hall/Switch");
  // Any scene object will do as the marker here, and the removal hides that very object.
  gm()->setTipObj(sceneMarker);
  EXPECT_TRUE(gm()->needRemoveTip);
  // The move itself has to trigger the removal, as RemoveTips is not called here. Clearing
  // tempTipObj then keeps a later removal from touching the object again.
  rig()->gotoRoomOn(0);
  EXPECT_FALSE(sceneMarker->activeSelf());
  EXPECT_EQ(gm()->tempTipObj.get(), nullptr);
}

TEST_F(ChapterTest, TheMarkerLetsTouchesThrough) {
  load();
  startChapter();
  // The marker right on the hint button: the button still gets the tap.
  gm()->tipForHintBtn();
  pressHint();
  // Had the marker swallowed the tap, no hint would have been given and this flag would still be
  // true.
  EXPECT_FALSE(km()->canShowTipByCD) << "the switch's hint was shown";
}

// ---- start and the menu room ----

TEST_F(ChapterTest, DebugModeIsForcedOffAtStart) {
  // The edit below goes to the first component of the Chapter object, so it depends on the
  // controller standing first there.
  nlohmann::json doc = readScene(kWorkshop);
  (*objectAt(doc, "Chapter"))["components"][0]["fields"]["isDebug"] = true;
  load(writeScene(doc));
  // Confirms that the edited value reached the controller; otherwise the false after one frame
  // could simply be the default.
  EXPECT_TRUE(gm()->isDebug);
  steps(1);
  EXPECT_FALSE(gm()->isDebug);
}

struct MenuCase {
  const char* name;
  // Set on the game state before the start. A door waiting to be shown suppresses the promotion.
  bool newDoorWaiting;
  int promotionLines;
};

class MenuRoomTest : public ChapterTest, public ::testing::WithParamInterface<MenuCase> {};

// Builds a menu room out of the workshop by emptying its step list and clearing isGame.
TEST_P(MenuRoomTest, WithoutStepsTheBarIsHiddenAndThePromotionPrepared) {
  const MenuCase& c = GetParam();
  nlohmann::json doc = readScene(kWorkshop);
  // A reference into doc, so the two assignments below change the scene that is written out.
  nlohmann::json& fields = (*objectAt(doc, "Chapter"))["components"][0]["fields"];
  fields["allStepArr"] = nlohmann::json::array();
  fields["isGame"] = false;
  load(writeScene(doc));
  KestData::Instance()->needShowOpenLvl = c.newDoorWaiting;
  startChapter();

  EXPECT_EQ(find("UI/Bar"), nullptr) << "the item bar is hidden";
  EXPECT_EQ(gm()->curStepItem.get(), nullptr);
  // An empty step list is not treated like a finished one, which would log this line.
  EXPECT_EQ(countLines("save step error"), 0);
  EXPECT_EQ(countLines("xxxx::True"), c.promotionLines);
  // The placeholder panel never comes up by itself.
  EXPECT_FALSE(gm()->anyWindowShown());
  EXPECT_TRUE(gm()->allCanClick);
}

INSTANTIATE_TEST_SUITE_P(GameManager, MenuRoomTest,
                         ::testing::ValuesIn(std::vector<MenuCase>{
                             {"Promotion", false, 1},
                             {"ANewDoorFirst", true, 0},
                         }),
                         caseName<MenuCase>);

// Both conditions have to hold for the panel to appear, and it appears 0.1 s after the button.
TEST_F(ChapterTest, ThePromotionPanelNeedsItsDataAndAConnection) {
  load();
  startChapter();
  struct Case {
    const char* name;
    bool ready, connected, shown;
  } cases[] = {{"not ready", false, true, false}, {"offline", true, false, false}, {"both", true, true, true}};
  // The case that shows the panel has to come last, because the panel stays open and the other two
  // expect it to be absent or hidden.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The hook is static and is called later, so the lambda carries its own copy of the flag
    // instead of a reference to the loop's case.
    GameManager::promotionReady = [r = c.ready] { return r; };
    GameManager::promotionConnected = [n = c.connected] { return n; };
    gm()->onMoreGamesBtn();
    stepSeconds(0.05f);
    // The panel may not have been made yet, so the pointer is tested before its state. After 0.05
    // s nothing may show; the 0.1 s that follow bring the total to 0.15 s, past the delay.
    EXPECT_FALSE(gm()->moreGames && gm()->moreGames->activeSelf()) << "not before 0.1 s";
    stepSeconds(0.1f);
    EXPECT_EQ(gm()->moreGames && gm()->moreGames->activeSelf(), c.shown);
    // The line reports readiness alone: the offline case logs True and still shows no panel.
    EXPECT_EQ(countLines(std::string("xxxx::") + (c.ready ? "True" : "False")), 1);
    log_.clear();
  }
}

// ---- scenes and the application ----

nlohmann::json menuScene() {
  // The smallest scene that can be recognised: one object and no controller. Finding MenuRoom, and
  // no GameManager, shows that the menu has replaced the chapter.
  return {{"name", "SelectScene"}, {"objects", nlohmann::json::array({{{"name", "MenuRoom"}}})}};
}

struct SceneCase {
  const char* name;
  const char* op;
  bool gateOpen;
  bool menuExists;
  bool loaded;
};

class SceneChangeTest : public ChapterTest, public ::testing::WithParamInterface<SceneCase> {};

// The menu button respects the gate, while restartGame, used at the ending, goes through even when
// the gate is closed. When the menu scene is missing the chapter must stay up, with one error
// logged.
TEST_P(SceneChangeTest, TheMenuIsLoadedWhenAllowedAndAMissingSceneChangesNothing) {
  const SceneCase& c = GetParam();
  // The loading scene is provided in both branches, so a failure can only come from the missing
  // menu.
  if (c.menuExists) useAssets({{"SelectScene", menuScene()}, {"Load", readScene(kLoadScene)}});
  else useAssets({{"Load", readScene(kLoadScene)}});
  load();
  startChapter();
  if (!c.gateOpen) gm()->setAllCanNotClick();
  log_.clear();

  ASSERT_TRUE(gm()->invokeNow(c.op));
  // The fade covers the screen, then the loading scene brings in the menu.
  stepSeconds(4);

  EXPECT_EQ(find("MenuRoom") != nullptr, c.loaded);
  EXPECT_EQ(gm() == nullptr, c.loaded);
  // MenuButtonWhileBlocked gives false, so no error is expected. EndingWithoutAMenu gives true in
  // spite of the closed gate, and the missing menu then yields exactly one error.
  const bool attempted = c.gateOpen || std::string(c.op) == "restartGame";
  EXPECT_EQ(errors().size(), attempted && !c.menuExists ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(GameManager, SceneChangeTest,
                         ::testing::ValuesIn(std::vector<SceneCase>{
                             {"MenuButton", "onMainMenuClick", true, true, true},
                             {"MenuButtonWhileBlocked", "onMainMenuClick", false, true, false},
                             {"MenuButtonWithoutAMenu", "onMainMenuClick", true, false, false},
                             {"EndingWhileBlocked", "restartGame", false, true, true},
                             {"EndingWithoutAMenu", "restartGame", false, false, false},
                         }),
                         caseName<SceneCase>);

// Runs the replay once without the chapter's scene and once with it. The order inside rePlayCurLvl
// matters: deleting the progress before knowing that the scene can load would lose it for nothing.
TEST_F(ChapterTest, ReplayingForgetsTheProgressOnlyWhenTheChapterCanStartAgain) {
  struct Case {
    const char* name;
    bool sceneExists;
  } cases[] = {{"missing scene", false}, {"scene present", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ends the old world before the next one is built; a plain assignment would construct the new
    // one while the old was still alive.
    world_.reset();
    world_ = std::make_unique<eng::World>(platform_, &store_);
    if (c.sceneExists) useAssets({{"workshop", readScene(kWorkshop)}, {"Load", readScene(kLoadScene)}});
    else useAssets({});
    saveProgress({1, 1, 0, 0, 0, 0, 0, 0, 0});
    load();
    startChapter();
    GameManager* before = gm();
    log_.clear();

    gm()->rePlayCurLvl();

    if (!c.sceneExists) {
      // The same controller is still running, so the refused replay did not begin a scene change.
      EXPECT_EQ(gm(), before);
      EXPECT_EQ(storedSteps(), "1|1|0|0|0|0|0|0|0");
      EXPECT_EQ(errors().size(), 1u);
      continue;
    }
    EXPECT_TRUE(errors().empty());
    // Checked before any time passes: the deletion belongs to the call itself and does not wait
    // for the scene to come back.
    EXPECT_FALSE(store_.has(KestData::stepKey(90))) << "the progress is deleted";
    // Through the fade and the loading scene, the chapter starts again.
    stepSeconds(3);
    ASSERT_NE(gm(), nullptr);
    EXPECT_EQ(world_->sceneName(), "workshop");
    startChapter();
    EXPECT_FALSE(item("Hall/Switch")->hasFinish);
    EXPECT_EQ(gm()->curStepItem.get(), item("Hall/Switch"));
    // The restarted chapter finds no stored steps and writes a fresh list of nine zeros.
    EXPECT_EQ(storedSteps(), "0|0|0|0|0|0|0|0|0");
  }
}

// ---- progress that cannot be saved ----

// A store whose values are read as they are (a read-only save): every write fails.
class ReadOnlyStore final : public eng::SettingsStore {
 public:
  // Not owned; the wrapped store must outlive this one. Reads go to it unchanged, so progress
  // saved earlier stays visible.
  eng::MemoryStore& inner;
  explicit ReadOnlyStore(eng::MemoryStore& s) : inner(s) {}
  std::optional<int> getInt(std::string_view k) const override { return inner.getInt(k); }
  std::optional<std::string> getString(std::string_view k) const override { return inner.getString(k); }
  bool has(std::string_view k) const override { return inner.has(k); }
  bool setInt(std::string_view, int) override { return false; }
  bool setString(std::string_view, std::string_view) override { return false; }
  bool remove(std::string_view) override { return false; }
  bool removeAll() override { return false; }
  // Groups are refused as well, not just single writes.
  bool begin() override { return false; }
  bool commit() override { return false; }
  void rollback() override {}
  // Answers without a write having been tried, which fits a strip that is there from the start.
  bool canKeepChanges() const override { return false; }
};

// The strip that tells the player, in the current language, that progress cannot be saved.
TEST_F(ChapterTest, ThePlayerIsToldWhenProgressCannotBeSaved) {
  ASSERT_TRUE(world_->localization().load(std::string(VELLAMAR_SOURCE_DIR) + "/assets/allLan/ui.json"));
  ASSERT_TRUE(world_->localization().setLanguage("German"));
  const std::string* text = world_->localization().text(GameManager::kSaveNoticeKey);
  ASSERT_NE(text, nullptr) << "the interface table has the text";
  // A copy, because the language is switched several times below and the expected text must not
  // change with it.
  const std::string german = *text;
  for (std::string_view lan : eng::Localization::kLanguages) {
    world_->localization().setLanguage(lan);
    const std::string* t = world_->localization().text(GameManager::kSaveNoticeKey);
    EXPECT_TRUE(t && !t->empty()) << lan;
  }
  // The loop leaves the last language of the list set, so German is chosen again before the strip
  // is compared.
  world_->localization().setLanguage("German");
  // Missing object, missing text component and hidden strip all come out as "(none)", so one
  // comparison covers the three. A non-null t implies a non-null o, which makes the activity check
  // valid.
  auto noticeText = [this]() -> std::string {
    eng::SceneObject* o = find("SaveNotice/Strip/Text");
    eng::UiText* t = o ? o->getComponent<eng::UiText>() : nullptr;
    return t && o->activeInHierarchy() ? t->text : std::string("(none)");
  };

  // A save that can be kept: no strip, until a write fails (a full disk).
  saveProgress({1, 0, 0, 0, 0, 0, 0, 0, 0});
  load();
  startChapter();
  EXPECT_EQ(noticeText(), "(none)");
  store_.failWrites(true);
  item("Hall/Desk/Bell")->finishStep();
  EXPECT_EQ(noticeText(), german);
  eng::Canvas* canvas = find("SaveNotice")->getComponent<eng::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_GT(canvas->sortingOrder, 100) << "over the chapter's interface";
  // A second failing save, to see that the strip already there is reused.
  item("Hall/Shelf/Book")->setReady();
  item("Hall/Shelf/Book")->finishStep();
  EXPECT_EQ(std::count_if(world_->roots().begin(), world_->roots().end(),
                          [](const auto& r) { return r->name() == "SaveNotice"; }),
            1)
      << "one strip";
  // The same memory store is wrapped below and used again at the end, so it is put back to normal
  // first.
  store_.failWrites(false);

  // A read-only save: the strip from the start, over the saved progress.
  ReadOnlyStore readOnly(store_);
  // The save layer and the world each hold a store pointer, so both are switched to the read-only
  // one.
  SaveLocalData::setStore(&readOnly);
  world_ = std::make_unique<eng::World>(platform_, &readOnly);
  // The table and the language belong to the world and have to be set again for the new one.
  world_->localization().load(std::string(VELLAMAR_SOURCE_DIR) + "/assets/allLan/ui.json");
  world_->localization().setLanguage("German");
  load();
  startChapter();
  EXPECT_EQ(noticeText(), german);
  // The stored text still has the 1 for Switch, since the failed writes above left it untouched.
  EXPECT_TRUE(item("Hall/Switch")->hasFinish) << "the saved progress is shown";
  // readOnly is a local object, so the world using it ends here and the save layer gets the
  // fixture's store back before it goes out of scope.
  world_.reset();
  SaveLocalData::setStore(&store_);
}

TEST_F(ChapterTest, QuitAndRatingGoToThePlatform) {
  load();
  startChapter();
  ASSERT_TRUE(gm()->invokeNow("onRateOk"));
  EXPECT_EQ(countLines("test crash!!"), 1);
  ASSERT_FALSE(platform_.openedUrls().empty());
  EXPECT_EQ(platform_.openedUrls().back().rfind("market://details?id=", 0), 0u);
  // Asked before the quit operation, so the true below can be put down to doCloseAPP.
  EXPECT_FALSE(platform_.quitRequested());
  ASSERT_TRUE(gm()->invokeNow("doCloseAPP"));
  EXPECT_TRUE(platform_.quitRequested());
}

}  // namespace
