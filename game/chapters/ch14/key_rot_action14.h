#pragma once
// The key turned in its lock (one_way_crank.h): turned clockwise, one full turn (below -360)
// completes it; counter-clockwise sweeps are ignored. Released part way it stays where it
// is, and the next press turns it on from there. Clicks "varn_seg1" every 15 degrees.
#include "game/chapters/ch14/one_way_crank.h"

class KeyRotAction14 : public OneWayCrank {
  VEL_TYPE(KeyRotAction14)

 public:
  static constexpr const char* kClickSound = "varn_seg1";
  static constexpr float kPassAngle = -360;  // one turn clockwise

 protected:
  const char* clickSound() const override { return kClickSound; }
  float take(float s) override { return takeOneWay(s, -1); }
  bool passed() const override { return curRotDis < kPassAngle; }
  bool testsEveryStep() const override { return true; }
};
