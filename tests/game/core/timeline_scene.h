#pragma once
// A headless world with the game's types and a scene written in the test, for the timeline
// helpers: loads the JSON text as a scene file, steps 60 Hz frames, records the log (with
// information lines).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/store/memory_store.h"
#include "engine/util/log.h"
#include "game/register_game.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace timeline_test {

inline constexpr float kDt = 1.0f / 60;

class TimelineScene : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::log::setMinLevel(eng::log::Level::Info);
    world_ = std::make_unique<eng::World>(platform_, &store_);
    registerGameTypes();
  }
  void TearDown() override { world_.reset(); }

  // Loads `objects` (the JSON list of a scene's objects) and runs the first frame.
  void loadObjects(const std::string& objects) {
    ASSERT_TRUE(dir_.ok());
    const std::string file = dir_.write("scene.json", "{ \"name\": \"TimelineTest\", \"objects\": " + objects + " }");
    ASSERT_TRUE(world_->loadSceneFile(file));
    ASSERT_TRUE(world_->loader().problems().empty()) << log_.joined();
    steps(1);
  }
  void steps(int n = 1) {
    for (int i = 0; i < n; ++i) world_->step(kDt);
  }
  template <class T>
  T* get(const std::string& path) const {
    eng::SceneObject* o = world_->find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->getComponent<T>() : nullptr;
  }

  vtest::LogCapture log_;  // first in, last out
  vtest::TempFolder dir_{"vel_timeline"};
  eng::MemoryStore store_;
  eng::HeadlessPlatform platform_;
  std::unique_ptr<eng::World> world_;
};

// An object "Box" whose animator slides it from x = 0 to x = 10 in its state "slide" (1 s).
inline const char* kSlidingBox = R"(
  { "name": "Box", "components": [ { "type": "Animator", "fields": { "states": [
      { "name": "slide", "clip": { "length": 1, "curves": [
          { "path": "", "property": "localPosition",
            "keys": [ { "t": 0, "value": [0, 0, 0, 0] }, { "t": 1, "value": [10, 0, 0, 0] } ] } ] } } ] } } ] })";

}  // namespace timeline_test
