#pragma once
// Moves its object to a local position: doPlay glides there over `time` (default easing),
// then playOver; doEnd puts it there at once.
#include "engine/math/math.h"
#include "game/core/base_an_item.h"

class BaseMoveAnItem : public BaseAnItem {
  VEL_TYPE(BaseMoveAnItem)

 public:
  eng::Vec3 endValue{0.0f};  // local position

  void fields(eng::FieldVisitor& v) override;
  void doPlay() override;
  void doEnd() override;
};
