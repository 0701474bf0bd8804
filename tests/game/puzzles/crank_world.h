#pragma once
// The crank room for the one-way crank tests: the chapter room (tests/support/chapter_room.h)
// with its hall's items swapped for a winding spring (FatiaoAction00, step 0), a key (KeyRotAction14, step 1), a
// handle with two linked gears of ratios -2 and 3 (BashouAction027, step 2) and a wide lever
// that turns a separate part "Ruyi" (BashouAction10, step 3), all facing the camera. The
// finger circles around a crank's centre on the screen one frame per change; sounds are
// recorded with the shown angle of the crank being turned.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/game_hooks.h"
#include "game/core/kest_data.h"
#include "game/puzzles/one_way_crank.h"
#include "tests/game/components/dial_world.h"
#include "tests/game/core/chapter_fixture.h"
#include "tests/support/chapter_room.h"

namespace cranks {

using dials::turnedAbout;
using eng::Vec2;
using eng::Vec3;

inline constexpr const char* kSpring = "Hall/Spring";  // FatiaoAction00, step 0
inline constexpr const char* kKey = "Hall/Key";        // KeyRotAction14, step 1
inline constexpr const char* kHandle = "Hall/Handle";  // BashouAction027, step 2 (gears GearA -2, GearB 3)
inline constexpr const char* kLever = "Hall/Lever";    // BashouAction10 turning Hall/Ruyi, step 3
inline constexpr const char* kHit = "varn_hit_limit_0";
inline constexpr const char* kSeg1 = "varn_seg1";
inline constexpr const char* kSeg0 = "varn_seg0";
inline constexpr const char* kSeg7 = "varn_seg7";
// The circling finger's distance from the centre, in pixels.
inline constexpr float kRadius = 40;

inline nlohmann::json facingCamera(const nlohmann::json& position, const nlohmann::json& scale) {
  return {{"position", position}, {"rotation", {-90, 0, 0}}, {"scale", scale}};
}

class CrankWorld : public chapter_test::ChapterTest {
 protected:
  void SetUp() override {
    ChapterTest::SetUp();
    GameHooks::playSound = [this](const std::string& n) {
      sounds_.push_back({n, watched_ ? watched_->curRotDis : NAN});
    };
    loadRoom();
  }
  // A new run of the room on an empty store.
  void reload() {
    if (platform_.fingers().isPressed(1)) release();
    world_.reset();
    store_.removeAll();
    sounds_.clear();
    watched_ = nullptr;
    rest_.clear();
    world_ = std::make_unique<eng::World>(platform_, &store_);
    loadRoom();
  }
  void loadRoom() {
    nlohmann::json doc = readScene(vtest::kChapterRoom);
    doc["name"] = "CrankRoom";
    const nlohmann::json steps = {kSpring, kKey, kHandle, kLever};
    // (objectAt leaves an empty "children" behind on the object it finds.)
    nlohmann::json& chapter = *objectAt(doc, "Chapter");
    chapter.erase("children");
    chapter["components"][0]["fields"]["allStepArr"] = steps;
    nlohmann::json& hall = *objectAt(doc, "Hall");
    hall["components"][0]["fields"]["allActionItem"] = {"./Spring", "./Key", "./Handle", "./Lever"};
    auto crank = [](const char* name, const nlohmann::json& transform, const char* type, const nlohmann::json& f) {
      return nlohmann::json{{"name", name},           {"transform", transform}, {"collider", {{"type", "box"}}},
                            {"shape", "cylinder"},    {"components", {{{"type", type}, {"fields", f}}}}};
    };
    auto part = [](const char* name, const nlohmann::json& transform) {
      return nlohmann::json{{"name", name}, {"transform", transform}, {"shape", "cylinder"}};
    };
    hall["children"] = {
        crank("Spring", facingCamera({-1.4, 0.6, 3}, 0.8), "FatiaoAction00", nlohmann::json::object()),
        crank("Key", facingCamera({0, 0.6, 3}, 0.8), "KeyRotAction14", nlohmann::json::object()),
        crank("Handle", facingCamera({1.4, 0.6, 3}, 0.8), "BashouAction027",
              {{"allConn", {"Hall/GearA", "Hall/GearB"}}, {"allConnData", {-2, 3}}, {"connDir", {0, 0, 1}}}),
        // A wide bar whose left part is the turned Ruyi: the finger presses the bar, and circles
        // around Ruyi.
        {{"name", "Lever"},
         {"transform", {{"position", {0.1, -0.6, 3}}, {"scale", {1.0, 0.5, 0.2}}}},
         {"collider", {{"type", "box"}}},
         {"shape", "box"},
         {"components", {{{"type", "BashouAction10"}, {"fields", {{"ruyiZhuan", "Hall/Ruyi"}}}}}}},
        part("Ruyi", facingCamera({-0.2, -0.6, 3}, 0.3)),
        part("GearA", facingCamera({-1.4, -0.6, 3}, 0.5)),
        part("GearB", facingCamera({1.4, -0.6, 3}, 0.5)),
    };
    SaveLocalData::SetIntArray(KestData::stepKey(vtest::kChapterRoomNumber), std::vector<int>(4, 0));
    ASSERT_TRUE(world_->loadSceneFile(writeScene(doc, "crank_room")));
    startChapter();
    std::string said;
    for (const std::string& e : errors()) said += "\n  " + e;
    EXPECT_TRUE(errors().empty()) << "the crank room loads and starts cleanly:" << said;
    for (const char* p : {kSpring, kKey, kHandle, kLever, "Hall/Ruyi", "Hall/GearA", "Hall/GearB"})
      rest_.push_back(find(p)->localRotation());
  }

