// Chapter 14 in the window: the courtyard, the casket's close-up, the box, the clock and the
// tower's lid, looked at with --look and screenshotted, show their objects where the cameras
// put them. Like the workshop's
// screenshots these need a display and skip without one; CTest runs them under Xvfb.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/room_look.h"
#include "tests/support/display.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_folder.h"

namespace {

const std::string kBinary = std::string(VELLAMAR_TEST_BIN_DIR) + "/vellamar";
const std::string kChapter = std::string(VELLAMAR_SOURCE_DIR) + "/assets/scenes/chapter14.json";
constexpr int kFrames = 60;  // the look comes at half a second; the rest lets it settle
constexpr int kWidth = 1224, kHeight = 684;

// Told by hue: how bright they are is the room's light's business.
bool orange(SDL_Color c) { return c.r >= 40 && c.r > c.g + 20 && c.g > c.b; }
bool purple(SDL_Color c) { return c.r > c.g + 10 && c.b > c.g + 25; }

TEST(WindowedApp, Chapter14sViewsShowTheirObjects) {
  if (!vtest::haveDisplay()) GTEST_SKIP() << "no display (CTest runs this under Xvfb)";
  if (!std::filesystem::exists(kBinary)) GTEST_SKIP() << kBinary << " is not built";
  struct Case {
    const char* look;
    const char* camera;  // the camera object that draws it; null: the main camera
    std::vector<vtest::Landmark> marks;
  };
  const Case cases[] = {
      {"14_0", nullptr,
       {{"Courtyard/Clock/Face/Spring/Wing", orange, "the clock's spring"},
        {"Courtyard/ChestLeft/Front/Drawer", orange, "the left chest's drawer", eng::Vec3(0.25f, 0, -0.19f)},
        {"Courtyard/ChestRight/Front/Drawer", orange, "the right chest's drawer", eng::Vec3(-0.25f, 0, -0.19f)}}},
      // The casket's front board, beside its catch.
      {"pop4", "PopCamera", {{"Pops/pop4/Tool", purple, "the casket", eng::Vec3(0.28f, -0.08f, -0.31f)}}},
      // The box from its front: the lever beside the catch.
      {"14_2", nullptr, {{"GuideBox/Lever/Knob", orange, "the box's lever"}}},
      // The clock from before its face: the spring below the hub.
      {"14_0_0", nullptr, {{"Courtyard/Clock/Face/Spring/Wing", orange, "the clock's spring"}}},
      // The lid on its ledge, in the middle of its view.
      {"14_0_2_4", nullptr, {{"Courtyard/Tower/ShengLou/Base/LidPart/Lid/Cap", orange, "the tower's lid"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.look);
    vtest::TempFolder dir("vellamar_ch14_shot");
    const std::string shot = dir.path() + "/shot.png";
    const vtest::RunResult r =
        vtest::run(vtest::quoted(kBinary) + " --scene " + vtest::quoted(kChapter) + " --data-dir " +
                   vtest::quoted(dir.path()) + " --look " + c.look + " --frames " + std::to_string(kFrames) +
                   " --screenshot " + vtest::quoted(shot) + " 2>&1");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    vtest::Pixels px;
    ASSERT_TRUE(vtest::loadPng(shot, px)) << shot;
    ASSERT_EQ(px.width, kWidth);
    ASSERT_EQ(px.height, kHeight);
    vtest::expectAPicture(px, px.at(kWidth / 2, kHeight / 2), 12, 10);

    // The same look, at the same frame, in a headless world.
    const auto look = [&c](eng::World& world, int frame) {
      if (frame == 30) lookFromRoom(world, c.look);
    };
    vtest::expectLandmarks(px, c.marks,
                           vtest::landmarkPixels(kChapter, kFrames, eng::Vec2(float(kWidth), float(kHeight)), c.marks,
                                                 c.camera, look),
                           18);
  }
}

}  // namespace
