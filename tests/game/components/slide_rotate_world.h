#pragma once
// The workshop with one of the slide-rotate components put in place of an action item (the
// hall's switch, step 0 in the hall, or the desk's bell, step 1 on the desk), or another
// host scene a derived world names (the chapter room of the chapters' puzzle tests), driven through
// the real finger path: the headless platform's fingers, the touch dispatch, the components.
// One-shot sounds are recorded by name; the drag loop is read from the audio manager. Also
// the item-bar helpers the tool-driven wheel needs, a trace player for the autoplay gestures,
// and rotation checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/math.h"
#include "engine/ui/ui_rect.h"
#include "game/core/game_hooks.h"
#include "game/core/kest_data.h"
#include "game/core/tool_data.h"
#include "game/frontend/audio_manager.h"
#include "game/interaction/inventory.h"
#include "game/interaction/item.h"
#include "tests/game/core/chapter_fixture.h"
#include "tools/autoplay/finger_trace.h"
#include "tools/autoplay/gesture_generators.h"

namespace slide_rotate_test {

inline constexpr const char* kSwitch = "Hall/Switch";
inline constexpr const char* kBell = "Hall/Desk/Bell";
inline constexpr const char* kHit = "varn_hit_limit_1";
inline constexpr const char* kSlider = "varn_metal_slider_loop";

// The scene a component is put into: its file, its chapter number and its number of steps.
struct HostScene {
  std::string file;
  int chapter;
  std::size_t steps;
};
inline const HostScene kWorkshopHost{vtest::kWorkshop, 90, 9};

class SlideRotateWorld : public chapter_test::ChapterTest {
 protected:
  void SetUp() override {
    ChapterTest::SetUp();
    GameHooks::playSound = [this](const std::string& n) { sounds_.push_back(n); };
  }
  void TearDown() override {
    ToolData::curToolArr = ToolData::Tool_90;
    ChapterTest::TearDown();
  }

  // ---- scenes ----
  // The next load starts from this saved progress (one entry per step of the host scene)
  // instead of a fresh chapter.
  void restoring(std::vector<int> steps) { restoring_ = std::move(steps); }
  // The host scene with the object at `path` replaced by a small box carrying `component`
  // (with `fields`), placed at `transform`, with `children`; `edit` may change more of the
  // document. The chapter starts fresh (no steps done, no tools held), or from the progress
  // given to restoring().
  void loadWith(const std::string& path, const std::string& component, const nlohmann::json& fields,
                const nlohmann::json& transform, const nlohmann::json& children = nlohmann::json::array(),
                const std::function<void(nlohmann::json&)>& edit = {}) {
    nlohmann::json doc = readScene(host_.file);
    replaceWith(doc, path, component, fields);
    nlohmann::json* o = objectAt(doc, path);
    ASSERT_NE(o, nullptr);
    (*o)["transform"] = transform;
    if (!children.empty()) (*o)["children"] = children;
    if (edit) edit(doc);
    SaveLocalData::SetIntArray(KestData::stepKey(host_.chapter),
                               restoring_.empty() ? std::vector<int>(host_.steps, 0) : restoring_);
    SaveLocalData::SetIntArray(KestData::toolKey(host_.chapter), {});
    restoring_.clear();
    ASSERT_TRUE(world_->loadSceneFile(writeScene(doc)));
    startChapter();
    rest_ = find(path)->localRotation();
    sounds_.clear();
  }
  // The component in the hall, in the switch's place (step 0), seen from the hall's start.
  void loadInHall(const std::string& component, const nlohmann::json& fields,
                  const nlohmann::json& children = nlohmann::json::array(),
                  const std::function<void(nlohmann::json&)>& edit = {}) {
    loadWith(kSwitch, component, fields, {{"position", {-2, 0, 3}}, {"scale", 0.3}}, children, edit);
  }
  template <class T>
  T* comp(const std::string& path = kSwitch) const {
    eng::SceneObject* o = find(path);
    return o ? o->getComponent<T>() : nullptr;
  }
  eng::SceneObject* handle() const { return find(kSwitch); }
  std::string stepKey() const { return store_.getString(KestData::stepKey(host_.chapter)).value_or(""); }
  bool stepSaved(int i) const {
    const std::string k = stepKey();
    return k.size() > std::size_t(2 * i) && k[std::size_t(2 * i)] == '1';
  }