  OneWayCrank* crank(const std::string& path) const { return find(path)->getComponent<OneWayCrank>(); }
  // Where a crank's sweep is centred: its turned part through the main camera.
  Vec2 centreOf(OneWayCrank* c) const {
    const Vec3 s = eng::Camera::main(*world_)->worldToScreenPoint(c->turnedPart()->position(), screenSize());
    return Vec2(s.x, s.y);
  }

  // ---- the finger (one frame per change) ----
  // Presses kRadius from the crank's centre, `atDeg` counter-clockwise from its right.
  void grab(OneWayCrank* c, float atDeg = 0) {
    watched_ = c;
    centre_ = centreOf(c);
    angle_ = atDeg;
    const Vec2 p = fingerAt(angle_);
    ASSERT_EQ(sceneHitAt(p), c->object()) << c->object()->name() << " is not under the press";
    press(p);
  }
  // Circles the held finger by `degrees` (counter-clockwise positive) in equal frames of at
  // most `perFrame`; `each` runs after every frame and stops the circling when it says so.
  void turn(float degrees, float perFrame = 5, const std::function<bool()>& each = {}) {
    const int n = std::max(1, int(std::ceil(std::abs(degrees) / perFrame)));
    const float from = angle_;
    for (int k = 1; k <= n; ++k) {
      angle_ = from + degrees * float(k) / float(n);
      moveTo(fingerAt(angle_));
      if (each && each()) return;
    }
  }
  Vec2 fingerAt(float deg) const {
    const float a = deg * eng::kDeg2Rad;
    return centre_ + kRadius * Vec2(std::cos(a), std::sin(a));
  }

  // ---- what it shows ----
  // How far (degrees, wrapped into (-180, 180]) the object at `path` is turned from its scene
  // pose about `axis` in its own axes.
  float turnedOf(const std::string& path, const Vec3& axis = Vec3(0, 1, 0)) const {
    static const char* const order[] = {kSpring, kKey, kHandle, kLever, "Hall/Ruyi", "Hall/GearA", "Hall/GearB"};
    for (std::size_t i = 0; i < std::size(order); ++i)
      if (path == order[i]) return turnedAbout(rest_[i], find(path)->localRotation(), axis);
    ADD_FAILURE() << path;
    return NAN;
  }
  std::vector<int> savedSteps() const { return KestData::Instance()->finishStepArr; }
  int count(const std::string& name) const {
    int n = 0;
    for (const dials::Sound& s : sounds_) n += s.name == name;
    return n;
  }

  std::vector<dials::Sound> sounds_;
  const OneWayCrank* watched_ = nullptr;
  std::vector<eng::Quat> rest_;
  Vec2 centre_{0.0f};
  float angle_ = 0;
};

}  // namespace cranks
