// Persistent singletons: the "DDOL" scene object, the object made when there is none, and
// their survival across scene loads and worlds.
#include "game/core/ddol_singleton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "engine/store/memory_store.h"
#include "game/core/game_hooks.h"
#include "game/core/kest_data.h"
#include "game/core/save_local_data.h"
#include "game/register_game.h"
#include "tests/support/log_capture.h"

namespace {

const std::string kWorkshop = std::string(VELLAMAR_SOURCE_DIR) + "/tests/fixtures/scenes/workshop.json";

class DDOLSingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveLocalData::setStore(&store_);
    world_ = std::make_unique<eng::World>(platform_, &store_);
    registerGameTypes();
    char pattern[] = "/tmp/ddol_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    world_.reset();
    SaveLocalData::setStore(nullptr);
    GameHooks::reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::string writeScene(const std::string& name, const std::string& json) {
    const std::string path = dir_ + "/" + name + ".json";
    std::ofstream(path) << json;
    return path;
  }

  vtest::LogCapture quiet_;  // keeps the expected warnings off the output
  eng::MemoryStore store_;
  eng::HeadlessPlatform platform_;
  std::unique_ptr<eng::World> world_;
  std::string dir_;
};

TEST_F(DDOLSingletonTest, TakesTheSceneObjectNamedDDOLAndKeepsItAcrossScenes) {
  const std::string boot = writeScene("boot", R"({ "name": "Boot", "objects": [
      { "name": "Menu" },
      { "name": "Holder", "children": [ { "name": "DDOL", "components": [ { "type": "KestData" } ] } ] } ] })");
  ASSERT_TRUE(world_->loadSceneFile(boot));
  eng::SceneObject* ddol = world_->find("DDOL");
  ASSERT_NE(ddol, nullptr);
  KestData* fromScene = ddol->getComponent<KestData>();
  ASSERT_NE(fromScene, nullptr);

  KestData* data = KestData::Instance();
  EXPECT_EQ(data, fromScene) << "the component already on DDOL is taken";
  EXPECT_TRUE(ddol->persistent());
  EXPECT_EQ(ddol->parent(), nullptr) << "a persistent object is a root";
  EXPECT_EQ(world_->find("KestData"), nullptr) << "no object of its own is made";

  ASSERT_TRUE(world_->loadSceneFile(kWorkshop));
  EXPECT_EQ(world_->find("Holder"), nullptr) << "the old scene is gone";
  EXPECT_EQ(world_->find("DDOL"), ddol);
  EXPECT_EQ(KestData::Instance(), data);
  EXPECT_TRUE(data->hasInit()) << "the workshop's chapter controller started the same game state";
}

TEST_F(DDOLSingletonTest, AddsTheComponentToADDOLObjectWithoutIt) {
  const std::string boot = writeScene("boot", R"({ "name": "Boot", "objects": [ { "name": "DDOL" } ] })");
  ASSERT_TRUE(world_->loadSceneFile(boot));
  KestData* data = KestData::Instance();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->object(), world_->find("DDOL"));
  EXPECT_TRUE(data->object()->persistent());
}

TEST_F(DDOLSingletonTest, WithoutDDOLAnObjectNamedAfterTheTypeIsMade) {
  EXPECT_EQ(KestData::existing(), nullptr);
  KestData* data = KestData::Instance();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->object()->name(), "KestData");
  EXPECT_TRUE(data->object()->persistent());
  EXPECT_EQ(KestData::existing(), data);
  EXPECT_EQ(KestData::Instance(), data);

  ASSERT_TRUE(world_->loadSceneFile(kWorkshop));
  EXPECT_EQ(KestData::Instance(), data);
  EXPECT_EQ(world_->find("KestData"), data->object());
}

TEST_F(DDOLSingletonTest, AnEndedWorldGivesAFreshInstance) {
  KestData* first = KestData::Instance();
  ASSERT_NE(first, nullptr);
  first->curLevel = 42;
  world_.reset();
  EXPECT_EQ(KestData::existing(), nullptr) << "the instance ended with its world";
  world_ = std::make_unique<eng::World>(platform_, &store_);
  KestData* second = KestData::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->curLevel, 0);
  EXPECT_EQ(second->object()->world(), world_.get());
}

}  // namespace
