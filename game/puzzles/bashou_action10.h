#pragma once
// The handle that turns the part `ruyiZhuan` (one_way_crank.h): the finger circles around
// ruyiZhuan's screen point, counter-clockwise from the start; `passData` degrees (360)
// complete it. Pushed back it turns back to its start at most, and the push that brings it
// back onto the start knocks (`hitSnd`). Clicks "varn_seg7" every 15 degrees. The handle's
// own object carries the collider that takes the finger; without ruyiZhuan it turns itself.
#include <string>

#include "game/puzzles/one_way_crank.h"

class BashouAction10 : public OneWayCrank {
  VEL_TYPE(BashouAction10)

 public:
  static constexpr const char* kClickSound = "varn_seg7";
  static constexpr int kPassData = 360;  // one turn counter-clockwise

  eng::Ref<eng::SceneObject> ruyiZhuan;      // the part turned, and the centre of the sweep
  int passData = kPassData;                  // the angle that completes it
  std::string hitSnd = "varn_hit_limit_0";   // the knock at the start

  void fields(eng::FieldVisitor& v) override;
  eng::SceneObject* turnedPart() override;
  // passData; one of 0 or less is reached by the first counter-clockwise change, and a
  // full turn (kPassData) is surely past that.
  float totalAngle() const override { return float(passData > 0 ? passData : kPassData); }

 protected:
  const char* clickSound() const override { return kClickSound; }
  float take(float s) override { return takeBackToStart(s, +1, hitSnd); }
  bool passed() const override { return curRotDis >= float(passData); }
  void prepareMore() override;
};
