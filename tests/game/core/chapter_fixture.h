#pragma once
// The workshop chapter in a headless world for the chapter controller and the application
// manager: saved progress written before the scene loads, variants of the workshop with
// objects replaced, buttons pressed through the touch dispatch (a finger on the centre of
// the button's screen rect), and the log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/files/assets.h"
#include "engine/input/finger_input.h"
#include "engine/math/math.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/store/memory_store.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/util/log.h"
#include "game/core/game_hooks.h"
#include "game/core/game_manager.h"
#include "game/core/kest_data.h"
#include "game/core/kest_manager.h"
#include "game/core/save_local_data.h"
#include "game/interaction/base_action_item.h"
#include "game/register_game.h"
#include "game/room/base_room_part.h"
#include "game/room/kest_camer_manager.h"
#include "game/room/kest_room_manager.h"
#include "game/room/kest_touch_manager.h"

namespace chapter_test {

inline const std::string kWorkshop = std::string(VELLAMAR_SOURCE_DIR) + "/tests/fixtures/scenes/workshop.json";
inline constexpr float kDt = 1.0f / 60;

struct LogLine {
  eng::log::Level level;
  std::string text;
};

class ChapterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::log::setMinLevel(eng::log::Level::Info);
    eng::log::setSink([this](eng::log::Level l, std::string_view, const std::string& text) {
      lines_.push_back({l, text});
    });
    SaveLocalData::setStore(&store_);
    GameHooks::playClick = [this] { ++clicks_; };
    world_ = std::make_unique<eng::World>(platform_, &store_);
    registerGameTypes();
    char pattern[] = "/tmp/chapter_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    oldAssets_ = eng::assets::root();
  }
  void TearDown() override {
    world_.reset();
    eng::assets::setRoot(oldAssets_);
    SaveLocalData::setStore(nullptr);
    GameHooks::reset();
    GameManager::promotionReady = {};
    GameManager::promotionConnected = {};
    eng::log::setSink({});
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // ---- scenes ----
  // The workshop's progress as stored before the chapter starts (8 steps; tools by id).
  void saveProgress(const std::vector<int>& steps, const std::vector<int>& tools = {}) {
    SaveLocalData::SetIntArray(KestData::stepKey(90), steps);
    SaveLocalData::SetIntArray(KestData::toolKey(90), tools);
  }
  void load(const std::string& path = kWorkshop) { ASSERT_TRUE(world_->loadSceneFile(path)); }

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
    const std::string path = dir_ + "/" + name + ".json";
    std::ofstream(path) << doc.dump(2);
    return path;
  }
  // A packaged-files folder whose scenes/ holds the given documents, made the assets root.
  void useAssets(const std::vector<std::pair<std::string, nlohmann::json>>& scenes) {
    const std::string root = dir_ + "/assets";
    std::filesystem::create_directories(root + "/scenes");
    for (const auto& [name, doc] : scenes) std::ofstream(root + "/scenes/" + name + ".json") << doc.dump(2);
    eng::assets::setRoot(root);
  }

  // ---- frames ----
  void steps(int n = 1) {
    for (int i = 0; i < n; ++i) world_->step(kDt);
  }
  void stepSeconds(float s) { steps(static_cast<int>(s / kDt + 0.5f)); }
  // The first frame builds the tree; the saved steps are restored 0.35 s later (after the
  // controller's delayed start at 0.25 s).
  void startChapter() {
    steps(1);
    ASSERT_NE(rm(), nullptr);
    for (int i = 0; i < 60 && (rm()->isInvoking("doSaveStep") || gm()->isInvoking("StartGame")); ++i) steps(1);
    ASSERT_FALSE(rm()->isInvoking("doSaveStep"));
  }
  // Frames until finger input is on again (a camera move has ended).
  void waitForInput(int maxFrames = 600) {
    for (int n = 0; !input().isOn() && n < maxFrames; ++n) steps(1);
    ASSERT_TRUE(input().isOn()) << "a camera move did not end";
  }
  // Enters a part at once (no flight).
  void enter(const std::string& id) {
    BaseRoomPart* p = part(id);
    ASSERT_NE(p, nullptr) << id;
    rig()->gotoRoomOnNow(p);
  }

  // ---- fingers ----
  void press(const eng::Vec2& px) {
    platform_.fingers().press(1, px);
    steps(1);
  }
  void release() {
    platform_.fingers().release(1);
    steps(1);
  }
  void tapAt(const eng::Vec2& px) {
    press(px);
    release();
  }
  eng::UiRect* uiRect(const std::string& path) const {
    eng::SceneObject* o = world_->find(path);
    return o ? o->getComponent<eng::UiRect>() : nullptr;
  }
  eng::Vec2 centreOf(const std::string& path) const {
    eng::UiRect* r = uiRect(path);
    EXPECT_NE(r, nullptr) << path << " is not a shown interface element";
    return r ? r->screenRect().center() : eng::Vec2(-1.0f);
  }
  // A finger on the centre of a shown button, then lifted.
  void tapButton(const std::string& path) {
    const eng::Vec2 at = centreOf(path);
    if (at.x >= 0) tapAt(at);
  }
  void pressHint() { tapButton("UI/HintBtn"); }

  // ---- lookups ----
  eng::FingerInput& input() { return world_->input(); }
  KestRoomManager* rm() const { return KestRoomManager::instance(); }
  KestCamerManager* rig() const { return KestCamerManager::instance(); }
  KestTouchManager* touch() const { return KestTouchManager::instance(); }
  GameManager* gm() const { return GameManager::instance(); }
  KestManager* km() const { return KestManager::existing(); }
  BaseRoomPart* part(const std::string& id) const { return rm()->findPartById(id); }
  std::string curPart() const { return rm() && rm()->curRoom ? rm()->curRoom->id : std::string("(none)"); }
  eng::SceneObject* find(const std::string& path) const { return world_->find(path); }
  BaseActionItem* item(const std::string& path) const {
    eng::SceneObject* o = find(path);
    return o ? o->getComponent<BaseActionItem>() : nullptr;
  }
  std::string storedSteps() const { return store_.getString(KestData::stepKey(90)).value_or("(none)"); }

  // The hint's state: the button, the cool-down indicator and the tap marker.
  bool hintShown() const { return gm()->hintBtn && gm()->hintBtn->activeSelf(); }
  bool coolingShown() const { return gm()->cding && gm()->cding->activeSelf(); }
  bool markerShown() const { return gm()->clickObj && gm()->clickObj->activeSelf(); }
  float fill() const { return gm()->cdImg ? gm()->cdImg->fillAmount : -1.0f; }
  eng::Vec2 markerAt() const {
    eng::UiRect* r = gm()->clickObj ? gm()->clickObj->getComponent<eng::UiRect>() : nullptr;
    return r ? r->screenRect().center() : eng::Vec2(-1.0f);
  }

  // ---- log ----
  int countLines(const std::string& exact) const {
    int n = 0;
    for (const LogLine& l : lines_)
      if (l.text == exact) ++n;
    return n;
  }
  std::vector<std::string> errors() const {
    std::vector<std::string> out;
    for (const LogLine& l : lines_)
      if (l.level == eng::log::Level::Error) out.push_back(l.text);
    return out;
  }

  eng::MemoryStore store_;
  eng::HeadlessPlatform platform_;
  std::unique_ptr<eng::World> world_;
  std::vector<LogLine> lines_;
  std::string dir_;
  std::string oldAssets_;
  int clicks_ = 0;
};

}  // namespace chapter_test
