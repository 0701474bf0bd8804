#pragma once
// The winding spring (one_way_crank.h, ClockwiseCrank): wound clockwise, three full turns
// (below -1080) complete it.
#include "game/puzzles/one_way_crank.h"

class FatiaoAction00 : public ClockwiseCrank {
  VEL_TYPE(FatiaoAction00)

 public:
  static constexpr float kPassAngle = -1080;  // three turns clockwise

  FatiaoAction00() : ClockwiseCrank(kPassAngle) {}
};
