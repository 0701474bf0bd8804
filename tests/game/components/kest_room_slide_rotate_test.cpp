// The two-axis spring-back handle on the hall's switch: only one axis works (the horizontal
// one first), an unlimited axis turns freely and silently, the spring-back at backSpeed with
// its loop sound, and completion at a limit.
#include <gtest/gtest.h>

#include "game/components/kest_room_slide_rotate.h"
#include "tests/game/components/slide_rotate_world.h"

namespace {

using slide_rotate_test::kHit;
using slide_rotate_test::kSlider;
using slide_rotate_test::kSwitch;
using slide_rotate_test::SlideRotateWorld;

// The signs make a tracked angle and the turn agree: a disx of -30 is checked as a turn of -30
// about this axis, and a positive disy as a positive turn about kAxisY.
const eng::Vec3 kAxisX(0, -1, 0);
const eng::Vec3 kAxisY(1, 0, 0);

class SlideRotateTest : public SlideRotateWorld {
 protected:
  KestRoomSlideRotate* h() const { return comp<KestRoomSlideRotate>(); }
};

TEST_F(SlideRotateTest, WithBothAxesSetOnlyTheHorizontalOneTurns) {
  // autoFinish is off so that the drag can be held and released without completing the step. The
  // -30 used below also stays short of the -60 limit, so no clamping hides a wrong angle.
  ASSERT_NO_FATAL_FAILURE(loadInHall("KestRoomSlideRotate", {{"xLimit", true}, {"xMinLimit", -60}, {"yLimit", true},
                                                             {"yMinLimit", -60}, {"autoFinish", false}}));
  EXPECT_TRUE(h()->rotX);
  EXPECT_TRUE(h()->rotY);
  log_.clear();
  pressOn(kSwitch);
  EXPECT_EQ(countLines("True::::True"), 1) << "the press logs rotY::::rotX";
  // The diagonal move carries both components at once: the -40 must be dropped, not added to the
  // turn or stored in disy for later.
  moveBy(eng::Vec2(-30, -40), 5);
  EXPECT_FLOAT_EQ(h()->disx, -30);
  EXPECT_FLOAT_EQ(h()->disy, 0);
  EXPECT_TRUE(turnedBy(handle(), kAxisX, -30));
  EXPECT_TRUE(loopPlaying());
  moveBy(eng::Vec2(0, -40), 5);
  EXPECT_FLOAT_EQ(h()->disy, 0) << "a vertical drag moves nothing while AxisX is set";
  EXPECT_TRUE(turnedBy(handle(), kAxisX, -30));
  release();
}

TEST_F(SlideRotateTest, WithoutAHorizontalAxisTheVerticalOneWorks) {
  // A zero AxisX is what turns rotX off and lets the vertical movement through. The drag of 20
  // stays below the limit of 50, so disy equals the finger's travel.
  ASSERT_NO_FATAL_FAILURE(loadInHall("KestRoomSlideRotate", {{"AxisX", {0, 0, 0}}, {"yLimit", true}, {"yMaxLimit", 50},
                                                             {"autoFinish", false}}));
  EXPECT_FALSE(h()->rotX);
  pressOn(kSwitch);
  moveBy(eng::Vec2(-30, 20), 4);
  EXPECT_FLOAT_EQ(h()->disx, 0);
  EXPECT_FLOAT_EQ(h()->disy, 20);
  EXPECT_TRUE(turnedBy(handle(), kAxisY, 20));
  release();
  // The return is 20 degrees, above the threshold of 10, so the release asks for 20 frames of
  // loop.
  EXPECT_EQ(h()->curSndTimes, 20);
  framesUntil([&] { return h()->canDown; });
  EXPECT_TRUE(turnedBy(handle(), kAxisY, 0));
  EXPECT_EQ(played(kHit), 1);
}

TEST_F(SlideRotateTest, AnUnlimitedAxisTurnsFreelySilentlyAndStaysWhereItIsLeft) {
  // xMinLimit alone does nothing: without xLimit the drag runs past -60 to -200. As disx stays 0,
  // the release finds no angle to return from and canDown stays true.
  ASSERT_NO_FATAL_FAILURE(loadInHall("KestRoomSlideRotate", {{"xMinLimit", -60}}));
  pressOn(kSwitch);
  moveBy(eng::Vec2(-200, 0), 10);
  EXPECT_TRUE(turnedBy(handle(), kAxisX, -200));
  EXPECT_FLOAT_EQ(h()->disx, 0) << "the angle is not tracked";
  EXPECT_FALSE(loopPlaying());
  EXPECT_FALSE(h()->hasFinish);
  release();
  EXPECT_TRUE(h()->canDown);
  steps(120);
  EXPECT_TRUE(turnedBy(handle(), kAxisX, -200)) << "no spring-back";
  EXPECT_EQ(played(kHit), 0);
  EXPECT_FALSE(loopPlaying());
  EXPECT_FALSE(stepSaved(0));
}

// The spring-back takes |angle| / backSpeed seconds; the loop runs one frame per degree of a
// return longer than 10 degrees.
struct BackCase {
  float releasedAt;
  int backSpeed;
  int frames;  // the release frame included, at 60 Hz
  int loopAsked;
};

TEST_F(SlideRotateTest, ReleasedItSpringsBackAtBackSpeed) {
  // Frames are |angle| / backSpeed * 60: 45 / 100 gives 0.45 s or 27 frames, and half the speed
  // doubles that to 54. For 9 / 100 it is 5.4, counted as 6, and 9 degrees is too short a return
  // to ask for the loop.
  const BackCase cases[] = {{-45, 100, 27, 45}, {-45, 50, 54, 45}, {-30, 100, 18, 30}, {-9, 100, 6, 0}};
  for (const BackCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.releasedAt << " at " << c.backSpeed);
    ASSERT_NO_FATAL_FAILURE(loadInHall("KestRoomSlideRotate", {{"xLimit", true}, {"xMinLimit", -90},
                                                               {"backSpeed", c.backSpeed}, {"autoFinish", false}}));
    pressOn(kSwitch);
    moveBy(eng::Vec2(c.releasedAt, 0), 3);
    release();
    EXPECT_EQ(h()->curSndTimes, c.loopAsked);
    if (c.loopAsked > 0) {
      EXPECT_EQ(loopAskedThisFrame(), c.loopAsked);
    }
    EXPECT_FALSE(h()->canDown);
    // The hit sound marks the arrival at rest. The wait relies on each load starting with no hits
    // counted, since one left from the previous case would end it at once.
    const int frames = framesUntil([&] { return played(kHit) > 0; });
    EXPECT_NEAR(frames + 1, c.frames, 1);
    EXPECT_TRUE(h()->canDown);
    EXPECT_FLOAT_EQ(h()->disx, 0);
    EXPECT_TRUE(turnedBy(handle(), kAxisX, 0));
  }
}

