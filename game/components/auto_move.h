#pragma once
// A part that moves by itself: when its room part turns it on (and its step is not done yet)
// it glides to the local position tarPos over `times` seconds and completes the step.
#include "engine/math/math.h"
#include "engine/tween/tween_manager.h"
#include "game/interaction/base_action_item.h"

class AutoMove : public BaseActionItem {
  VEL_TYPE(AutoMove)

 public:
  // ---- scene fields ----
  eng::Vec3 tarPos{0.0f};  // local position to glide to
  float times = 0;         // seconds

  void fields(eng::FieldVisitor& v) override;
  void turnOn() override;
  // Restored finished: at tarPos at once.
  void doSaveFinish() override;

 private:
  eng::TweenHandle move_;  // the glide, while it runs
};
