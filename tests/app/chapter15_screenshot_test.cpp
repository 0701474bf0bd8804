// Chapter 15 in the window, read from its content pack: the game is started on the chapter by
// its name, each view is looked at with --look and screenshotted, and where the view's camera
// puts each key object (worked out headless from the same built pack) the picture shows that
// object's colour: the pieces a player works in their enamel, gold or bronze, the halls in
// their red plaster. Colours are judged by hue, not by how bright the room's light makes them.
// Like the other window tests these need a display and skip without one; CTest runs them
// under Xvfb.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/room_look.h"
#include "tests/support/display.h"
#include "tests/support/pack_scene.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_folder.h"

namespace {

const std::string kBinary = std::string(VELLAMAR_TEST_BIN_DIR) + "/vellamar";
constexpr int kFrames = 60;  // the look comes at half a second; the rest lets it settle
constexpr int kWidth = 1224, kHeight = 684;

int hi(SDL_Color c) { return std::max({c.r, c.g, c.b}); }
int lo(SDL_Color c) { return std::min({c.r, c.g, c.b}); }
bool red(SDL_Color c) { return c.r >= 30 && c.r > 2 * c.g && c.r > 2 * c.b; }
bool green(SDL_Color c) { return c.g >= 30 && c.g > c.r + 8 && c.g >= c.b; }
bool dark(SDL_Color c) { return hi(c) < 30; }
// gold and bronze
bool gold(SDL_Color c) { return c.r >= 35 && c.r >= c.g && c.g > c.b + 8 && c.r > c.b + 25; }
bool pale(SDL_Color c) { return lo(c) > 60 && hi(c) - lo(c) < 50; }
// the lotus: red well over green and blue, blue not far under green
bool pink(SDL_Color c) { return c.r >= 60 && c.r > c.g + 40 && c.r > c.b + 40 && c.b + 25 > c.g; }

struct View {
  const char* look;    // a room part's id or a close-up's name
  const char* camera;  // the camera object that draws it; null: the main camera
  std::vector<vtest::Landmark> marks;
};

TEST(WindowedApp, Chapter15sViewsFromItsPackShowTheirPieces) {
  if (!vtest::haveDisplay()) GTEST_SKIP() << "no display (CTest runs this under Xvfb)";
  if (!std::filesystem::exists(kBinary)) GTEST_SKIP() << kBinary << " is not built";
  const View views[] = {
      {"15", nullptr, {{"Temple/HallBuilding/ColumnL", red, "the main hall's red column"}}},
      // The statue on its throne, the wheel, the vat closed by its petals and its lock, the bell.
      {"15_0_0", nullptr, {{"MainHall/StatuePlace/foxiang/Throne/Tier3", pink, "the throne's lowest tier of petals"}}},
      {"15_1_0", nullptr, {{"SideHall/WheelBay/ruyiZhuan", gold, "the wheel's gold hub"}}},
      {"15_1_4", nullptr, {{"SideHall/LotusLock/Keyhole", dark, "the open keyhole in the vat's lock plate"}}},
      {"15_1_5", nullptr, {{"Temple/Vat/Petals/Petal0/Hinge/Bend/Leaf", pale, "a closed white petal over the pool"}}},
      {"15_2", nullptr, {{"BellPavilion/Bell/Boss", gold, "the bell's striking boss"}}},
      // The tools' close-ups.
      {"pop0", "PopCamera", {{"Pops/pop0/Tool", green, "the jade ruyi"}}},
      {"pop1", "PopCamera", {{"Pops/pop1/Tool", gold, "the lotus key"}}},
      {"pop2", "PopCamera", {{"Pops/pop2/Tool", pale, "the stone frog"}}},
      {"pop3", "PopCamera", {{"Pops/pop3/Tool", gold, "the bronze thunder sceptre"}}},
      {"pop4", "PopCamera", {{"Pops/pop4/Tool", gold, "the bell hammer"}}},
  };
  for (const View& v : views) {
    SCOPED_TRACE(v.look);
    vtest::TempFolder dir("vellamar_ch15_shot");
    const std::string shot = dir.path() + "/shot.png";
    const vtest::RunResult r =
        vtest::run(vtest::quoted(kBinary) + " --scene chapter15 --data-dir " + vtest::quoted(dir.path()) +
                   " --look " + v.look + " --frames " + std::to_string(kFrames) + " --screenshot " +
                   vtest::quoted(shot) + " 2>&1");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    vtest::Pixels px;
    ASSERT_TRUE(vtest::loadPng(shot, px)) << shot;
    ASSERT_EQ(px.width, kWidth);
    ASSERT_EQ(px.height, kHeight);
    vtest::expectAPicture(px, px.at(kWidth / 2, kHeight / 2), 12, 10);

    // The same look, at the same frame, in a headless world reading the built pack.
    const auto load = [](eng::World& world) {
      return vtest::addBuiltPack(world, "pack1") != nullptr && world.loadScene("chapter15");
    };
    const auto look = [&v](eng::World& world, int frame) {
      if (frame == 30) lookFromRoom(world, v.look);
    };
    vtest::expectLandmarks(
        px, v.marks,
        vtest::landmarkPixels(load, kFrames, eng::Vec2(float(kWidth), float(kHeight)), v.marks, v.camera, look), 15);
  }
}

}  // namespace
