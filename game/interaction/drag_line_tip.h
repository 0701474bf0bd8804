#pragma once
// A looping gesture hint on a pointer: it moves `segDis` forward along its own z axis each
// frame for `tarDis` frames, then jumps back to where the sweep began. The motion counts
// frames, not time: a sweep takes 1.5 s at 60 frames per second and 3 s at 30. Shown again
// halfway, it goes back to the start first.
#include "engine/scene/component.h"

class DragLineTip : public eng::Component {
  VEL_TYPE(DragLineTip)

 public:
  // ---- scene fields ----
  int tarDis = 90;       // frames per sweep
  float segDis = 0.01f;  // scene units per frame
  int curDis = 0;        // frames moved in this sweep

  DragLineTip() { setProcess(kUpdate); }
  void fields(eng::FieldVisitor& v) override;
  void update() override;
  void onEnable() override;

 private:
  // Moves along the pointer's own z axis by `d` scene units.
  void moveForward(float d);
};
