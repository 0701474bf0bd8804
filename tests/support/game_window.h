#pragma once
// A chapter scene in a real window inside the test process, for screenshots of states that
// need a few calls to reach (a window open over a hint marker, a close-up, a new window
// size): the game's types, its texts and an in-memory store seeded before the scene loads.
// Needs a display (the callers skip without one; CTest runs them under Xvfb).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/scene/world.h"
#include "engine/store/memory_store.h"
#include "game/core/game_hooks.h"
#include "game/core/save_local_data.h"
#include "game/frontend/kest_localization.h"
#include "game/interaction/tutorial_info.h"
#include "game/register_game.h"
#include "tests/support/screenshot.h"

namespace vtest {

class GameWindow {
 public:
  // Texts and integers written to the store before the scene loads ("getToolArr14" ...).
  struct Seed {
    std::map<std::string, std::string> texts;
    std::map<std::string, int> ints;
  };

  ~GameWindow() { close(); }

  // Opens a w x h window and loads assets/scenes/<scene>.json; false with the reason.
  bool open(int w, int h, const std::string& scene, const Seed& seed, std::string& problem) {
    eng::SdlPlatformOptions o;
    o.width = w;
    o.height = h;
    o.unlimited = true;
    o.sound = false;
    platform_ = eng::SdlPlatform::create(o, problem);
    if (!platform_) return false;
    SaveLocalData::setStore(&store_);
    // A game already set up: no first-run defaults over the seed.
    store_.setInt("Init", 1);
    store_.setString("nowLan", "English");
    store_.setInt("lanIndex", 1);
    for (const auto& [k, v] : seed.texts) store_.setString(k, v);
    for (const auto& [k, v] : seed.ints) store_.setInt(k, v);
    world_ = std::make_unique<eng::World>(*platform_, &store_);
    registerGameTypes();
    KestLocalization::Instance();
    const std::string file = std::string(VELLAMAR_SOURCE_DIR) + "/assets/scenes/" + scene + ".json";
    if (!world_->loadSceneFile(file)) {
      problem = "cannot load " + file;
      return false;
    }
    return true;
  }

  void close() {
    world_.reset();
    platform_.reset();
    SaveLocalData::setStore(nullptr);
    GameHooks::reset();
    TutorialInfo::infoArr.clear();  // the guide texts of this run's language
  }

  eng::World& world() { return *world_; }
  eng::SdlPlatform& platform() { return *platform_; }

  // Steps (and draws) `n` frames at 60 a second.
  void frames(int n) {
    for (int i = 0; i < n; ++i) world_->step(1.0f / 60);
  }

  // The last frame's pixels, also written to $VELLAMAR_SHOTS/<name>.png when that is set
  // (to look at them).
  Pixels shot(const std::string& name) {
    Pixels px;
    const eng::Vec2 size = platform_->screenSize();
    px.width = int(size.x);
    px.height = int(size.y);
    EXPECT_TRUE(platform_->renderer().readPixels(px.width, px.height, px.rgba));
    if (const char* dir = std::getenv("VELLAMAR_SHOTS"); dir && *dir) {
      std::filesystem::create_directories(dir);
      EXPECT_TRUE(platform_->screenshot(std::string(dir) + "/" + name + ".png"));
    }
    return px;
  }

 private:
  eng::MemoryStore store_;
  std::unique_ptr<eng::SdlPlatform> platform_;
  std::unique_ptr<eng::World> world_;
};

}  // namespace vtest
