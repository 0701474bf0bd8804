#pragma once
// Moves its object to a local position, then turns it to local Euler angles, each over
// `time` (default easing), then playOver. doEnd only stops a running animation: the object
// is not put in its end pose.
#include "engine/math/math.h"
#include "game/core/base_an_item.h"

class BaseMoveAndRotAnItem : public BaseAnItem {
  VEL_TYPE(BaseMoveAndRotAnItem)

 public:
  eng::Vec3 endMoveValue{0.0f};  // local position
  eng::Vec3 endRotValue{0.0f};   // local Euler angles, degrees

  void fields(eng::FieldVisitor& v) override;
  void doPlay() override;
  void doEnd() override;
};
