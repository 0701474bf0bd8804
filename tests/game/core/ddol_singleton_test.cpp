// Persistent singletons: the "DDOL" scene object, the object made when there is none, and
// their survival across scene loads and worlds.
#include "game/core/ddol_singleton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/world.h"
#include "game/core/kest_data.h"
#include "tests/support/temp_folder.h"
#include "tests/support/workshop_fixture.h"

namespace {

using vtest::kWorkshop;

// A headless world with the game's components (no scene loaded) and a folder for the
// boot scenes written by the cases.
class DDOLSingletonTest : public vtest::WorkshopFixture {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the cases can write their
    // boot scenes without checking the folder again.
    WorkshopFixture::SetUp();
    ASSERT_TRUE(dir_.ok());
  }

  std::string writeScene(const std::string& name, const std::string& json) { return dir_.write(name + ".json", json); }

  vtest::TempFolder dir_{"ddol_test"};
};

TEST_F(DDOLSingletonTest, TakesTheSceneObjectNamedDDOLAndKeepsItAcrossScenes) {
  const std::string boot = writeScene("boot", R"({ "name": "Boot", "objects": [
      { "name": "Menu" },
      { "name": "Holder", "children": [ { "name": "DDOL", "components": [ { "type": "KestData" } ] } ] } ] })");
  // DDOL sits one level down here, so the case covers both finding it below another object and
  // lifting it out to become a root.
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

  // Holder was DDOL's parent in the file and goes with the old scene; DDOL outlives it because
  // Instance() had already detached it and marked it persistent.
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
  // existing() has to be asked first: it only looks, whereas Instance() makes the object when
  // there is none.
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
  // The value marks the first instance. Comparing pointers would prove little, since the second
  // object may be given the same memory; a curLevel of 0 shows that it is new.
  first->curLevel = 42;
  // The old world is ended explicitly. Assigning the new one straight away would construct it
  // while the old world and its singleton were still alive, and existing() could not be checked in
  // between.
  world_.reset();
  EXPECT_EQ(KestData::existing(), nullptr) << "the instance ended with its world";
  world_ = std::make_unique<eng::World>(platform_, &store_);
  KestData* second = KestData::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->curLevel, 0);
  EXPECT_EQ(second->object()->world(), world_.get());
}

}  // namespace
