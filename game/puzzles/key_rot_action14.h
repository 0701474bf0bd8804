#pragma once
// The key turned in its lock (one_way_crank.h, ClockwiseCrank): turned clockwise, one full
// turn (below -360) completes it. Released part way it stays where it is, and the next press
// turns it on from there.
#include "game/puzzles/one_way_crank.h"

class KeyRotAction14 : public ClockwiseCrank {
  VEL_TYPE(KeyRotAction14)

 public:
  static constexpr float kPassAngle = -360;  // one turn clockwise

  KeyRotAction14() : ClockwiseCrank(kPassAngle) {}
};
