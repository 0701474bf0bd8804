// The one-axis handle with overshoot, on the hall's switch: completion at a limit with one hit
// sound, the spring-back times and loop-sound counts, the overshoot, and the restore.
#include <gtest/gtest.h>

#include <cmath>

#include "game/components/kest_room_slide_rotate_by_x.h"
#include "tests/game/components/slide_rotate_world.h"

namespace {

using slide_rotate_test::kHit;
using slide_rotate_test::kSlider;
using slide_rotate_test::kSwitch;
using slide_rotate_test::SlideRotateWorld;

const eng::Vec3 kAxis(0, -1, 0);

class SlideRotateByXTest : public SlideRotateWorld {
 protected:
  KestRoomSlideRotateByX* h() const { return comp<KestRoomSlideRotateByX>(); }
};

TEST_F(SlideRotateByXTest, ADragPastTheFarLimitStopsThereWithOneHitAndCompletes) {
  ASSERT_NO_FATAL_FAILURE(loadInHall("KestRoomSlideRotateByX", {{"xMinLimit", -90}, {"xMaxLimit", 0}}));
  ASSERT_TRUE(loopRegistered(kSlider)) << "turning the hall on registers the drag loop";
  pressOn(kSwitch);
  moveBy(eng::Vec2(-60, 0), 6);
  EXPECT_FLOAT_EQ(h()->disx, -60);
  EXPECT_TRUE(loopPlaying());
  EXPECT_EQ(played(kHit), 0);
  moveBy(eng::Vec2(-60, 0), 6);  // -120 in all
  EXPECT_FLOAT_EQ(h()->disx, -90);
  EXPECT_FLOAT_EQ(h()->trueDis, -90) << "a finished handle follows the finger no further";
  EXPECT_EQ(played(kHit), 1);
  EXPECT_TRUE(h()->hasFinish);
  EXPECT_TRUE(stepSaved(0));
  EXPECT_FALSE(loopRegistered(kSlider)) << "the loop is released with the step";
  EXPECT_TRUE(turnedBy(handle(), kAxis, -90));
  release();
  steps(60);
  EXPECT_TRUE(turnedBy(handle(), kAxis, -90)) << "a finished handle does not spring back";
  EXPECT_EQ(played(kHit), 1);
}

// Released short of completion (autoFinish off): back to rest at 60 degrees per second, the
// loop kept one frame per degree when the return is longer than 10 (rounded, halves to
// even), and the hit sound at rest.
struct ReturnCase {
  float releasedAt;
  int frames;     // of the return: |angle| / 60 s at 60 Hz
  int loopAsked;  // by the release: round(|angle|) if above 10, else nothing
};

TEST_F(SlideRotateByXTest, AReleasedHandleSpringsBackInAngleOverSixtySeconds) {
  const ReturnCase cases[] = {
      {-45, 45, 45},
      {-8, 8, 0},
      {-10.5f, 11, 0},  // round(10.5) = 10: not above 10
      {-11.5f, 12, 12},  // round(11.5) = 12
      {-90, 90, 90},    // at the limit, but autoFinish is off
  };
  for (const ReturnCase& c : cases) {
    SCOPED_TRACE(c.releasedAt);
    ASSERT_NO_FATAL_FAILURE(
        loadInHall("KestRoomSlideRotateByX", {{"xMinLimit", -90}, {"xMaxLimit", 0}, {"autoFinish", false}}));
    pressOn(kSwitch);
    moveBy(eng::Vec2(c.releasedAt, 0), 5);
    const int dragLoop = loopAskedThisFrame();
    release();
    if (c.loopAsked > 0)
      EXPECT_EQ(loopAskedThisFrame(), c.loopAsked);
    else
      EXPECT_EQ(loopAskedThisFrame(), dragLoop - 1) << "the release asks for no loop";
    EXPECT_EQ(h()->curSndTimes, c.loopAsked);
    EXPECT_FALSE(h()->canDown);
    EXPECT_EQ(played(kHit), c.releasedAt == -90 ? 1 : 0);
    const int hitsBefore = played(kHit);
    const int frames = framesUntil([&] { return played(kHit) > hitsBefore; });
    EXPECT_NEAR(frames + 1, c.frames, 1) << "frames of the return, the release frame included";
    EXPECT_FLOAT_EQ(h()->disx, 0);
    EXPECT_TRUE(h()->canDown);
    EXPECT_EQ(h()->curSndTimes, 0);
    EXPECT_FALSE(h()->hasFinish);
    EXPECT_TRUE(turnedBy(handle(), kAxis, 0));
  }
}

TEST_F(SlideRotateByXTest, NoFingerIsTakenWhileItSpringsBack) {
  ASSERT_NO_FATAL_FAILURE(
      loadInHall("KestRoomSlideRotateByX", {{"xMinLimit", -90}, {"xMaxLimit", 0}, {"autoFinish", false}}));
  dragOn(kSwitch, -60, 6);
  pressOn(kSwitch);
  EXPECT_FALSE(touch()->hasCapture());
  moveBy(eng::Vec2(-30, 0), 3);
  release();
  framesUntil([&] { return h()->canDown; });
  EXPECT_TRUE(turnedBy(handle(), kAxis, 0)) << "the refused finger turned nothing";
}

TEST_F(SlideRotateByXTest, PushedPastALimitTheFingerMustComeBackByTheExcessFirst) {
  ASSERT_NO_FATAL_FAILURE(
      loadInHall("KestRoomSlideRotateByX", {{"xMinLimit", -90}, {"xMaxLimit", 0}, {"autoFinish", false}}));
  pressOn(kSwitch);
  moveBy(eng::Vec2(-120, 0), 12);  // 30 past the limit
  ASSERT_FLOAT_EQ(h()->disx, -90);
  EXPECT_EQ(played(kHit), 1);
  moveBy(eng::Vec2(20, 0), 4);
  EXPECT_FLOAT_EQ(h()->disx, -90) << "still inside the excess";
  EXPECT_TRUE(turnedBy(handle(), kAxis, -90));
  moveBy(eng::Vec2(10, 0), 2);
  EXPECT_FLOAT_EQ(h()->disx, -90) << "exactly back at the limit";
  moveBy(eng::Vec2(15, 0), 3);
  EXPECT_FLOAT_EQ(h()->disx, -75);
  EXPECT_TRUE(turnedBy(handle(), kAxis, -75));
  EXPECT_EQ(played(kHit), 1) << "no second hit for the pushing past";
  release();
}

// The restore turns to the far limit at once: xMaxLimit when xMinLimit is 0, else xMinLimit.
struct RestoreCase {
  float minLimit, maxLimit, restored;
};

TEST_F(SlideRotateByXTest, ARestoredStepIsTurnedToItsFarLimit) {
  const RestoreCase cases[] = {{-90, 0, -90}, {0, 60, 60}, {-30, 45, -30}};
  for (const RestoreCase& c : cases) {
    SCOPED_TRACE(c.restored);
    restoring({1, 0, 0, 0, 0, 0, 0, 0, 0});
    log_.clear();
    ASSERT_NO_FATAL_FAILURE(loadInHall("KestRoomSlideRotateByX", {{"xMinLimit", c.minLimit}, {"xMaxLimit", c.maxLimit}}));
    EXPECT_TRUE(h()->hasFinish);
    EXPECT_TRUE(turnedBy(handle(), kAxis, c.restored, eng::Quat(1, 0, 0, 0)));
    EXPECT_EQ(countLines("Switch::doSaveFinish"), 1);
    EXPECT_EQ(log_.count("Need override doSaveFinish"), 0);
    EXPECT_EQ(sceneHitAt(screenPointOf(kSwitch)), nullptr) << "a restored handle is no touch target";
  }
}

TEST_F(SlideRotateByXTest, ItsHintIsTheTapMarkerOnIt) {
  ASSERT_NO_FATAL_FAILURE(loadInHall("KestRoomSlideRotateByX", {{"xMinLimit", -90}, {"xMaxLimit", 0}}));
  h()->showTip();
  ASSERT_TRUE(markerShown());
  EXPECT_LT(glm::length(markerAt() - screenPointOf(kSwitch)), 2.0f);
}

}  // namespace
