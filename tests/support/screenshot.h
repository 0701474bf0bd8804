#pragma once
// Screenshots of the built game for the window tests: reading the PNG the game wrote, and
// checking that landmarks stand where the headless world's camera puts them.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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
#include "tests/support/game_binary.h"

namespace vtest {

struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // top row first
  SDL_Color at(int x, int yFromTop) const {
    const std::size_t i = (std::size_t(yFromTop) * width + x) * 4;
    return SDL_Color{rgba[i], rgba[i + 1], rgba[i + 2], 255};
  }
};

inline bool loadPng(const std::string& path, Pixels& out) {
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

// An object of the scene and the colour it must show on the screen, at its pivot or at a
// point of its own frame.
struct Landmark {
  const char* path;
  bool (*looksRight)(SDL_Color);
  const char* what;
  eng::Vec3 local{0.0f};
};

// Where the landmarks land on the screen of a camera (the object `cameraObject`, or the
// main camera), worked out headless with the same scene and the same number of frames at
// 60 a second; `beforeFrame` runs before each frame's step.
// The scene is loaded by `load` (a pack's chapter: its bundle added, then the scene by name).
inline std::vector<eng::Vec2> landmarkPixels(const std::function<bool(eng::World&)>& load, int frames,
                                             eng::Vec2 screen, const std::vector<Landmark>& marks,
                                             const char* cameraObject = nullptr,
                                             const std::function<void(eng::World&, int)>& beforeFrame = {}) {
  std::vector<eng::Vec2> out;
  eng::MemoryStore store;
  SaveLocalData::setStore(&store);
  {
    eng::HeadlessPlatform platform;
    platform.setScreenSize(screen);
    eng::World world(platform, &store);
    registerGameTypes();
    if (load(world)) {
      for (int i = 0; i < frames; ++i) {
        if (beforeFrame) beforeFrame(world, i);
        world.step(1.0f / 60);
      }
      eng::Camera* cam = nullptr;
      if (!cameraObject) {
        cam = eng::Camera::main(world);
      } else if (eng::SceneObject* o = world.find(cameraObject)) {
        cam = o->getComponent<eng::Camera>();
      }
      for (const Landmark& l : marks) {
        eng::SceneObject* o = world.find(l.path);
        out.push_back(cam && o ? eng::Vec2(cam->worldToScreenPoint(o->transformPoint(l.local), screen)) : eng::Vec2(-1.0f));
      }
    }
  }
  SaveLocalData::setStore(nullptr);
  GameHooks::reset();
  return out;
}

inline std::vector<eng::Vec2> landmarkPixels(const std::string& scene, int frames, eng::Vec2 screen,
                                             const std::vector<Landmark>& marks, const char* cameraObject = nullptr,
                                             const std::function<void(eng::World&, int)>& beforeFrame = {}) {
  return landmarkPixels([&scene](eng::World& world) { return world.loadSceneFile(scene); }, frames, screen, marks,
                        cameraObject, beforeFrame);
}

// Each landmark's colour in most of the 5 x 5 pixels around where it lands.
inline void expectLandmarks(const Pixels& px, const std::vector<Landmark>& marks, const std::vector<eng::Vec2>& where,
                            int atLeast = 20) {
  ASSERT_EQ(where.size(), marks.size());
  for (std::size_t i = 0; i < where.size(); ++i) {
    SCOPED_TRACE(marks[i].what);
    const int x = int(where[i].x), y = px.height - 1 - int(where[i].y);
    ASSERT_TRUE(x >= 3 && x < px.width - 3 && y >= 3 && y < px.height - 3) << "off screen at " << x << "," << y;
    int right = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) right += marks[i].looksRight(px.at(x + dx, y + dy));
    const SDL_Color p = px.at(x, y);
    EXPECT_GE(right, atLeast) << "at " << x << "," << y << " the colour is " << int(p.r) << "," << int(p.g) << ","
                              << int(p.b);
  }
}

// Not blank: more than `colours` colours, and the colour of `ref` is not on more than
// 1 - 1/`share` of the picture.
inline void expectAPicture(const Pixels& px, SDL_Color ref, std::size_t colours, int share) {
  std::set<std::uint32_t> seen;
  int differs = 0, samples = 0;
  for (int y = 0; y < px.height; y += 4)
    for (int x = 0; x < px.width; x += 4) {
      const SDL_Color p = px.at(x, y);
      seen.insert(std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b);
      differs += p.r != ref.r || p.g != ref.g || p.b != ref.b;
      ++samples;
    }
  EXPECT_GT(seen.size(), colours);
  EXPECT_GT(differs, samples / share);
}

}  // namespace vtest
