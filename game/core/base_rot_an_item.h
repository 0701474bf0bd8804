#pragma once
// Turns its object to local Euler angles: doPlay turns there over `time` along the shorter
// arc (default easing), then playOver; doEnd sets the rotation at once.
#include "engine/math/math.h"
#include "game/core/base_an_item.h"

class BaseRotAnItem : public BaseAnItem {
  VEL_TYPE(BaseRotAnItem)

 public:
  eng::Vec3 endValue{0.0f};  // local Euler angles, degrees

  void fields(eng::FieldVisitor& v) override;
  void doPlay() override;
  void doEnd() override;
};