  // ---- fingers ----
  // Presses on the object at `path` (the ray must reach it first) and holds.
  void pressOn(const std::string& path) {
    const eng::Vec2 p = screenPointOf(path);
    ASSERT_EQ(sceneHitAt(p), find(path)) << path << " is not the first thing under its screen point";
    press(p);
    at_ = p;
  }
  // Moves the held finger by `total` pixels in `frames` equal frames.
  void moveBy(eng::Vec2 total, int frames) {
    const eng::Vec2 from = at_;
    for (int k = 1; k <= frames; ++k) moveTo(from + total * (float(k) / float(frames)));
    at_ = from + total;
  }
  // Press on the object, a horizontal drag of `dx` pixels in `frames` frames, release.
  void dragOn(const std::string& path, float dx, int frames) {
    pressOn(path);
    moveBy(eng::Vec2(dx, 0), frames);
    release();
  }
  // What the autoplayer hands a generator for the item at `path`.
  autoplay::GestureContext contextFor(const std::string& path) const {
    autoplay::GestureContext c;
    c.item = item(path);
    c.className = c.item ? c.item->typeName() : "";
    c.itemPoint = screenPointOf(path);
    c.screenSize = screenSize();
    c.toScreen = [this](const eng::Vec3& p) { return screenPointOf(p); };
    c.toolSlot = [](int toolId) -> std::optional<eng::Vec2> {
      const Inventory* bar = Inventory::instance();
      return bar ? bar->centerItemById(toolId) : std::nullopt;
    };
    return c;
  }

  // ---- frames ----
  // Frames until `done` holds (at most `maxFrames`); the count, or -1 when it never did.
  int framesUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int n = 1; n <= maxFrames; ++n) {
      steps(1);
      if (done()) return n;
    }
    return -1;
  }

  // ---- sounds ----
  int played(const std::string& name) const { return int(std::count(sounds_.begin(), sounds_.end(), name)); }
  AudioManager* audio() const { return AudioManager::existing(); }
  // The frames of drag loop asked for by the last playLoopSnd of this frame (the audio
  // manager has already counted this frame off).
  int loopAskedThisFrame() const { return audio() ? audio()->curSndTimes + 1 : -1; }
  bool loopPlaying() const { return audio() && audio()->curLoopSnd && audio()->curLoopSnd->playing(); }
  bool loopRegistered(const std::string& name) const { return audio() && audio()->loopSnd.count(name) > 0; }

  // ---- rotations ----
  // The object's local rotation is its rest rotation turned by `deg` about `axis` in its own
  // axes (within 0.05 degrees).
  ::testing::AssertionResult turnedBy(const eng::SceneObject* o, const eng::Vec3& axis, float deg,
                                      const eng::Quat& rest) const {
    const eng::Quat want = rest * eng::angleAxis(deg, axis);
    const float off = eng::quatAngle(o->localRotation(), want);
    if (off <= 0.05f) return ::testing::AssertionSuccess();
    const eng::Vec3 e = o->localEulerAngles();
    return ::testing::AssertionFailure() << o->name() << " is " << off << " degrees off a turn of " << deg
                                         << " (Euler now " << e.x << ", " << e.y << ", " << e.z << ")";
  }
  ::testing::AssertionResult turnedBy(const eng::SceneObject* o, const eng::Vec3& axis, float deg) const {
    return turnedBy(o, axis, deg, rest_);
  }

  // ---- the item bar ----
  Inventory* bar() const { return Inventory::instance(); }
  eng::Vec2 slotPoint(std::size_t i) const {
    return bar()->allItem[i]->object()->getComponent<eng::UiRect>()->screenRect().center();
  }
  std::string heldKey() const { return store_.getString(KestData::toolKey(host_.chapter)).value_or(""); }
  // Takes a tool by tapping its item in the hall, and waits for it to land in its slot.
  void take(const std::string& path) {
    const eng::Vec2 p = screenPointOf(path);
    ASSERT_EQ(sceneHitAt(p), find(path)) << path;
    tap(p);
    for (int n = 0; n < 240; ++n) {
      bool flying = false;
      for (auto& s : bar()->allItem)
        if (s && !s->allShowImg.empty()) flying = true;
      if (!flying) return;
      steps(1);
    }
    FAIL() << path << " never landed";
  }
  // Drags bar slot `i` to a screen point in `frames` frames and holds it there past the bar's
  // tap time before the release.
  void dragSlotTo(std::size_t i, const eng::Vec2& to, int frames = 20) {
    const eng::Vec2 from = slotPoint(i);
    press(from);
    for (int k = 1; k < frames; ++k) moveTo(from + (to - from) * (float(k) / float(frames - 1)));
    release();
  }

  HostScene host_ = kWorkshopHost;
  std::vector<std::string> sounds_;
  std::vector<int> restoring_;
  eng::Quat rest_{1, 0, 0, 0};
  eng::Vec2 at_{0.0f};
};

}  // namespace slide_rotate_test
