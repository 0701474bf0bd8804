#pragma once
// The workshop chapter in a headless world, driven through the real finger path: scripted
// touches, one 60 Hz frame per step. Shared by the camera rig and touch dispatch tests.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/finger_input.h"
#include "engine/math/math.h"
#include "engine/physics/physics.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_system.h"
#include "engine/store/memory_store.h"
#include "engine/util/log.h"
#include "game/core/game_hooks.h"
#include "game/core/game_manager.h"
#include "game/core/save_local_data.h"
#include "game/interaction/base_action_item.h"
#include "game/register_game.h"
#include "game/room/base_room_part.h"
#include "game/room/kest_camer_manager.h"
#include "game/room/kest_room_manager.h"
#include "game/room/kest_touch_manager.h"

namespace workshop {

inline const std::string kScene = std::string(VELLAMAR_SOURCE_DIR) + "/tests/fixtures/scenes/workshop.json";
inline constexpr float kDt = 1.0f / 60;

struct LogLine {
  eng::log::Level level;
  std::string text;
};

class WorkshopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::log::setMinLevel(eng::log::Level::Info);
    eng::log::setSink([this](eng::log::Level l, std::string_view, const std::string& text) {
      lines_.push_back({l, text});
    });
    SaveLocalData::setStore(&store_);
    GameHooks::playZoom = [this] { ++zooms_; };
    world_ = std::make_unique<eng::World>(platform_, &store_);
    registerGameTypes();
    ASSERT_TRUE(world_->loadSceneFile(kScene));
  }
  void TearDown() override {
    world_.reset();
    SaveLocalData::setStore(nullptr);
    GameHooks::reset();
    eng::log::setSink({});
  }

  void steps(int n = 1) {
    for (int i = 0; i < n; ++i) world_->step(kDt);
  }
  // The first frame builds the tree; the saved steps are restored 0.35 s later.
  void startChapter() {
    steps(1);
    ASSERT_NE(rm(), nullptr);
    for (int i = 0; i < 60 && rm()->isInvoking("doSaveStep"); ++i) steps(1);
    ASSERT_FALSE(rm()->isInvoking("doSaveStep"));
  }
  // Frames until finger input is on again (a move has ended); the number of frames taken.
  int waitForInput(int maxFrames = 600) {
    int n = 0;
    while (!input().isOn() && n < maxFrames) {
      steps(1);
      ++n;
    }
    return n;
  }

  eng::FingerInput& input() { return world_->input(); }
  KestRoomManager* rm() const { return KestRoomManager::instance(); }
  KestCamerManager* rig() const { return KestCamerManager::instance(); }
  KestTouchManager* touch() const { return KestTouchManager::instance(); }
  GameManager* gm() const { return GameManager::instance(); }
  BaseRoomPart* part(const std::string& id) const { return rm()->findPartById(id); }
  eng::SceneObject* find(const std::string& path) const { return world_->find(path); }
  BaseActionItem* item(const std::string& path) const {
    eng::SceneObject* o = find(path);
    return o ? o->getComponent<BaseActionItem>() : nullptr;
  }

  // ---- screen ----
  eng::Vec2 screenSize() const { return platform_.screenSize(); }
  eng::Camera* rayCamera() const { return touch()->cam.get(); }
  eng::Vec2 screenPointOf(const eng::Vec3& worldPoint) const {
    const eng::Vec3 p = rayCamera()->worldToScreenPoint(worldPoint, screenSize());
    return eng::Vec2(p.x, p.y);
  }
  eng::Vec2 screenPointOf(const std::string& path) const { return screenPointOf(find(path)->position()); }
  // What the dispatch's ray hits at a screen point (null: nothing).
  eng::SceneObject* sceneHitAt(const eng::Vec2& px) const {
    auto hit = world_->physics().raycast(rayCamera()->screenPointToRay(px, screenSize()));
    return hit ? hit->object : nullptr;
  }
  // A screen point where neither the room nor the interface is hit, scanning from the top.
  eng::Vec2 emptyPoint() const {
    const eng::Vec2 s = screenSize();
    for (float fy = 0.9f; fy > 0.05f; fy -= 0.1f)
      for (float fx = 0.3f; fx < 0.75f; fx += 0.1f) {
        const eng::Vec2 p(s.x * fx, s.y * fy);
        if (!sceneHitAt(p) && eng::raycast(*world_, p, 1u << eng::kUILayer).empty()) return p;
      }
    ADD_FAILURE() << "no empty screen point";
    return eng::Vec2(0.0f);
  }

  // ---- fingers (touch id 1, one frame per change) ----
  void press(const eng::Vec2& px) {
    platform_.fingers().press(1, px);
    steps(1);
  }
  void moveTo(const eng::Vec2& px) {
    platform_.fingers().move(1, px);
    steps(1);
  }
  void release() {
    platform_.fingers().release(1);
    steps(1);
  }
  void tap(const eng::Vec2& px) {
    press(px);
    release();
  }
  // Press, one move by `delta`, release.
  void drag(const eng::Vec2& from, const eng::Vec2& delta) {
    press(from);
    moveTo(from + delta);
    release();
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
  int zooms_ = 0;
};

// Yaw and pitch as the rig reads them (wrapped above 220).
inline float readPitch(const eng::SceneObject* o) { return eng::wrapAbove(o->eulerAngles().x, 220); }
inline float readYaw(const eng::SceneObject* o) { return eng::wrapAbove(o->eulerAngles().y, 220); }

}  // namespace workshop
