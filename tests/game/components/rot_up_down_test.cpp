// The screw on the hall's switch: turning either way backs it out by the same total turning
// (900 degrees at 60 frames per second), a click every 0.01 of travel, the travel along its
// own z axis, the slide out and the completion; turned off it takes no turn.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/collider.h"
#include "game/components/rot_up_down.h"
#include "tests/game/components/slide_rotate_world.h"

namespace {

using slide_rotate_test::kSwitch;
using slide_rotate_test::SlideRotateWorld;

constexpr const char* kClick = "FOY_Box_BottomDial_Rotate_click_04";

class RotUpDownTest : public SlideRotateWorld {
 protected:
  RotUpDown* screw() const { return comp<RotUpDown>(); }
  // Presses on the screw and drags by `perFrame` every frame until it stops taking turns
  // (or 600 frames); the pixels dragged, the press frame not counted.
  float turnUntilFree(eng::Vec2 perFrame) {
    pressOn(kSwitch);
    float pixels = 0;
    for (int n = 0; n < 600 && screw()->canRun; ++n) {
      moveBy(perFrame, 1);
      pixels += glm::length(perFrame);
    }
    release();
    return pixels;
  }
};

struct WayCase {
  const char* what;
  eng::Vec2 perFrame;
};

TEST_F(RotUpDownTest, ItNeedsTheSameTotalTurningWhicheverWayItIsTurned) {
  const WayCase cases[] = {
      {"right", eng::Vec2(6, 0)}, {"left", eng::Vec2(-6, 0)}, {"up", eng::Vec2(0, 6)}, {"down", eng::Vec2(0, -6)}};
  float first = -1;
  for (const WayCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(loadInHall("RotUpDown", nlohmann::json::object()));
    ASSERT_TRUE(screw()->canRun) << "turned on with the hall";
    const float pixels = turnUntilFree(c.perFrame);
    EXPECT_FALSE(screw()->canRun);
    EXPECT_LE(screw()->dis, RotUpDown::kFreeAt);
    EXPECT_EQ(screw()->dir, -1) << "settled backing out";
    // 900 degrees of turning at 60 Hz, plus what the damping still held back at the end.
    EXPECT_GE(pixels, 900);
    EXPECT_LE(pixels, 960);
    if (first < 0) first = pixels;
    EXPECT_NEAR(pixels, first, 6.5f);
    EXPECT_EQ(played(kClick), 15) << "a click every 0.01 of travel";
  }
}

TEST_F(RotUpDownTest, TurnedAboutItsOwnZItBacksOutAlongItAndThenSlidesOutAndCompletes) {
  ASSERT_NO_FATAL_FAILURE(loadInHall("RotUpDown", {{"AxisA", {0, 0, -1}}, {"AxisB", {0, 0, 1}}, {"Space", 1}}));
  const float z0 = handle()->localPosition().z;
  pressOn(kSwitch);
  float lowest = z0;
  bool monotonic = true;
  float travelled = 0, dis = 0;  // at the last frame it still turned
  for (int n = 0; n < 600 && screw()->canRun; ++n) {
    moveBy(eng::Vec2(6, 0), 1);
    if (!screw()->canRun) break;  // free: the slide out has begun
    const float z = handle()->localPosition().z;
    if (screw()->dis < 0 && z > lowest + 1e-6f) monotonic = false;
    lowest = std::min(lowest, z);
    travelled = z - z0;
    dis = screw()->dis;
  }
  release();
  EXPECT_TRUE(monotonic) << "once under way it only backs out";
  EXPECT_LT(dis, -0.145f);
  // Moved by the accumulated travel (the first frame, with dir flipped, counts twice).
  EXPECT_NEAR(travelled, dis, 0.001f);
  EXPECT_NEAR(handle()->localPosition().x, -2, 1e-4f);
  EXPECT_NEAR(handle()->localPosition().y, 0, 1e-4f);
  EXPECT_FALSE(screw()->enabled());
  EXPECT_FALSE(screw()->hasFinish);

  const int frames = framesUntil([&] { return screw()->hasFinish; }, 200);
  EXPECT_NEAR(frames + 1, 69, 2) << "1.15 s of sliding out";
  EXPECT_NEAR(handle()->localPosition().z, RotUpDown::kEndZ, 1e-4f);
  EXPECT_TRUE(stepSaved(0));
  EXPECT_TRUE(input().isOn());
}

TEST_F(RotUpDownTest, TurnedOffItTakesNoTurn) {
  ASSERT_NO_FATAL_FAILURE(loadInHall("RotUpDown", nlohmann::json::object()));
  screw()->turnOff();
  screw()->turnOn();
  EXPECT_TRUE(screw()->canRun);
  screw()->turnOff();
  screw()->col->setEnabled(true);  // still touchable, but not running
  pressOn(kSwitch);
  moveBy(eng::Vec2(60, 0), 10);
  release();
  steps(5);
  EXPECT_TRUE(turnedBy(handle(), eng::Vec3(0, 1, 0), 0));
  EXPECT_FLOAT_EQ(screw()->dis, 0);
  EXPECT_EQ(played(kClick), 0);
}

TEST_F(RotUpDownTest, ARestoredScrewIsOutAndTakesNoMoreTurns) {
  restoring({1, 0, 0, 0, 0, 0, 0, 0, 0});
  ASSERT_NO_FATAL_FAILURE(loadInHall("RotUpDown", nlohmann::json::object()));
  EXPECT_TRUE(screw()->hasFinish);
  EXPECT_NEAR(handle()->localPosition().z, RotUpDown::kEndZ, 1e-5f);
  EXPECT_FALSE(screw()->canRun);
}

}  // namespace
