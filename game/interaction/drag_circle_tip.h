#pragma once
// A looping gesture hint on a pointer: it turns about its own backward axis at `speed`
// degrees per second through `tarDis` degrees, then starts again from its rest rotation
// (the rotation it had when it started); with `loop` it turns on forever. Puzzles show and
// hide the pointer; shown again halfway, a non-looping turn starts from rest.
#include "engine/math/math.h"
#include "engine/scene/component.h"

class DragCircleTip : public eng::Component {
  VEL_TYPE(DragCircleTip)

 public:
  // The turn's axis in the pointer's own space.
  static constexpr eng::Vec3 kAxis{0.0f, 0.0f, -1.0f};

  // ---- scene fields ----
  bool loop = false;
  float tarDis = 90;  // degrees per sweep
  float curDis = 0;   // degrees turned in this sweep
  float speed = 60;   // degrees per second

  // ---- state ----
  // The rest rotation (local), recorded at start.
  eng::Quat intAng{1.0f, 0.0f, 0.0f, 0.0f};

  DragCircleTip() { setProcess(kUpdate); }
  void fields(eng::FieldVisitor& v) override;
  void start() override;
  void update() override;
  void onEnable() override;

 private:
  bool hasRest_ = false;
};
