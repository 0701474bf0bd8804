#pragma once
// The circling hint of a slide-turned part: the pointer turns about its own up axis, in
// direction `dir` (1 or -1).
#include "game/interaction/circle_tip.h"

class SliderCircleTip : public CircleTip {
  VEL_TYPE(SliderCircleTip)

 public:
  static constexpr eng::Vec3 kAxis{0.0f, 1.0f, 0.0f};

  // ---- scene fields ----
  float dir = 1;  // 1 or -1

  void fields(eng::FieldVisitor& v) override;
  // A direction other than 1 or -1 is logged and taken as its sign (1 for 0).
  void awake() override;

 protected:
  eng::Vec3 axis() const override { return kAxis; }
  float direction() const override { return dir; }
};
