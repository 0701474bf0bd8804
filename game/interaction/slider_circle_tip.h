#pragma once
// A looping gesture hint on a pointer: like DragCircleTip, but it turns about its own up
// axis, in direction `dir` (1 or -1).
#include "engine/math/math.h"
#include "engine/scene/component.h"

class SliderCircleTip : public eng::Component {
  VEL_TYPE(SliderCircleTip)

 public:
  static constexpr eng::Vec3 kAxis{0.0f, 1.0f, 0.0f};

  // ---- scene fields ----
  bool loop = false;
  float tarDis = 90;  // degrees per sweep
  float dir = 1;      // 1 or -1
  float curDis = 0;   // degrees turned in this sweep
  float speed = 60;   // degrees per second

  // ---- state ----
  // The rest rotation (local), recorded at start.
  eng::Quat intAng{1.0f, 0.0f, 0.0f, 0.0f};

  SliderCircleTip() { setProcess(kUpdate); }
  void fields(eng::FieldVisitor& v) override;
  // A direction other than 1 or -1 is logged and taken as its sign (1 for 0).
  void awake() override;
  void start() override;
  void update() override;
  void onEnable() override;

 private:
  bool hasRest_ = false;
};
