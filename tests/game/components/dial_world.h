#pragma once
// The dial room (dial_room.json) in a headless world for the dial tests: a one-room chapter
// with two segmented dials to turn onto their segments, one solved where it starts, a free
// dial and a plate turned by dragging. Sounds are recorded with the shown angle of the dial
// they came from; fingers move one frame per change (the workshop fixture's), and finger
// traces of tools/autoplay/finger_trace.h are played frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "game/components/base_drag_rot_circle.h"
#include "game/components/base_drag_rot_circle_seg.h"
#include "game/components/base_drag_rot_plan_seg.h"
#include "game/components/deer_drag_rot_circle_seg.h"
#include "game/core/game_hooks.h"
#include "tests/support/workshop_fixture.h"
#include "tools/autoplay/finger_trace.h"

// The dials' types by name (game/components/register_dials.cpp).
void registerDials();

namespace dials {

inline const std::string kDialRoom = std::string(VELLAMAR_SOURCE_DIR) + "/tests/game/components/dial_room.json";
// The press radius of the tests' circling finger, in pixels from the dial's centre.
inline constexpr float kRadius = 40;

struct Sound {
  std::string name;
  float angle;  // curRotDis of the dial being watched when it played
};

class DialTest : public vtest::WorkshopFixture {
 protected:
  void SetUp() override {
    WorkshopFixture::SetUp();
    registerDials();
    GameHooks::playSound = [this](const std::string& n) {
      sounds_.push_back({n, watched_ ? watched_->curRotDis : NAN});
    };
    load(kDialRoom);
    startChapter();
    EXPECT_TRUE(errors().empty()) << "the dial room loads and starts cleanly";
  }

  SegmentDial* segDial(const std::string& name) const {
    eng::SceneObject* o = find("Hall/" + name);
    return o ? o->getComponent<SegmentDial>() : nullptr;
  }
  BaseDragRotCircleSeg* dial() const { return dynamic_cast<BaseDragRotCircleSeg*>(segDial("Dial")); }
  DeerDragRotCircleSeg* deer() const { return dynamic_cast<DeerDragRotCircleSeg*>(segDial("DeerDial")); }
  BaseDragRotCircleSeg* startDial() const { return dynamic_cast<BaseDragRotCircleSeg*>(segDial("StartDial")); }
  BaseDragRotCircle* freeDial() const { return find("Hall/FreeDial")->getComponent<BaseDragRotCircle>(); }
  BaseDragRotPlanSeg* plate() const { return find("Hall/Plate")->getComponent<BaseDragRotPlanSeg>(); }

  // A world point on the screen through the main camera (the dials take their centre so).
  eng::Vec2 onScreen(const eng::Vec3& p) const {
    const eng::Vec3 s = eng::Camera::main(*world_)->worldToScreenPoint(p, screenSize());
    return eng::Vec2(s.x, s.y);
  }
  eng::Vec2 centreOf(const eng::Component* c) const { return onScreen(c->object()->position()); }

  // The trace of a finger pressed kRadius to the right of a dial's centre, circled by
  // `degrees` around it, and lifted (the lift dropped with `keepHeld`).
  autoplay::FingerTrace circleTrace(const eng::Component* c, float degrees, float perFrame = 10,
                                    bool keepHeld = false) const {
    const eng::Vec2 centre = centreOf(c);
    autoplay::FingerTrace t = autoplay::circleAround(centre, centre + eng::Vec2(kRadius, 0), degrees, perFrame);
    if (keepHeld) t.pop_back();
    return t;
  }
  // Frames until a segmented dial's glide has ended (at most `maxFrames`).
  int settle(const SegmentDial* d, int maxFrames = 600) {
    int n = 0;
    while (d->isBack && n < maxFrames) {
      steps(1);
      ++n;
    }
    return n;
  }

  int count(const std::string& name) const {
    int n = 0;
    for (const Sound& s : sounds_) n += s.name == name;
    return n;
  }
  std::vector<float> anglesOf(const std::string& name) const {
    std::vector<float> out;
    for (const Sound& s : sounds_)
      if (s.name == name) out.push_back(s.angle);
    return out;
  }

  std::vector<Sound> sounds_;
  const SegmentDial* watched_ = nullptr;
};

// The signed angle (degrees, in (-180, 180]) that `now` is turned from `before` about
// `axis` in the object's own axes (local rotation before x AngleAxis(angle, axis)).
inline float turnedAbout(const eng::Quat& before, const eng::Quat& now, const eng::Vec3& axis) {
  const eng::Quat d = glm::inverse(before) * now;
  const float s = glm::dot(eng::Vec3(d.x, d.y, d.z), glm::normalize(axis));
  return eng::wrap180(2.0f * std::atan2(s, d.w) * eng::kRad2Deg);
}

}  // namespace dials
