// The segmented lever on the hall's switch: the snap to the nearest 30-degree segment
// (halves to even) with its time and loop sound, completion on segment -3, the limits, the
// hint arrows and the restore.
#include <gtest/gtest.h>

#include "game/components/drag_long.h"
#include "tests/game/components/slide_rotate_world.h"

namespace {

using slide_rotate_test::kHit;
using slide_rotate_test::kSwitch;
using slide_rotate_test::SlideRotateWorld;

const eng::Vec3 kAxis(0, -1, 0);

// Two hint arrows under the lever, shown in the scene until the lever hides them.
nlohmann::json arrows() {
  return nlohmann::json::array({{{"name", "ToLeft"}, {"transform", {{"position", {-1, 0, 0}}}}},
                                {{"name", "ToRight"}, {"transform", {{"position", {1, 0, 0}}}}}});
}

class DragLongTest : public SlideRotateWorld {
 protected:
  void loadLever() {
    loadInHall("DragLong",
               {{"xMinLimit", -120}, {"xMaxLimit", 30}, {"toLeft", "./ToLeft"}, {"toRight", "./ToRight"}},
               arrows());
  }
  DragLong* lever() const { return comp<DragLong>(); }
  eng::SceneObject* arrow(const char* name) const { return handle()->findChild(name); }
};

struct SnapCase {
  float releasedAt;
  int curStep;    // round(angle / 30), halves to even
  int frames;     // of the snap: |e| / 60 s at 60 Hz, the release frame included
  int loopAsked;  // round(|e|) when above 10, else 0
  bool finished;
};

TEST_F(DragLongTest, ReleasedItSnapsToTheNearestSegmentAndCompletesOnMinusThree) {
  const SnapCase cases[] = {
      {-75, -2, 15, 15, false},  // round(-2.5) = -2: up to -60
      {-80, -3, 10, 0, true},    // round(-2.67) = -3: down to -90, e = -10 is not above 10
      {-45, -2, 15, 15, false},  // round(-1.5) = -2: down to -60
      {15, 0, 15, 15, false},    // round(0.5) = 0: back to rest
      {-105, -4, 15, 15, false},  // round(-3.5) = -4: past the finishing segment
      {-90, -3, 1, 0, true},     // exactly on it: a snap of no length
  };
  for (const SnapCase& c : cases) {
    SCOPED_TRACE(c.releasedAt);
    ASSERT_NO_FATAL_FAILURE(loadLever());
    pressOn(kSwitch);
    moveBy(eng::Vec2(c.releasedAt, 0), 5);
    ASSERT_FLOAT_EQ(lever()->disx, c.releasedAt);
    release();
    EXPECT_EQ(lever()->curStep, c.curStep);
    EXPECT_EQ(lever()->curSndTimes, c.loopAsked);
    if (c.loopAsked > 0) {
      EXPECT_EQ(loopAskedThisFrame(), c.loopAsked);
    }
    EXPECT_FALSE(lever()->canDown);
    const int frames = framesUntil([&] { return lever()->canDown || lever()->hasFinish; });
    EXPECT_NEAR(frames + 1, c.frames, 1);
    EXPECT_FLOAT_EQ(lever()->disx, 30.0f * float(c.curStep));
    EXPECT_TRUE(turnedBy(handle(), kAxis, 30.0f * float(c.curStep)));
    EXPECT_EQ(lever()->hasFinish, c.finished);
    EXPECT_EQ(stepSaved(0), c.finished);
    EXPECT_EQ(lever()->canDown, !c.finished);
    EXPECT_EQ(played(kHit), 0) << "no limit was reached";
  }
}

TEST_F(DragLongTest, ThreeSegmentsDownInSeveralPullsAlsoComplete) {
  ASSERT_NO_FATAL_FAILURE(loadLever());
  for (int pull = 1; pull <= 3; ++pull) {
    SCOPED_TRACE(pull);
    dragOn(kSwitch, -30, 3);
    framesUntil([&] { return lever()->canDown || lever()->hasFinish; });
    EXPECT_EQ(lever()->curStep, -pull);
  }
  EXPECT_TRUE(lever()->hasFinish);
  EXPECT_TRUE(turnedBy(handle(), kAxis, -90));
}

TEST_F(DragLongTest, AtALimitItOnlyHitsAndThenSnaps) {
  ASSERT_NO_FATAL_FAILURE(loadLever());
  pressOn(kSwitch);
  moveBy(eng::Vec2(-150, 0), 10);  // 30 past -120
  EXPECT_FLOAT_EQ(lever()->disx, -120);
  EXPECT_EQ(played(kHit), 1);
  EXPECT_FALSE(lever()->hasFinish) << "a limit completes nothing";
  moveBy(eng::Vec2(20, 0), 2);
  EXPECT_FLOAT_EQ(lever()->disx, -120) << "the overshoot comes back first";
  release();
  framesUntil([&] { return lever()->canDown; });
  EXPECT_EQ(lever()->curStep, -4);
  EXPECT_FALSE(lever()->hasFinish);
}

struct ArrowCase {
  int curStep;
  bool right;
};

TEST_F(DragLongTest, TheHintShowsTheRightArrowOnlyBelowSegmentMinusTwoAndATouchHidesIt) {
  ASSERT_NO_FATAL_FAILURE(loadLever());
  EXPECT_FALSE(arrow("ToLeft")->activeSelf()) << "hidden when the lever gets ready";
  EXPECT_FALSE(arrow("ToRight")->activeSelf());
  const ArrowCase cases[] = {{0, false}, {-2, false}, {-3, true}, {-4, true}};
  for (const ArrowCase& c : cases) {
    SCOPED_TRACE(c.curStep);
    lever()->curStep = c.curStep;
    lever()->showTip();
    EXPECT_EQ(arrow("ToRight")->activeSelf(), c.right);
    EXPECT_EQ(arrow("ToLeft")->activeSelf(), !c.right);
    EXPECT_EQ(gm()->tempTipObj.get(), arrow(c.right ? "ToRight" : "ToLeft"));
    lever()->curStep = 0;
    pressOn(kSwitch);
    release();
    EXPECT_FALSE(arrow("ToLeft")->activeSelf());
    EXPECT_FALSE(arrow("ToRight")->activeSelf());
    framesUntil([&] { return lever()->canDown; });
  }
}

TEST_F(DragLongTest, ARestoredStepIsThreeSegmentsDown) {
  restoring({1, 0, 0, 0, 0, 0, 0, 0, 0});
  ASSERT_NO_FATAL_FAILURE(loadInHall("DragLong", {{"xMinLimit", -120}, {"segmentAng", 20}}));
  EXPECT_TRUE(lever()->hasFinish);
  EXPECT_TRUE(turnedBy(handle(), kAxis, -60, eng::Quat(1, 0, 0, 0)));
  EXPECT_EQ(log_.count("Need override doSaveFinish"), 0);
}

}  // namespace
