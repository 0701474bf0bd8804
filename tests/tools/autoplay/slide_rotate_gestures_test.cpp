// The autoplay gestures of the slide-rotate handles, the screw and the tool-driven wheel,
// each played through the real finger path on the workshop: the trace completes the step.
// Components that cannot complete their step by a gesture get none.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/components/drag_long.h"
#include "game/components/rot_wheel0.h"
#include "tests/game/components/slide_rotate_world.h"
#include "tools/autoplay/slide_rotate_gestures.h"

namespace {

using slide_rotate_test::kBell;
using slide_rotate_test::kSwitch;
using slide_rotate_test::SlideRotateWorld;

// Loads one component at a time onto a switch or bell object, asks a generator for a finger trace
// from that object's context, and checks the result. Where a gesture is expected, the trace is
// played and frames run until the item reports hasFinish; where none is expected, only the
// emptiness of the trace is checked and nothing is played. The world must be loaded before
// contextFor or comp is called, since the generators work from the loaded item and its present
// state.
class SlideRotateGesturesTest : public SlideRotateWorld {
 protected:
  // Plays the trace the generator makes for the item at `path`, then gives the item up to
  // `settleFrames` to finish; whether it did.
  bool gestureCompletes(const autoplay::GestureGenerator& g, const std::string& path, int settleFrames = 120) {
    const autoplay::FingerTrace t = g(contextFor(path));
    // An ASSERT cannot be used in a function that returns bool, so an empty trace is recorded as a
    // failure and the run goes on; the return value still comes from hasFinish alone.
    EXPECT_FALSE(t.empty()) << "no gesture for " << path;
    play(t);
    BaseActionItem* it = item(path);
    // Frames run only if the trace has not already finished the item, and stop at the flag or
    // after settleFrames.
    if (!it->hasFinish) framesUntil([&] { return it->hasFinish; }, settleFrames);
    return it->hasFinish;
  }
};

struct HandleCase {
  const char* what;
  const char* component;
  // Set on the component at load; an empty object sets none.
  nlohmann::json fields;
  autoplay::GestureGenerator generator;
};

TEST_F(SlideRotateGesturesTest, EachHandleIsPushedToALimitThatCompletesIt) {
  // The multiplier rows vary how far and which way the finger must go: at half a degree per pixel
  // a limit of 45 needs 90 pixels, and a multiplier of -1 reverses the drag that reaches -30.
  const HandleCase cases[] = {
      {"a lever to its low limit", "KestRoomSlideRotate", {{"xLimit", true}, {"xMinLimit", -60}},
       autoplay::pushSlideRotateToLimit},
      {"a lever to the nearer of two limits", "KestRoomSlideRotate",
       {{"xLimit", true}, {"xMinLimit", -80}, {"xMaxLimit", 20}}, autoplay::pushSlideRotateToLimit},
      {"a slide turned by vertical drags", "KestRoomSlideRotate",
       {{"AxisX", {0, 0, 0}}, {"yLimit", true}, {"yMaxLimit", 40}, {"Multiplier", 0.5}},
       autoplay::pushSlideRotateToLimit},
      {"a one-axis handle down to -90", "KestRoomSlideRotateByX", {{"xMinLimit", -90}},
       autoplay::pushSlideRotateByXToLimit},
      {"a one-axis handle up, half a degree per pixel", "KestRoomSlideRotateByX",
       {{"xMaxLimit", 45}, {"Multiplier", 0.5}}, autoplay::pushSlideRotateByXToLimit},
      {"a one-axis handle turned the other way by its multiplier", "KestRoomSlideRotateByX",
       {{"xMinLimit", -30}, {"Multiplier", -1}}, autoplay::pushSlideRotateByXToLimit},
      {"a segmented lever three segments down", "DragLong", {{"xMinLimit", -120}}, autoplay::pullDragLongThreeSegments},
      {"a segmented lever stopped at -80", "DragLong", {{"xMinLimit", -80}}, autoplay::pullDragLongThreeSegments},
      {"a screw", "RotUpDown", nlohmann::json::object(), autoplay::turnRotUpDownFree},
      {"a screw that turns slowly", "RotUpDown", {{"Multiplier", 0.5}}, autoplay::turnRotUpDownFree},
  };
  for (const HandleCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row loads its component afresh. A fatal failure here ends the whole test, so the rows
    // after it do not run.
    ASSERT_NO_FATAL_FAILURE(loadInHall(c.component, c.fields));
    EXPECT_TRUE(gestureCompletes(c.generator, kSwitch));
    EXPECT_TRUE(stepSaved(0));
  }
}

TEST_F(SlideRotateGesturesTest, ASegmentedLeverAlreadyDownASegmentIsPulledTheRest) {
  ASSERT_NO_FATAL_FAILURE(loadInHall("DragLong", {{"xMinLimit", -120}}));
  dragOn(kSwitch, -30, 3);
  DragLong* lever = comp<DragLong>();
  // The lever must have canDown set again before the next pull is planned, and the assertion below
  // pins the start at segment -1.
  framesUntil([&] { return lever->canDown; });
  ASSERT_EQ(lever->curStep, -1);
  EXPECT_TRUE(gestureCompletes(autoplay::pullDragLongThreeSegments, kSwitch));
  // The target is counted from the lever's rest, not from where it stands: two more segments from
  // -1 give -3, while three more would aim for -4.
  EXPECT_EQ(lever->curStep, -3);
}

struct NoGestureCase {
  const char* what;
  const char* component;
  nlohmann::json fields;
  autoplay::GestureGenerator generator;
};

TEST_F(SlideRotateGesturesTest, WhatCannotCompleteByAGestureGetsNone) {
  // The segmented lever's limit of -60 pairs with the -80 row of the completing cases: -80 still
  // lets it reach segment -3, -60 does not.
  const NoGestureCase cases[] = {
      {"a lever that turns freely", "KestRoomSlideRotate", nlohmann::json::object(), autoplay::pushSlideRotateToLimit},
      {"a lever that completes nothing at its limit", "KestRoomSlideRotate",
       {{"xLimit", true}, {"xMinLimit", -60}, {"autoFinish", false}}, autoplay::pushSlideRotateToLimit},
      {"a one-axis handle with both limits 0", "KestRoomSlideRotateByX", nlohmann::json::object(),
       autoplay::pushSlideRotateByXToLimit},
      {"a segmented lever that cannot reach segment -3", "DragLong", {{"xMinLimit", -60}},
       autoplay::pullDragLongThreeSegments},
      {"another class", "DownItem", nlohmann::json::object(), autoplay::pullDragLongThreeSegments},
      {"a mover, which completes by itself", "AutoMove", {{"times", 5}}, autoplay::waitForAutoMove},
  };
  for (const NoGestureCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(loadInHall(c.component, c.fields));
    EXPECT_TRUE(c.generator(contextFor(kSwitch)).empty());
  }
}

TEST_F(SlideRotateGesturesTest, TheWheelGetsItsToolDroppedOnIt) {
  ASSERT_NO_FATAL_FAILURE(loadWith(kBell, "RotWheel0", {{"itemId", 0}}, {{"position", {0.5, 0.6, 0}}, {"scale", 0.3}}));
  EXPECT_TRUE(autoplay::dropToolOnRotWheel0(contextFor(kBell)).empty()) << "not while the tool is not held";
  ASSERT_NO_FATAL_FAILURE(take("Hall/Wrench"));
  enterNow("90_0");
  EXPECT_TRUE(gestureCompletes(autoplay::dropToolOnRotWheel0, kBell));
  EXPECT_EQ(heldKey(), "");
  RotWheel0* wheel = comp<RotWheel0>(kBell);
  // Turning through the steps has its own allowance of 600 frames, apart from the 120 given to
  // hasFinish, so the last check sees a wheel that has run all its steps.
  framesUntil([&] { return wheel->step == RotWheel0::kSteps; }, 600);
  EXPECT_EQ(wheel->step, RotWheel0::kSteps);
  EXPECT_TRUE(autoplay::dropToolOnRotWheel0(contextFor(kBell)).empty()) << "nothing more once started";
}

}  // namespace
