// The autoplayer's finger traces: the builders sample by sample, their player at any frame
// rate, the generators of the class table for each way a hint can point, the default for
// classes without a line, the table's registrations by type (tap classes with their
// subclasses, what makes a step playable), and the guide target's tool drag.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/component_registry.h"
#include "game/puzzles/tower1_game.h"
#include "game/interaction/base_action_item.h"
#include "game/interaction/down_item.h"
#include "game/interaction/get_item.h"
#include "game/interaction/use_item.h"
#include "game/register_game.h"
#include "tests/support/log_capture.h"
#include "tools/autoplay/finger_trace.h"
#include "tools/autoplay/gesture_generators.h"
#include "tools/autoplay/gesture_table.h"
#include "tools/autoplay/puzzle_solvers.h"

namespace {

using autoplay::FingerFrame;
using autoplay::FingerTrace;
using eng::Vec2;

FingerFrame down(float x, float y, float seconds = autoplay::kSampleSeconds) {
  return FingerFrame::contact(Vec2(x, y), seconds);
}
// Being lifted has no position worth comparing, so this one sample ends the expected traces
// throughout.
const FingerFrame up = FingerFrame::lifted();
// In contact at `deg` degrees counter-clockwise from straight above (cx, cy), r away.
FingerFrame above(float cx, float cy, float r, float deg) {
  // With y growing upward, the minus sign on the sine makes positive angles run to the left:
  // around (50, 50) at radius 10, 0 degrees is (50, 60) and 90 degrees is (40, 50).
  return down(cx - r * std::sin(deg * eng::kDeg2Rad), cy + r * std::cos(deg * eng::kDeg2Rad));
}

std::string show(const FingerTrace& t) {
  std::ostringstream os;
  for (const FingerFrame& f : t) os << f << "; ";
  return os.str();
}

// Equal sample by sample, positions within a thousandth of a pixel, durations within a
// microsecond.
::testing::AssertionResult sameTrace(const FingerTrace& got, const FingerTrace& want) {
  // Sizes are compared first, so the loop below can index both traces; it stops at the first
  // sample that differs. Positions count only for samples in contact.
  bool same = got.size() == want.size();
  for (std::size_t i = 0; same && i < got.size(); ++i)
    same = got[i].down == want[i].down && (!got[i].down || glm::length(got[i].at - want[i].at) < 1e-3f) &&
           std::abs(got[i].seconds - want[i].seconds) < 1e-6f;
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\n  got  " << show(got) << "\n  want " << show(want);
}

// ---- builders ----

struct BuilderCase {
  const char* what;
  FingerTrace got;
  FingerTrace want;
};

TEST(FingerTraces, EachBuilderPressesMovesAndLiftsSampleBySample) {
  const float h = std::sqrt(50.0f);  // 10 at 45 degrees
  // Each leg of a drag is cut on its own into equal steps no longer than asked: 25 px at 10 gives
  // three of 8.33, then the 10 px leg gives one, which is why the corner is a sample of its own. A
  // hold is an extra sample at the end point after the one that arrives there. Circles round the
  // same way: 100 degrees at 45 needs three steps.
  const BuilderCase cases[] = {
      {"tap", autoplay::tapAt(Vec2(100, 200)), {down(100, 200), up}},
      {"double tap: one lifted sample between", autoplay::doubleTapAt(Vec2(5, 6)), {down(5, 6), up, down(5, 6), up}},
      {"drag in steps of at most 10 px, the corner kept",
       autoplay::dragAlong({Vec2(0, 0), Vec2(25, 0), Vec2(25, 10)}, {10, 0}),
       {down(0, 0), down(25.0f / 3, 0), down(50.0f / 3, 0), down(25, 0), down(25, 10), up}},
      {"drag held at the end for seconds", autoplay::dragAlong({Vec2(0, 0), Vec2(0, 20)}, {20, 0.5f}),
       {down(0, 0), down(0, 20), down(0, 20, 0.5f), up}},
      {"a one-point drag is a tap", autoplay::dragAlong({Vec2(3, 4)}), {down(3, 4), up}},
      {"a quarter turn counter-clockwise (y up)", autoplay::circleAround(Vec2(0, 0), Vec2(10, 0), 90, 45),
       {down(10, 0), down(h, h), down(0, 10), up}},
      {"a quarter turn clockwise", autoplay::circleAround(Vec2(0, 0), Vec2(10, 0), -90, 45),
       {down(10, 0), down(h, -h), down(0, -10), up}},
      {"steps never larger than asked: 100 degrees at 45 is three of 33.3",
       autoplay::circleAround(Vec2(50, 50), Vec2(50, 60), 100, 45),
       {down(50, 60), above(50, 50, 10, 100.0f / 3), above(50, 50, 10, 200.0f / 3), above(50, 50, 10, 100), up}},
      {"swipe in equal steps", autoplay::swipe(Vec2(0, 0), Vec2(30, -6), 3),
       {down(0, 0), down(10, -2), down(20, -4), down(30, -6), up}},
      {"then: a pause of lifted seconds between",
       autoplay::then(autoplay::tapAt(Vec2(1, 1)), autoplay::tapAt(Vec2(2, 2)), 0.25f),
       {down(1, 1), up, FingerFrame::lifted(0.25f), down(2, 2), up}},
  };
  for (const BuilderCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(sameTrace(c.got, c.want));
  }
}

TEST(FingerTraces, ImpossibleShapesAreLoggedAndGetDefaults) {
  vtest::LogCapture log;
  EXPECT_TRUE(autoplay::dragAlong({}).empty());
  EXPECT_TRUE(log.hasAt(eng::log::Level::Warning, "an empty path"));

  // A start on the centre circles at the fallback radius, to its right.
  const FingerTrace t = autoplay::circleAround(Vec2(100, 100), Vec2(100, 100), 180, 90);
  // Two steps of 90 degrees counter-clockwise lead from the right of the centre over its top to
  // its left, so the direction is checked along with the radius.
  EXPECT_TRUE(sameTrace(t, {down(100 + autoplay::kFallbackRadius, 100), down(100, 100 + autoplay::kFallbackRadius),
                            down(100 - autoplay::kFallbackRadius, 100), up}));
  EXPECT_TRUE(log.hasAt(eng::log::Level::Warning, "the start lies on the centre"));

  // A step of half a turn or more would be seen the wrong way round: 10 degrees instead.
  EXPECT_EQ(autoplay::circleAround(Vec2(0, 0), Vec2(10, 0), 30, 180).size(), 3u + 2u);
  // A swipe asked for zero steps still makes one move: press, move and lift are the three samples.
  EXPECT_EQ(autoplay::swipe(Vec2(0, 0), Vec2(5, 0), 0).size(), 3u);
}

// A finger that writes down what it is told, frame by frame.
struct RecordingFinger : autoplay::FingerTracePlayer::Finger {
  bool pressed = false;
  Vec2 at{0.0f};
  // The calls in the order they came; repeated positions are recorded too, so a hold shows up as a
  // move.
  std::vector<std::string> said;
  // The position is stored on a press as well as on a move, since the test measures the hold by
  // comparing it with the drop point.
  void press(Vec2 p) override { pressed = true, at = p, said.push_back("press"); }
  void move(Vec2 p) override { at = p, said.push_back("move"); }
  void release() override { pressed = false, said.push_back("release"); }
  bool isPressed() const override { return pressed; }
};

// A tool drop: a drag, held still for a time, released. At any frame time every sample is
// given to the finger, in order, and the hold lasts its seconds (not its frames), so a
// release never comes early; a double tap keeps its lift between the taps.
TEST(FingerTraces, ThePlayerCountsSecondsAtAnyFrameTime) {
  // The frame times run from far shorter than the 0.35 s hold to 0.1 s, where the hold spans only
  // a few frames.
  for (float dt : {1.0f / 60, 0.001f, 0.0035f, 0.05f, 0.1f}) {
    SCOPED_TRACE(dt);
    // The 24 px drag in steps of 12 gives a press, two moves and the hold as a third move. The
    // pause that follows is lifted like the sample before it, so it adds no call, and the double
    // tap brings two pairs of press and release.
    const FingerTrace t = autoplay::then(autoplay::dragAlong({Vec2(0, 0), Vec2(24, 0)}, {12, 0.35f}),
                                         autoplay::doubleTapAt(Vec2(5, 5)));
    autoplay::FingerTracePlayer player;
    RecordingFinger finger;
    player.start(t);
    float heldStill = 0, elapsed = 0;
    int frames = 0;
    while (player.feed(finger, dt)) {
      // The time at the drop point covers two samples, the one that arrives there and the hold,
      // which is why the bounds below add kSampleSeconds to 0.35.
      if (finger.pressed && finger.at == Vec2(24, 0)) heldStill += dt;
      elapsed += dt;
      // Ends the test if feed never reports the end of the trace; even at 0.001 s a frame this
      // leaves 100 seconds of play.
      ASSERT_LT(++frames, 100000);
    }
    EXPECT_EQ(finger.said, (std::vector<std::string>{"press", "move", "move", "move", "release", "press", "release",
                                                     "press", "release"}));
    // The 1e-4 absorbs the rounding of up to hundreds of added frame times.
    EXPECT_GE(heldStill + 1e-4f, 0.35f + autoplay::kSampleSeconds) << "the drop point is held for its seconds";
    // The hold may overrun by two frames, as the arriving sample and the hold can each end only on
    // a frame.
    EXPECT_LE(heldStill, 0.35f + autoplay::kSampleSeconds + 2 * dt);
    EXPECT_GE(elapsed + 1e-4f, autoplay::traceSeconds(t));
    EXPECT_FALSE(finger.pressed);
  }
}

// ---- the class table ----

struct ClassCase {
  const char* what;
  const char* className;
  std::optional<Vec2> marker;
  std::optional<Vec2> tipObject;
  FingerTrace want;
};

TEST(GestureGenerators, EachClassGetsItsGestureWhereTheHintPoints) {
  autoplay::GestureGenerators::resetToTable();
  // Three different points, so the trace itself tells which of them the generator chose.
  const Vec2 m(100, 200), tip(50, 60), item(300, 400);
  // The order of choice is marker, then hint object, then the item's own point. The last applies
  // to a tap item only: with neither of the first two, DownItem is tapped at (300, 400) while a
  // class without a line gets an empty trace. The tool classes get an empty trace here because the
  // context carries no item.
  const ClassCase cases[] = {
      {"a tap item: on the marker", "DownItem", m, std::nullopt, {down(100, 200), up}},
      {"a tap item: on its hint object", "DownItem", std::nullopt, tip, {down(50, 60), up}},
      {"a tap item the hint does not point at: on itself", "DownItem", std::nullopt, std::nullopt,
       {down(300, 400), up}},
      {"a double-tap spot", "DDownItem", m, std::nullopt, {down(100, 200), up, down(100, 200), up}},
      {"a class without a line: a tap on the marker", "SomeNewPuzzle", m, std::nullopt, {down(100, 200), up}},
      {"a class without a line and no marker: nothing", "SomeNewPuzzle", std::nullopt, std::nullopt, {}},
      {"the hint takes a tool itself", "GetItem", std::nullopt, std::nullopt, {}},
      {"the hint flies a held tool itself", "UseItem", std::nullopt, std::nullopt, {}},
  };
  for (const ClassCase& c : cases) {
    SCOPED_TRACE(c.what);
    autoplay::GestureContext ctx;
    ctx.className = c.className;
    ctx.marker = c.marker;
    ctx.tipObject = c.tipObject;
    ctx.itemPoint = item;
    EXPECT_TRUE(sameTrace(autoplay::GestureGenerators::forContext(ctx), c.want));
  }
}

TEST(GestureGenerators, ANewClassNeedsOneLineAndClassesWithoutOneAreLoggedOnce) {
  autoplay::GestureGenerators::resetToTable();
  vtest::LogCapture log;
  const eng::log::Level level = eng::log::minLevel();
  // The message about a missing gesture is looked for at Info, so the level is lowered for this
  // test and put back at its end.
  eng::log::setMinLevel(eng::log::Level::Info);
  autoplay::GestureContext ctx;
  ctx.className = "TestCrank";
  ctx.marker = Vec2(200, 100);
  ctx.itemPoint = Vec2(200, 100);
  // The same lookup is made twice to show that the second one stays silent. No other test here
  // looks up TestCrank, so its one message is still to come.
  autoplay::GestureGenerators::forContext(ctx);
  autoplay::GestureGenerators::forContext(ctx);
  EXPECT_EQ(log.count("no gesture for TestCrank"), 1);

  // Circling the item's screen point clockwise, a little right of it.
  autoplay::GestureGenerators::add("TestCrank", [](const autoplay::GestureContext& c) {
    // The marker and the item share the point (200, 100), so the offset of 30 is what gives the
    // circle its radius; without it the start would lie on the centre.
    return autoplay::circleAround(c.itemPoint, c.target() + Vec2(30, 0), -360, 30);
  });
  const FingerTrace t = autoplay::GestureGenerators::forContext(ctx);
  // A full turn in steps of 30 degrees is one press, twelve moves and a lift. Sample 3 is
  // therefore 90 degrees clockwise from (230, 100), straight below the centre at (200, 70).
  ASSERT_EQ(t.size(), 1u + 12u + 1u);
  EXPECT_TRUE(sameTrace({t.front(), t[3], t.back()}, {down(230, 100), down(200, 70), up}));
  EXPECT_NE(autoplay::GestureGenerators::find("TestCrank"), nullptr);

  autoplay::GestureGenerators::resetToTable();
  EXPECT_EQ(autoplay::GestureGenerators::find("TestCrank"), nullptr);
  // The complete list in sorted order, so a class added to or taken from the game's gestures has
  // to be changed here too. GetItem is absent because it is registered as a tap class, not with a
  // gesture.
  EXPECT_EQ(autoplay::GestureGenerators::classNames(),
            (std::vector<std::string>{"AutoMove", "BaseDragRotCircleSeg", "BashouAction027", "BashouAction10",
                                      "DDownItem", "DeerDragRotCircleSeg", "DownItem", "DragLong",
                                      "FatiaoAction00", "KestRoomChouTi", "KestRoomDragPath",
                                      "KestRoomDragPathBaShou", "KestRoomSlideRotate", "KestRoomSlideRotateByX",
                                      "KestRoomSwipeDir", "KeyRotAction14", "RotTempTop024", "RotUpDown",
                                      "RotWheel0", "UseItemForTip", "ZhuanCengGame"}));
  eng::log::setMinLevel(level);
}

// ---- registrations by type ----

// Every class the table has a line for is a component type the scenes can name, under the
// very name the table keys it by.
TEST(GestureTable, EveryClassOfTheGamesTableIsARegisteredComponentType) {
  // The registry has to be filled first, or no name of the table would be found in it.
  registerGameTypes();
  autoplay::GestureTable::resetGame();
  const autoplay::GestureTable& t = autoplay::GestureTable::game();
  std::vector<std::string> all = t.gestureClasses();
  for (const auto& n : t.solverClasses()) all.push_back(n);
  for (const auto& n : t.tapClasses()) all.push_back(n);
  // Without gestures the loop below would have little to check and could pass on an empty list.
  ASSERT_FALSE(t.gestureClasses().empty());
  for (const std::string& name : all) EXPECT_TRUE(eng::ComponentRegistry::has(name)) << name;
  EXPECT_EQ(autoplay::PuzzleSolvers::classNames(),
            (std::vector<std::string>{"BaGuaGame", "DengzhuGame", "DragLineConnGame", "SwipeLineGame", "Tower1Game",
                                      "Tower2Game", "Tower3Game", "Tower4Game"}));
  EXPECT_EQ(t.tapClasses(), (std::vector<std::string>{"DownItem", "GetItem"}));
}

// A chapter's own kind of tap item and of tool.
class ShutterItem : public DownItem {
  // Nothing is overridden: the class differs from DownItem in its type alone, so the table can
  // know it only through its base.
  VEL_TYPE(ShutterItem)
};
class ShellTool : public GetItem {
  VEL_TYPE(ShellTool)
};

struct WayCase {
  const char* what;
  // Points to an object local to the test and owns nothing; two rows may share one item.
  BaseActionItem* item;
  bool gameType;
  // The exact text wayToPlay returns; an empty one also means that the step is not playable.
  const char* way;  // "": none
};

TEST(GestureTable, EachStepIsPlayedByItsGestureATapItsToolOrItsSolver) {
  autoplay::GestureTable::resetGame();
  DownItem spot;
  ShutterItem shutter;
  ShellTool shell;
  GetItem get;
  UseItem use;
  // The number appears in the expected text, "tool 2 dragged onto it"; with -1, as below, a
  // use-target takes no tool and so has no way to be played.
  use.itemId = 2;
  UseItem noTool;
  noTool.itemId = -1;
  BaseActionItem bare;
  Tower1Game rings;
  // spot stands in two rows on purpose: as a plain item its DownItem gesture plays it, but once it
  // is marked as a puzzle only a solver counts and the gesture no longer makes it playable.
  const WayCase cases[] = {
      {"a class with a gesture", &spot, false, "the DownItem gesture"},
      {"a tap class", &get, false, "a tap"},
      {"a class derived from a tap class with a gesture", &shutter, false, "a tap (as a DownItem)"},
      {"a class derived from a tap class", &shell, false, "a tap (as a GetItem)"},
      {"a use-target", &use, false, "tool 2 dragged onto it"},
      {"a use-target that takes no tool", &noTool, false, ""},
      {"a class of no kind the table knows", &bare, false, ""},
      {"a puzzle with a solver", &rings, true, "the Tower1Game solver"},
      {"a puzzle without one, though a gesture", &spot, true, ""},
  };
  for (const WayCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The flag is set anew for each row and cleared after it, so a shared item carries nothing
    // from one row to the next.
    c.item->gameType = c.gameType;
    EXPECT_EQ(autoplay::GestureTable::game().wayToPlay(*c.item), c.way);
    EXPECT_EQ(autoplay::GestureTable::game().playable(*c.item), *c.way != '\0');
    c.item->gameType = false;
  }

  // A subclass of a tap class is tapped where its hint points, without a word in the log.
  vtest::LogCapture log;
  const eng::log::Level level = eng::log::minLevel();
  eng::log::setMinLevel(eng::log::Level::Info);
  autoplay::GestureContext ctx;
  // The live item is what lets the lookup see that ShellTool derives from GetItem. With a class
  // name alone, as in the class table's test, even GetItem itself gets an empty trace.
  ctx.item = &shell;
  ctx.className = shell.typeName();
  ctx.marker = Vec2(10, 20);
  EXPECT_TRUE(sameTrace(autoplay::GestureGenerators::forContext(ctx), {down(10, 20), up}));
  // Zero means something only because the level was lowered to Info above; otherwise the message
  // could be filtered out.
  EXPECT_EQ(log.count("no gesture for"), 0);
  eng::log::setMinLevel(level);
}

TEST(GestureTable, AClassRegisteredTwiceIsLoggedAndTheLaterLineKept) {
  vtest::LogCapture log;
  // A table of the test's own, so the double registrations never reach the one the game uses.
  autoplay::GestureTable t;
  t.gesture<DownItem>(autoplay::tapTarget);
  // The second line differs from the first, a double tap after a tap, so the trace at the end
  // shows which of them was kept.
  t.gesture<DownItem>(autoplay::doubleTapTarget);
  t.solver<Tower1Game>(autoplay::tapTarget);
  t.solver<Tower1Game>(autoplay::tapTarget);
  t.tap<GetItem>();
  t.tap<GetItem>();
  // An empty function is refused with a warning, and the name does not appear among the gesture
  // classes below.
  t.addGesture("EmptyOne", {});
  EXPECT_TRUE(log.hasAt(eng::log::Level::Warning, "DownItem is given a gesture twice"));
  EXPECT_TRUE(log.hasAt(eng::log::Level::Warning, "Tower1Game is given a solver twice"));
  EXPECT_TRUE(log.hasAt(eng::log::Level::Warning, "GetItem is given a tap twice"));
  EXPECT_TRUE(log.hasAt(eng::log::Level::Warning, "an empty gesture for EmptyOne"));
  EXPECT_EQ(t.gestureClasses(), (std::vector<std::string>{"DownItem"}));
  autoplay::GestureContext ctx;
  ctx.itemPoint = Vec2(7, 8);
  // Two taps prove that the later line replaced the earlier one. The context has neither marker
  // nor hint object, so they land on the item's point (7, 8).
  EXPECT_TRUE(sameTrace((*t.gestureOf("DownItem"))(ctx), {down(7, 8), up, down(7, 8), up}));
}

// ---- the guide's use-target ----

// The fields the guide target's generator reads, as the class lists them.
class GuideTarget : public BaseActionItem {
  VEL_TYPE(GuideTarget)

