#pragma once
// Turns its object by one degree a frame about its local z axis (clockwise as seen on the
// screen), whatever the frame time.
#include "engine/scene/component.h"

class AutoRotImg : public eng::Component {
  VEL_TYPE(AutoRotImg)

 public:
  static constexpr float kDegreesPerFrame = -1.0f;

  AutoRotImg() { setProcess(kUpdate); }
  void update() override;
};
