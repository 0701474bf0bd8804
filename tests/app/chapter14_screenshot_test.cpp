// Chapter 14 in the window: the courtyard and the casket's close-up, looked at with --look and
// screenshotted, show their objects where the cameras put them. Like the workshop's
// screenshots these need a display and skip without one; CTest runs them under Xvfb.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/room_look.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/store/memory_store.h"
#include "game/core/game_hooks.h"
#include "game/core/save_local_data.h"
#include "game/register_game.h"
#include "tests/support/display.h"
#include "tests/support/temp_folder.h"

namespace {

const std::string kBinary = std::string(VELLAMAR_TEST_BIN_DIR) + "/vellamar";
const std::string kChapter = std::string(VELLAMAR_SOURCE_DIR) + "/assets/scenes/chapter14.json";
constexpr int kFrames = 60;  // the look comes at half a second; the rest lets it settle
constexpr int kWidth = 1224, kHeight = 684;

std::string quoted(const std::string& s) { return "'" + s + "'"; }

struct Shot {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // top row first
  SDL_Color at(int x, int yFromTop) const {
    const std::size_t i = (std::size_t(yFromTop) * width + x) * 4;
    return SDL_Color{rgba[i], rgba[i + 1], rgba[i + 2], 255};
  }
};

// Runs the game on a fresh data folder, looking from `look`, and reads its last frame.
bool screenshot(const std::string& look, Shot& out, std::string& said) {
  vtest::TempFolder dir("vellamar_ch14_shot");
  const std::string png = dir.path() + "/shot.png";
  const std::string cmd = quoted(kBinary) + " --scene " + quoted(kChapter) + " --data-dir " + quoted(dir.path()) +
                          " --look " + look + " --frames " + std::to_string(kFrames) + " --screenshot " + quoted(png) +
                          " 2>&1";
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return false;
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) said.append(buf, n);
  const int status = pclose(pipe);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return false;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return false;
  out.width = s->w;
  out.height = s->h;
  out.rgba.resize(std::size_t(s->w) * s->h * 4);
  for (int y = 0; y < s->h; ++y)
    std::copy_n(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch, std::size_t(s->w) * 4,
                out.rgba.data() + std::size_t(y) * s->w * 4);
  SDL_FreeSurface(s);
  return true;
}

struct Landmark {
  const char* path;
  bool (*looksRight)(SDL_Color);
  const char* what;
};

bool orange(SDL_Color c) { return c.r > 150 && c.r > c.g + 40 && c.g > c.b + 30; }
bool purple(SDL_Color c) { return c.r > c.g + 20 && c.b > c.g + 30; }

// Where the landmarks land on the screen of the camera that shows them, worked out headless
// with the same scene, the same look and the same number of frames.
std::vector<eng::Vec2> landmarkPixels(const std::string& look, const char* cameraObject,
                                      const std::vector<Landmark>& marks) {
  std::vector<eng::Vec2> out;
  eng::MemoryStore store;
  SaveLocalData::setStore(&store);
  {
    eng::HeadlessPlatform platform;
    const eng::Vec2 screen{float(kWidth), float(kHeight)};
    platform.setScreenSize(screen);
    eng::World world(platform, &store);
    registerGameTypes();
    if (world.loadSceneFile(kChapter)) {
      for (int i = 0; i < kFrames; ++i) {
        if (i == 30) lookFromRoom(world, look);
        world.step(1.0f / 60);
      }
      eng::Camera* cam = nullptr;
      if (cameraObject) {
        if (eng::SceneObject* o = world.find(cameraObject)) cam = o->getComponent<eng::Camera>();
      } else {
        cam = eng::Camera::main(world);
      }
      for (const Landmark& l : marks) {
        eng::SceneObject* o = world.find(l.path);
        out.push_back(cam && o ? eng::Vec2(cam->worldToScreenPoint(o->position(), screen)) : eng::Vec2(-1.0f));
      }
    }
  }
  SaveLocalData::setStore(nullptr);
  GameHooks::reset();
  return out;
}

void expectLandmarks(const Shot& px, const std::vector<Landmark>& marks, const std::vector<eng::Vec2>& where) {
  ASSERT_EQ(where.size(), marks.size());
  for (std::size_t i = 0; i < where.size(); ++i) {
    SCOPED_TRACE(marks[i].what);
    const int x = int(where[i].x), y = px.height - 1 - int(where[i].y);
    ASSERT_TRUE(x >= 3 && x < px.width - 3 && y >= 3 && y < px.height - 3) << "off screen at " << x << "," << y;
    int right = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) right += marks[i].looksRight(px.at(x + dx, y + dy));
    const SDL_Color p = px.at(x, y);
    EXPECT_GE(right, 18) << "at " << x << "," << y << " the colour is " << int(p.r) << "," << int(p.g) << ","
                         << int(p.b);
  }
}

// Not blank: many colours, and no one colour covers nearly everything.
void expectAPicture(const Shot& px) {
  std::set<std::uint32_t> colours;
  const SDL_Color corner = px.at(px.width / 2, px.height / 2);
  int differs = 0, samples = 0;
  for (int y = 0; y < px.height; y += 4)
    for (int x = 0; x < px.width; x += 4) {
      const SDL_Color p = px.at(x, y);
      colours.insert(std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b);
      differs += p.r != corner.r || p.g != corner.g || p.b != corner.b;
      ++samples;
    }
  EXPECT_GT(colours.size(), 12u);
  EXPECT_GT(differs, samples / 10);
}

TEST(WindowedApp, Chapter14sCourtyardAndCasketCloseUpShowTheirObjects) {
  if (!vtest::haveDisplay()) GTEST_SKIP() << "no display (CTest runs this under Xvfb)";
  if (!std::filesystem::exists(kBinary)) GTEST_SKIP() << kBinary << " is not built";
  struct Case {
    const char* look;
    const char* camera;  // the camera object that draws it; null: the main camera
    std::vector<Landmark> marks;
  };
  const Case cases[] = {
      {"14_0", nullptr,
       {{"Courtyard/Clock/Face/Spring", orange, "the clock's spring"},
        {"Courtyard/ChestLeft/Front", orange, "the left chest's drawer"},
        {"Courtyard/ChestRight/Front", orange, "the right chest's drawer"}}},
      {"pop4", "PopCamera", {{"Pops/pop4/Tool/Body", purple, "the casket"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.look);
    Shot px;
    std::string said;
    ASSERT_TRUE(screenshot(c.look, px, said)) << said;
    ASSERT_EQ(px.width, kWidth);
    ASSERT_EQ(px.height, kHeight);
    expectAPicture(px);
    expectLandmarks(px, c.marks, landmarkPixels(c.look, c.camera, c.marks));
  }
}

}  // namespace