 public:
  int itemId = 2;
  int tipStep = 4;
  // The generator finds its values by these field names and not by a C++ type, which is why this
  // stand-alone class can play the part of UseItemForTip. The base's fields are visited first.
  void fields(eng::FieldVisitor& v) override {
    BaseActionItem::fields(v);
    v.field("itemId", itemId);
    v.field("tipStep", tipStep);
  }
};

struct GuideCase {
  const char* what;
  // Compared with the target's tipStep, 4: the drag is made at that step, while at 10 the trace is
  // empty even with the tool in the bar.
  int guideStep;
  bool toolHeld;
  bool drags;
};

TEST(GestureGenerators, TheGuideTargetGetsItsToolDraggedOnlyWhileTheGuideDemonstratesIt) {
  autoplay::GestureGenerators::resetToTable();
  vtest::LogCapture log;
  GuideTarget target;
  const Vec2 slot(1180, 500), item(600, 300);
  const GuideCase cases[] = {
      {"the guide at the target's step: dragged from the slot", 4, true, true},
      {"the guide done: the hint applies the tool", 10, true, false},
      {"the tool not in the bar: nothing to drag", 4, false, false},
  };
  for (const GuideCase& c : cases) {
    SCOPED_TRACE(c.what);
    autoplay::GestureContext ctx;
    // The item supplies the field values and the class name below picks the generator; the two
    // need not agree in type.
    ctx.item = &target;
    ctx.className = "UseItemForTip";
    ctx.itemPoint = item;
    ctx.guideStep = c.guideStep;
    // Answers for tool 2 only, so a generator asking for another id finds no slot. It captures the
    // row by reference and is used only within this pass of the loop.
    ctx.toolSlot = [&](int id) -> std::optional<Vec2> {
      if (c.toolHeld && id == 2) return slot;
      return std::nullopt;
    };
    const FingerTrace t = autoplay::GestureGenerators::forContext(ctx);
    if (!c.drags) {
      EXPECT_TRUE(t.empty()) << show(t);
      continue;
    }
    // From (1180, 500) to (600, 300) is about 613.5 px, so steps of at most 12 px make 52 moves;
    // with the press, the hold and the lift the trace has 55 samples.
    const int moves = int(std::ceil(glm::length(item - slot) / 12));
    ASSERT_EQ(t.size(), std::size_t(1 + moves + 1 + 1));
    EXPECT_TRUE(sameTrace({t.front()}, {down(1180, 500)}));
    // The loop ends before the last sample, which is lifted and has no position to compare. The
    // hold is included, at distance zero from the sample before it.
    for (std::size_t i = 1; i + 1 < t.size(); ++i)
      ASSERT_LE(glm::length(t[i].at - t[i - 1].at), 12.001f) << "sample " << i;
    // Held still over the target long enough to be a drop (seconds, whatever the frame
    // rate), then released.
    const autoplay::FingerFrame& hold = t[t.size() - 2];
    EXPECT_TRUE(hold.down && hold.at == Vec2(600, 300));
    EXPECT_FLOAT_EQ(hold.seconds, autoplay::kToolDropHoldSeconds);
    EXPECT_FALSE(t.back().down);
  }
  // One capture spans all the rows; this warning belongs to the last, where the guide asks for the
  // drag but the bar has no slot to start it from.
  EXPECT_TRUE(log.hasAt(eng::log::Level::Warning, "tool 2 is in no bar slot"));
}

}  // namespace
