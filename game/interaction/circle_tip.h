#pragma once
// The turning gesture hints on a pointer: the pointer turns about one of its own axes at
// `speed` degrees per second through `tarDis` degrees, then starts again from its rest
// rotation (the rotation it had when it started); with `loop` it turns on forever. Puzzles
// show and hide the pointer; shown again halfway, a non-looping turn starts from rest.
#include "engine/math/math.h"
#include "engine/scene/component.h"

class CircleTip : public eng::Component {
 public:
  // ---- scene fields ----
  bool loop = false;
  float tarDis = 90;  // degrees per sweep
  float curDis = 0;   // degrees turned in this sweep
  float speed = 60;   // degrees per second

  // ---- state ----
  // The rest rotation (local), recorded at start.
  eng::Quat intAng{1.0f, 0.0f, 0.0f, 0.0f};

  void fields(eng::FieldVisitor& v) override;
  void start() override;
  void update() override;
  void onEnable() override;

 protected:
  CircleTip() { setProcess(kUpdate); }
  // The axis in the pointer's own space, and the turning direction (1 or -1).
  virtual eng::Vec3 axis() const = 0;
  virtual float direction() const { return 1; }

 private:
  bool hasRest_ = false;
};
