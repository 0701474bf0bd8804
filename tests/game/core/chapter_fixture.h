#pragma once
// The workshop chapter for the chapter controller and the application manager: saved
// progress written before the scene loads, variants of the workshop with objects replaced,
// and a packaged-files folder of scenes. The world, frames, fingers and log come from the
// shared workshop fixture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/files/assets.h"
#include "game/core/game_manager.h"
#include "game/core/kest_data.h"
#include "game/core/save_local_data.h"
#include "tests/support/temp_folder.h"
#include "tests/support/workshop_fixture.h"

namespace chapter_test {

class ChapterTest : public vtest::WorkshopFixture {
 protected:
  void SetUp() override {
    WorkshopFixture::SetUp();
    ASSERT_TRUE(dir_.ok());
    oldAssets_ = eng::assets::root();
  }
  void TearDown() override {
    WorkshopFixture::TearDown();
    eng::assets::setRoot(oldAssets_);
    GameManager::promotionReady = {};
    GameManager::promotionConnected = {};
  }

  // ---- scenes ----
  // The workshop's progress as stored before the chapter starts (8 steps; tools by id).
  void saveProgress(const std::vector<int>& steps, const std::vector<int>& tools = {}) {
    SaveLocalData::SetIntArray(KestData::stepKey(90), steps);
    SaveLocalData::SetIntArray(KestData::toolKey(90), tools);
  }

  static nlohmann::json readScene(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str(), nullptr, true, /*ignore_comments=*/true);
  }
  // The scene object at "Root/Child/..." in a scene document (null when missing).
  static nlohmann::json* objectAt(nlohmann::json& doc, const std::string& path) {
    nlohmann::json* list = &doc["objects"];
    nlohmann::json* found = nullptr;
    std::stringstream ss(path);
    std::string name;
    while (std::getline(ss, name, '/')) {
      found = nullptr;
      if (!list->is_array()) return nullptr;
      for (auto& o : *list)
        if (o.value("name", "") == name) found = &o;
      if (!found) return nullptr;
      list = &(*found)["children"];
    }
    return found;
  }
  // Replaces the object at `path` by a plain box carrying only `component` (with `fields`).
  static void replaceWith(nlohmann::json& doc, const std::string& path, const std::string& component,
                          const nlohmann::json& fields = nlohmann::json::object()) {
    nlohmann::json* o = objectAt(doc, path);
    ASSERT_NE(o, nullptr) << path;
    o->erase("template");
    (*o)["collider"] = {{"type", "box"}};
    (*o)["shape"] = "box";
    if (!o->contains("transform")) (*o)["transform"] = {{"scale", 0.3}};
    (*o)["components"] = nlohmann::json::array({{{"type", component}, {"fields", fields}}});
  }
  // Writes a document to the test folder (as "<name>.json") and gives its path.
  std::string writeScene(const nlohmann::json& doc, const std::string& name = "variant") {
    return dir_.write(name + ".json", doc.dump(2));
  }
  // A packaged-files folder whose scenes/ holds the given documents, made the assets root.
  void useAssets(const std::vector<std::pair<std::string, nlohmann::json>>& scenes) {
    const std::string root = dir_.path() + "/assets";
    std::filesystem::create_directories(root + "/scenes");
    // The template files the scenes include are the game's.
    std::error_code linked;  // there already from an earlier call
    std::filesystem::create_directory_symlink(oldAssets_ + "/scenes/shared", root + "/scenes/shared", linked);
    for (const auto& [name, doc] : scenes) dir_.write("assets/scenes/" + name + ".json", doc.dump(2));
    eng::assets::setRoot(root);
  }

  std::string storedSteps() const { return store_.getString(KestData::stepKey(90)).value_or("(none)"); }

  vtest::TempFolder dir_{"chapter_test"};
  std::string oldAssets_;
};

}  // namespace chapter_test
