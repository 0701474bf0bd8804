#pragma once
// The winding spring (one_way_crank.h): wound clockwise, three full turns (below -1080)
// complete it; counter-clockwise sweeps are ignored, not subtracted, so it never turns back.
// Clicks "varn_seg1" every 15 degrees.
#include "game/chapters/ch14/one_way_crank.h"

class FatiaoAction00 : public OneWayCrank {
  VEL_TYPE(FatiaoAction00)

 public:
  static constexpr const char* kClickSound = "varn_seg1";
  static constexpr float kPassAngle = -1080;  // three turns clockwise

 protected:
  const char* clickSound() const override { return kClickSound; }
  float take(float s) override { return takeOneWay(s, -1); }
  bool passed() const override { return curRotDis < kPassAngle; }
  bool testsEveryStep() const override { return true; }
};
