#pragma once
// Autoplay runs on a data folder of the test's own, kept between runs as the game keeps it,
// and what the report says of the finished steps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/files/data_folder.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "engine/store/sqlite_store.h"
#include "game/core/game_hooks.h"
#include "game/core/save_local_data.h"
#include "game/core/tool_data.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"
#include "tools/autoplay/autoplay.h"

namespace autoplay_test {

// A finished step as the report gives it, without its time.
struct Step {
  int index;
  std::string part;
  std::string className;
  bool operator==(const Step&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Step& s) {
  return os << "{" << s.index << " " << s.part << " " << s.className << "}";
}
inline std::vector<Step> stepsOf(const std::vector<autoplay::StepDone>& done) {
  std::vector<Step> out;
  for (const autoplay::StepDone& d : done) out.push_back({d.index, d.partId, d.className});
  return out;
}

class AutoplayRunTest : public ::testing::Test {
 protected:
  void TearDown() override { endRun(); }

  // A new, empty data folder for the next run.
  void freshFolder(const char* name) {
    endRun();
    dir_ = std::make_unique<vtest::TempFolder>(name);
    ASSERT_TRUE(dir_->ok());
  }
  // One start of the game on the folder (what an earlier run saved is kept) playing `scene`;
  // `beforeLoad` runs once the store and the world are there, before the scene loads.
  autoplay::Result run(const std::string& scene, const autoplay::Options& o = {},
                       const std::function<void()>& beforeLoad = {}) {
    openRun();
    if (beforeLoad) beforeLoad();
    return play(scene, o);
  }
  // The store and the world of a new start on the folder.
  void openRun() {
    endRun();
    store_ = eng::SqliteStore::open(eng::DataFolder::settingsPath(dir_->path()));
    SaveLocalData::setStore(store_.get());
    world_ = std::make_unique<eng::World>(platform_, store_.get());
  }
  // Loads `scene` into the open world and plays it; `onStep` hears of each finished step.
  autoplay::Result play(const std::string& scene, const autoplay::Options& o = {},
                        const std::function<void(const autoplay::StepDone&)>& onStep = {}) {
    EXPECT_TRUE(world_->loadSceneFile(scene)) << scene;
    autoplay::Autoplayer player(*world_, platform_.fingers(), o);
    return player.run(onStep);
  }
  void endRun() {
    world_.reset();
    SaveLocalData::setStore(nullptr);
    store_.reset();
    GameHooks::reset();
    ToolData::curToolArr = {};
  }
  std::string stored(const std::string& key) const { return store_->getString(key).value_or(""); }

  vtest::LogCapture log_;  // first in, last out: the world's teardown still logs into it
  std::unique_ptr<vtest::TempFolder> dir_;
  std::unique_ptr<eng::SqliteStore> store_;
  eng::HeadlessPlatform platform_;
  std::unique_ptr<eng::World> world_;
};

}  // namespace autoplay_test