TEST_F(SlideRotateTest, ReachingANonZeroLimitCompletesTheStep) {
  ASSERT_NO_FATAL_FAILURE(loadInHall("KestRoomSlideRotate", {{"xLimit", true}, {"xMinLimit", -60}}));
  log_.clear();
  pressOn(kSwitch);
  // Eight moves of -10 each: the sixth reaches -60, and the last two must neither turn the handle
  // further nor complete the step again.
  moveBy(eng::Vec2(-80, 0), 8);
  EXPECT_FLOAT_EQ(h()->disx, -60);
  EXPECT_TRUE(h()->hasFinish);
  EXPECT_TRUE(stepSaved(0));
  EXPECT_EQ(countLines("doFinishStep doFinishStep:Switch"), 1);
  EXPECT_FALSE(loopRegistered(kSlider));
  EXPECT_TRUE(turnedBy(handle(), kAxisX, -60));
  release();
  steps(60);
  EXPECT_TRUE(turnedBy(handle(), kAxisX, -60));
  EXPECT_EQ(played(kHit), 0) << "this handle's limit has no hit sound";
}

TEST_F(SlideRotateTest, BackAtRestIsNotALimitThatCompletes) {
  ASSERT_NO_FATAL_FAILURE(loadInHall("KestRoomSlideRotate", {{"xLimit", true}, {"xMinLimit", -60}}));
  pressOn(kSwitch);
  moveBy(eng::Vec2(-20, 0), 2);
  // From -20 this would end at +20, but the angle is held at 0. Automatic completion is left on
  // here, so only the limit being zero keeps the step open.
  moveBy(eng::Vec2(40, 0), 4);  // onto the 0 limit and past it
  EXPECT_FLOAT_EQ(h()->disx, 0);
  EXPECT_FALSE(h()->hasFinish);
  release();
  EXPECT_TRUE(h()->canDown) << "nothing to spring back from";
}

}  // namespace
