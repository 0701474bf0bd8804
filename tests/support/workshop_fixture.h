#pragma once
// The workshop chapter in a headless world, driven as a player drives it: a settings store,
// the headless platform and a world with the game's components, the scene loaded when the
// suite asks (so that saved progress can be written first), 60 Hz frames, fingers on the
// screen (touch id 1, one frame per change), the touch dispatch's screen projections, the
// chapter's managers, the hint's state, and the log. The chapter, camera-rig, touch,
// item-bar and play-through suites build on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/finger_input.h"
#include "engine/math/math.h"
#include "engine/physics/physics.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/store/memory_store.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/util/log.h"
#include "game/core/game_hooks.h"
#include "game/core/game_manager.h"
#include "game/core/kest_manager.h"
#include "game/core/save_local_data.h"
#include "game/interaction/base_action_item.h"
#include "game/register_game.h"
#include "game/room/base_room_part.h"
#include "game/room/kest_camer_manager.h"
#include "game/room/kest_room_manager.h"
#include "game/room/kest_touch_manager.h"
#include "tests/support/log_capture.h"
#include "tools/autoplay/finger_trace.h"
#include "tools/autoplay/gesture_generators.h"
#include "tools/autoplay/scripted_finger.h"

namespace vtest {

inline const std::string kWorkshop = std::string(VELLAMAR_SOURCE_DIR) + "/assets/scenes/workshop.json";
// The loading scene every scene change passes through.
inline const std::string kLoadScene = std::string(VELLAMAR_SOURCE_DIR) + "/assets/scenes/Load.json";
// One frame.
inline constexpr float kDt = 1.0f / 60;

class WorkshopFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::log::setMinLevel(eng::log::Level::Info);
    SaveLocalData::setStore(&store_);
    GameHooks::playClick = [this] { ++clicks_; };
    GameHooks::playZoom = [this] { ++zooms_; };
    world_ = std::make_unique<eng::World>(platform_, &store_);
    registerGameTypes();
  }
  void TearDown() override {
    world_.reset();
    SaveLocalData::setStore(nullptr);
    GameHooks::reset();
  }

  // ---- scenes and frames ----
  void load(const std::string& path = kWorkshop) { ASSERT_TRUE(world_->loadSceneFile(path)); }
  void steps(int n = 1) {
    for (int i = 0; i < n; ++i) world_->step(kDt);
  }
  void stepSeconds(float s) { steps(static_cast<int>(s / kDt + 0.5f)); }
  // The first frame builds the tree; the saved steps are restored 0.35 s later (after the
  // controller's delayed start at 0.25 s).
  void startChapter() {
    steps(1);
    ASSERT_NE(rm(), nullptr);
    for (int i = 0; i < 60 && (rm()->isInvoking("doSaveStep") || (gm() && gm()->isInvoking("StartGame"))); ++i)
      steps(1);
    ASSERT_FALSE(rm()->isInvoking("doSaveStep"));
  }
  // Frames until finger input is on again (a camera move has ended), at most `maxFrames`;
  // the number of frames taken.
  int framesUntilInput(int maxFrames = 600) {
    int n = 0;
    while (!input().isOn() && n < maxFrames) {
      steps(1);
      ++n;
    }
    return n;
  }
  // The same, failing when the move does not end.
  void waitForInput(int maxFrames = 600) {
    framesUntilInput(maxFrames);
    ASSERT_TRUE(input().isOn()) << "a camera move did not end";
  }
  // Jumps into a part (no flight) and lets the view settle there for a frame.
  void enterNow(const std::string& id) {
    BaseRoomPart* p = part(id);
    ASSERT_NE(p, nullptr) << id;
    rig()->gotoRoomOnNow(p);
    steps(1);
  }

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
  eng::UiRect* uiRect(const std::string& path) const {
    eng::SceneObject* o = find(path);
    return o ? o->getComponent<eng::UiRect>() : nullptr;
  }
  // The centre of a shown interface element on the screen.
  eng::Vec2 centreOf(const std::string& path) const {
    eng::UiRect* r = uiRect(path);
    EXPECT_NE(r, nullptr) << path << " is not a shown interface element";
    return r ? r->screenRect().center() : eng::Vec2(-1.0f);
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
  // What the autoplayer hands a gesture generator for `item` when the hint's marker points
  // at it.
  autoplay::GestureContext markedContextOf(BaseActionItem* item) const {
    autoplay::GestureContext c;
    c.item = item;
    c.className = item->typeName();
    c.itemPoint = screenPointOf(item->object()->position());
    c.marker = c.itemPoint;
    c.screenSize = screenSize();
    c.toScreen = [this](const eng::Vec3& p) { return screenPointOf(p); };
    return c;
  }
  // Plays a finger trace as the autoplayer does (touch 1), sample by sample in game time.
  void play(const autoplay::FingerTrace& t) {
    autoplay::ScriptedFinger finger(platform_.fingers(), 1);
    autoplay::FingerTracePlayer player;
    player.start(t);
    while (player.feed(finger, kDt)) steps(1);
  }
  // A finger on the centre of a shown interface element, then lifted.
  void tapUi(const std::string& path) {
    eng::UiRect* r = uiRect(path);
    ASSERT_NE(r, nullptr) << path << " is not a shown interface element in " << curPart();
    tap(r->screenRect().center());
  }
  void pressHint() { tapUi("UI/HintBtn"); }

  // ---- the hint: the button, the cool-down indicator and the tap marker ----
  bool hintShown() const { return gm()->hintBtn && gm()->hintBtn->activeSelf(); }
  bool coolingShown() const { return gm()->cding && gm()->cding->activeSelf(); }
  bool markerShown() const { return gm()->clickObj && gm()->clickObj->activeSelf(); }
  float fill() const { return gm()->cdImg ? gm()->cdImg->fillAmount : -1.0f; }
  eng::Vec2 markerAt() const {
    eng::UiRect* r = gm()->clickObj ? gm()->clickObj->getComponent<eng::UiRect>() : nullptr;
    return r ? r->screenRect().center() : eng::Vec2(-1.0f);
  }

  // ---- log ----
  // Lines of any level whose whole text is `exact`.
  int countLines(const std::string& exact) const {
    int n = 0;
    for (const LogCapture::Line& l : log_.all())
      if (l.text == exact) ++n;
    return n;
  }
  std::vector<std::string> errors() const { return log_.errors(); }

  LogCapture log_;  // first in, last out: the world's teardown still logs into it
  eng::MemoryStore store_;
  eng::HeadlessPlatform platform_;
  std::unique_ptr<eng::World> world_;
  int clicks_ = 0;  // tap sounds
  int zooms_ = 0;   // zoom sounds of long camera moves
};

}  // namespace vtest
