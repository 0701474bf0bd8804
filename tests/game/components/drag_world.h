#pragma once
// The workshop with its first step (the hall's switch, at Hall/Switch) replaced by a drag
// component, for the drag component suites and their autoplay gestures: the item's object
// document (components, children, transform), saved progress written before the scene
// loads, one-shot sounds heard, the drag loop of the audio manager, and a finger that
// remembers where it is (whole pixels, one frame per change).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/math.h"
#include "engine/scene/scene_object.h"
#include "game/core/game_hooks.h"
#include "game/frontend/audio_manager.h"
#include "game/interaction/base_action_item.h"
#include "tests/game/core/chapter_fixture.h"
#include "tools/autoplay/finger_trace.h"
#include "tools/autoplay/gesture_generators.h"
#include "tools/autoplay/scripted_finger.h"

namespace drag_test {

inline constexpr const char* kItem = "Hall/Switch";
inline constexpr int kSteps = 9;  // the workshop's step list; the item is step 0

// A plain object document at the switch's place carrying one component.
inline nlohmann::json itemDoc(const std::string& type, const nlohmann::json& fields,
                              const nlohmann::json& children = nlohmann::json::array(),
                              const nlohmann::json& transform = {{"position", {-2, 0, 3}}}) {
  return {{"transform", transform},
          {"collider", {{"type", "box"}, {"size", {0.6, 0.6, 0.6}}}},
          {"shape", "box"},
          {"components", nlohmann::json::array({{{"type", type}, {"fields", fields}}})},
          {"children", children}};
}

class DragWorldTest : public chapter_test::ChapterTest {
 protected:
  void SetUp() override {
    ChapterTest::SetUp();
    GameHooks::playSound = [this](const std::string& n) { sounds_.push_back(n); };
  }

  // Loads the workshop with `item` at the switch's place (its name kept) and starts the
  // chapter; with `stepDone`, step 0 is saved as finished first. A second call starts over
  // in a new world on an empty store.
  void startWith(const nlohmann::json& item, bool stepDone = false) {
    if (started_) {
      world_.reset();
      store_.removeAll();
      sounds_.clear();
      world_ = std::make_unique<eng::World>(platform_, &store_);
    }
    started_ = true;
    nlohmann::json doc = readScene(vtest::kWorkshop);
    nlohmann::json* o = objectAt(doc, kItem);
    ASSERT_NE(o, nullptr);
    *o = nlohmann::json{{"name", "Switch"}};
    for (auto& [k, v] : item.items()) (*o)[k] = v;
    if (stepDone) {
      std::vector<int> saved(kSteps, 0);
      saved[0] = 1;
      saveProgress(saved);
    }
    load(writeScene(doc));
    startChapter();
    ASSERT_EQ(curPart(), "90");
  }

  template <class T>
  T* comp() const {
    eng::SceneObject* o = find(kItem);
    return o ? o->getComponent<T>() : nullptr;
  }
  BaseActionItem* step() const { return item(kItem); }
  // The saved step 0 (1: finished).
  bool stepSaved() const { return storedSteps().rfind("1|", 0) == 0; }

  // ---- sounds ----
  int heard(const std::string& name) const {
    int n = 0;
    for (const std::string& s : sounds_) n += s == name;
    return n;
  }
  AudioManager* audio() const { return AudioManager::existing(); }
  // The drag loop registered now ("" when none).
  std::string loopName() const { return audio() && audio()->curLoopSnd ? audio()->curLoopSnd->clipName : ""; }
  // Frames the drag loop is still kept playing (as left after this frame's count-down).
  int loopFrames() const { return audio() ? audio()->curSndTimes : -99; }

  // ---- the finger, on whole pixels ----
  static eng::Vec2 whole(eng::Vec2 p) { return eng::Vec2(std::round(p.x), std::round(p.y)); }
  eng::Vec2 itemPoint() const { return whole(screenPointOf(kItem)); }
  // Presses on the item (it must be the first thing under its screen point).
  void pressItem() {
    const eng::Vec2 p = itemPoint();
    ASSERT_EQ(sceneHitAt(p), find(kItem)) << "the item is not the first thing under its screen point";
    pressAt(p);
  }
  void pressAt(eng::Vec2 p) {
    at_ = p;
    press(p);
  }
  void moveBy(eng::Vec2 d) {
    at_ += d;
    moveTo(at_);
  }
  // Held still for n frames.
  void hold(int n) {
    for (int i = 0; i < n; ++i) moveTo(at_);
  }
  eng::Vec2 fingerAt() const { return at_; }

  // Plays a trace on the scripted fingers as the autoplayer does, sample by sample in game
  // time; `each` runs after every frame.
  template <class F = void (*)()>
  void play(const autoplay::FingerTrace& t, F each = [] {}) {
    // Touch 1, and where the finger is.
    struct Finger : autoplay::ScriptedFinger {
      Finger(eng::ScriptedFingers& f, eng::Vec2& at) : ScriptedFinger(f, 1), at_(at) {}
      void press(eng::Vec2 p) override { ScriptedFinger::press(at_ = p); }
      void move(eng::Vec2 p) override { ScriptedFinger::move(at_ = p); }
      eng::Vec2& at_;
    } finger(platform_.fingers(), at_);
    autoplay::FingerTracePlayer player;
    player.start(t);
    while (player.feed(finger, vtest::kDt)) {
      steps(1);
      each();
    }
  }
  // The gesture context the autoplayer gives for the item.
  autoplay::GestureContext context() const {
    autoplay::GestureContext c;
    c.item = step();
    c.className = c.item ? c.item->typeName() : "";
    c.itemPoint = screenPointOf(kItem);
    c.screenSize = screenSize();
    c.toScreen = [this](const eng::Vec3& p) { return screenPointOf(p); };
    return c;
  }

  std::vector<std::string> sounds_;
  eng::Vec2 at_{0.0f};
  bool started_ = false;
};

// Degrees, wrapped into (-180, 180].
inline float around(float deg) { return eng::wrap180(deg); }

}  // namespace drag_test
