#pragma once
// The circling hint of a finger-circled part: the pointer turns about its own backward axis.
#include "game/interaction/circle_tip.h"

class DragCircleTip : public CircleTip {
  VEL_TYPE(DragCircleTip)

 public:
  static constexpr eng::Vec3 kAxis{0.0f, 0.0f, -1.0f};

 protected:
  eng::Vec3 axis() const override { return kAxis; }
};
