// The built game with a window: options, the one line without a display, and screenshots of
// the workshop checked against where the camera puts its objects. The screenshot tests
// (WindowedApp*) need a display and skip without one; CTest runs them again under Xvfb.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/headless/headless_platform.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/store/memory_store.h"
#include "game/core/game_hooks.h"
#include "game/core/save_local_data.h"
#include "game/register_game.h"
#include "tests/support/temp_folder.h"
#include "tests/support/display.h"

namespace {

const std::string kBinary = std::string(VELLAMAR_TEST_BIN_DIR) + "/vellamar";
const std::string kWorkshop = std::string(VELLAMAR_SOURCE_DIR) + "/assets/scenes/workshop.json";

struct RunResult {
  int exitCode = -1;
  std::string out;
};

// Runs `command` through the shell and collects what it prints on the stream(s) it sends to
// the pipe.
RunResult run(const std::string& command) {
  RunResult r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) r.out.append(buf, n);
  const int status = pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }

using vtest::haveDisplay;

TEST(AppOptions, BadWindowOptionsAreRefusedWithTheReason) {
  if (!std::filesystem::exists(kBinary)) GTEST_SKIP() << kBinary << " is not built";
  struct Case {
    const char* args;
    const char* says;
  };
  const Case cases[] = {
      {"--window 0x600", "--window needs a size WIDTHxHEIGHT"},
      {"--window 800", "--window needs a size WIDTHxHEIGHT"},
      {"--window 800x", "--window needs a size WIDTHxHEIGHT"},
      {"--window axb", "--window needs a size WIDTHxHEIGHT"},
      {"--frames 0", "--frames needs a whole number"},
      {"--frames 2.5", "--frames needs a whole number"},
      {"--screenshot", "--screenshot needs a value"},
      {"--headless --scene x.json --screenshot a.png", "need the window"},
      {"--headless --scene x.json --frames 3", "need the window"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const RunResult r = run(quoted(kBinary) + " " + c.args + " 2>&1 >/dev/null");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
  }
  const RunResult help = run(quoted(kBinary) + " --help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--screenshot", "--frames", "--window", "--fullscreen", "--headless"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

TEST(AppWithoutDisplay, SaysSoInOneLineAndExitsWithOne) {
  if (!std::filesystem::exists(kBinary)) GTEST_SKIP() << kBinary << " is not built";
  vtest::TempFolder dir("vellamar_window");
  const RunResult r = run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + quoted(kBinary) + " --data-dir " +
                          quoted(dir.path()) + " 2>&1 >/dev/null");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "vellamar: no display found; run the headless mode instead: vellamar --headless --scene FILE\n");
}

struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // top row first
  SDL_Color at(int x, int yFromTop) const {
    const std::size_t i = (std::size_t(yFromTop) * width + x) * 4;
    return SDL_Color{rgba[i], rgba[i + 1], rgba[i + 2], 255};
  }
};

bool loadPng(const std::string& path, Pixels& out) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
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

// Where the workshop's main camera shows a few of its objects after `frames` frames, worked
// out headless with the same scene and the same camera maths.
struct Landmark {
  const char* path;
  bool (*looksRight)(SDL_Color);
  const char* what;
};

bool reddish(SDL_Color c) { return c.r > c.g + 50 && c.r > c.b + 50; }
bool brownish(SDL_Color c) { return c.r > c.g + 10 && c.g > c.b + 10 && c.r > 70; }

const Landmark kLandmarks[] = {
    {"Hall/Switch", reddish, "the red switch"},
    {"Hall/Desk", brownish, "the brown desk"},
};

std::vector<eng::Vec2> landmarkPixels(int frames, eng::Vec2 screen) {
  std::vector<eng::Vec2> out;
  eng::MemoryStore store;
  SaveLocalData::setStore(&store);
  {
    eng::HeadlessPlatform platform;
    platform.setScreenSize(screen);
    eng::World world(platform, &store);
    registerGameTypes();
    if (world.loadSceneFile(kWorkshop)) {
      for (int i = 0; i < frames; ++i) world.step(1.0f / 60);
      eng::Camera* cam = eng::Camera::main(world);
      for (const Landmark& l : kLandmarks) {
        eng::SceneObject* o = world.find(l.path);
        out.push_back(cam && o ? eng::Vec2(cam->worldToScreenPoint(o->position(), screen)) : eng::Vec2(-1.0f));
      }
    }
  }
  SaveLocalData::setStore(nullptr);
  GameHooks::reset();
  return out;
}

TEST(WindowedApp, ScreenshotsOfTheWorkshopShowItsObjectsWhereTheCameraPutsThem) {
  if (!haveDisplay()) GTEST_SKIP() << "no display (CTest runs this under Xvfb)";
  if (!std::filesystem::exists(kBinary)) GTEST_SKIP() << kBinary << " is not built";
  struct Case {
    const char* window;  // --window value, or empty for the default size
    int width, height;
  };
  for (const Case c : {Case{"", 1224, 684}, Case{"800x500", 800, 500}}) {
    SCOPED_TRACE(c.window);
    vtest::TempFolder dir("vellamar_window");
    const std::string shot = dir.path() + "/shot.png";
    const std::string window = *c.window ? std::string(" --window ") + c.window : std::string();
    const RunResult r = run(quoted(kBinary) + " --scene " + quoted(kWorkshop) + " --data-dir " + quoted(dir.path()) +
                            window + " --screenshot " + quoted(shot) + " --frames 45 2>&1");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    Pixels px;
    ASSERT_TRUE(loadPng(shot, px)) << shot;
    ASSERT_EQ(px.width, c.width);
    ASSERT_EQ(px.height, c.height);

    // Not blank: many colours, and the corner colour (the background) is not everywhere.
    std::set<std::uint32_t> colours;
    const SDL_Color bg = px.at(0, px.height - 1);
    int notBackground = 0, samples = 0;
    for (int y = 0; y < px.height; y += 4)
      for (int x = 0; x < px.width; x += 4) {
        const SDL_Color p = px.at(x, y);
        colours.insert(std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b);
        notBackground += p.r != bg.r || p.g != bg.g || p.b != bg.b;
        ++samples;
      }
    EXPECT_GT(colours.size(), 8u);
    EXPECT_GT(notBackground, samples / 20);

    // 45 frames: the scene's fade-in (0.5 s) is over.
    const std::vector<eng::Vec2> where = landmarkPixels(45, eng::Vec2(float(c.width), float(c.height)));
    ASSERT_EQ(where.size(), std::size(kLandmarks));
    for (std::size_t i = 0; i < where.size(); ++i) {
      SCOPED_TRACE(kLandmarks[i].what);
      const int x = int(where[i].x), y = c.height - 1 - int(where[i].y);
      ASSERT_TRUE(x >= 3 && x < c.width - 3 && y >= 3 && y < c.height - 3) << "off screen at " << x << "," << y;
      int right = 0;
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) right += kLandmarks[i].looksRight(px.at(x + dx, y + dy));
      const SDL_Color p = px.at(x, y);
      EXPECT_GE(right, 20) << "at " << x << "," << y << " the colour is " << int(p.r) << "," << int(p.g) << ","
                           << int(p.b);
    }
  }
}

}  // namespace
