// The damped rotation on the hall's switch: each frame applies 1 - e^(-Dampening dt) of what is
// pending, it settles without overshoot and then sleeps until the next turn; the axes of
// Space; the reset; the time scaling; and no reaction to the finger.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/components/manual_rotate.h"
#include "tests/game/components/slide_rotate_world.h"

namespace {

using slide_rotate_test::kSwitch;
using slide_rotate_test::SlideRotateWorld;

const eng::Vec3 kAxisA(0, -1, 0);

class ManualRotateTest : public SlideRotateWorld {
 protected:
  ManualRotate* m() const { return comp<ManualRotate>(); }
  // The angle between the handle's rest and its rotation now.
  float turned() const { return eng::quatAngle(rest_, handle()->localRotation()); }
};

TEST_F(ManualRotateTest, ItSleepsUntilTurned) {
  ASSERT_NO_FATAL_FAILURE(loadInHall("ManualRotate", nlohmann::json::object()));
  steps(1);  // the first frame after the hall turned it on
  EXPECT_FALSE(m()->enabled()) << "nothing pending: asleep after its first frame";
  log_.clear();
  steps(10);
  EXPECT_EQ(log_.count("Quaternion.Angle::"), 0) << "no per-frame work while asleep";
}

struct DampCase {
  float dampening;
  float firstFrame;  // degrees turned in the first frame of a 90-degree turn
  int sleepsWithin;  // frames
};

TEST_F(ManualRotateTest, ATurnIsAppliedDampedWithoutOvershootAndThenItSleeps) {
  const DampCase cases[] = {
      {10, 90 * (1 - std::exp(-10.0f / 60)), 40},
      {30, 90 * (1 - std::exp(-30.0f / 60)), 20},
      {-1, 90, 2},  // follows exactly
  };
  for (const DampCase& c : cases) {
    SCOPED_TRACE(c.dampening);
    ASSERT_NO_FATAL_FAILURE(loadInHall("ManualRotate", {{"Dampening", c.dampening}}));
    m()->RotateA(90);
    EXPECT_TRUE(m()->enabled());
    EXPECT_TRUE(turnedBy(handle(), kAxisA, 0)) << "nothing turns before the frame";
    steps(1);
    EXPECT_NEAR(turned(), c.firstFrame, 0.05f);
    std::vector<float> angles{turned()};
    int frames = 1;
    while (m()->enabled() && frames < 200) {
      steps(1);
      ++frames;
      angles.push_back(turned());
    }
    EXPECT_LE(frames, c.sleepsWithin);
    EXPECT_FALSE(m()->enabled());
    for (std::size_t i = 1; i < angles.size(); ++i) EXPECT_GE(angles[i], angles[i - 1] - 1e-3f) << "frame " << i;
    EXPECT_LE(turned(), 90.01f) << "never past the target";
    // Asleep once a frame turns by less than 0.16 degrees: what is left then is at most that
    // frame's share of the rest.
    EXPECT_NEAR(turned(), 90, 1.1f);
    EXPECT_TRUE(turnedBy(handle(), kAxisA, turned()));
  }
}

TEST_F(ManualRotateTest, TheNextTurnWakesItAndAddsToWhatIsPending) {
  ASSERT_NO_FATAL_FAILURE(loadInHall("ManualRotate", {{"Dampening", 10}}));
  m()->RotateA(20);
  steps(3);
  m()->RotateA(20);  // while the first is under way
  framesUntil([&] { return !m()->enabled(); }, 200);
  EXPECT_NEAR(turned(), 40, 1.1f);
  const float settled = turned();
  m()->RotateB(0);
  EXPECT_TRUE(m()->enabled());
  steps(2);
  EXPECT_FALSE(m()->enabled()) << "a turn of nothing sleeps again";
  m()->RotateA(-40);
  EXPECT_TRUE(m()->enabled());
  framesUntil([&] { return !m()->enabled(); }, 200);
  EXPECT_LT(turned(), settled);
  EXPECT_NEAR(turned(), 0, 2.2f);
}

struct SpaceCase {
  int space;  // scene value: World 0, Self 1
  eng::Quat want;
};

TEST_F(ManualRotateTest, TurnsAreAboutTheWorldAxesOrItsOwn) {
  const eng::Quat start = eng::eulerToQuat(eng::Vec3(0, 90, 0));
  const eng::Quat aboutX = eng::angleAxis(30, eng::Vec3(1, 0, 0));
  const SpaceCase cases[] = {{0, aboutX * start}, {1, start * aboutX}};
  for (const SpaceCase& c : cases) {
    SCOPED_TRACE(c.space);
    ASSERT_NO_FATAL_FAILURE(loadWith(kSwitch, "ManualRotate",
                                     {{"Space", c.space}, {"AxisA", {1, 0, 0}}, {"Dampening", -1}},
                                     {{"position", {-2, 0, 3}}, {"scale", 0.3}, {"rotation", {0, 90, 0}}}));
    m()->RotateA(30);
    steps(1);
    EXPECT_LT(eng::quatAngle(handle()->localRotation(), c.want), 0.05f);
  }
}

TEST_F(ManualRotateTest, TheResetTurnsBackToTheDefaultRotationDamped) {
  ASSERT_NO_FATAL_FAILURE(loadInHall("ManualRotate", {{"DefaultRotation", {0, 45, 0}}, {"Dampening", 10}}));
  const eng::Quat target = eng::eulerToQuat(eng::Vec3(0, 45, 0));
  m()->ResetRotation();
  EXPECT_TRUE(turnedBy(handle(), kAxisA, 0)) << "the jump is not made at once";
  steps(1);
  EXPECT_NEAR(eng::quatAngle(handle()->localRotation(), target), 45 * std::exp(-10.0f / 60), 0.05f);
  framesUntil([&] { return !m()->enabled(); }, 200);
  EXPECT_LT(eng::quatAngle(handle()->localRotation(), target), 1.1f);
}

TEST_F(ManualRotateTest, ScaledByTimeATurnIsPerSecond) {
  ASSERT_NO_FATAL_FAILURE(loadInHall("ManualRotate", {{"ScaleByTime", true}, {"Dampening", -1}}));
  steps(1);  // a frame time to scale by
  m()->RotateA(60);
  steps(1);
  EXPECT_TRUE(turnedBy(handle(), kAxisA, 1));
}

TEST_F(ManualRotateTest, TheFingerAloneTurnsNothing) {
  ASSERT_NO_FATAL_FAILURE(loadInHall("ManualRotate", {{"Dampening", -1}}));
  pressOn(kSwitch);
  moveBy(eng::Vec2(-60, 30), 6);
  release();
  steps(2);
  EXPECT_TRUE(turnedBy(handle(), kAxisA, 0));
}

}  // namespace
