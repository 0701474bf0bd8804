#pragma once
// A handle turned about one Axis by horizontal finger movement (Multiplier degrees per pixel),
// between xMinLimit and xMaxLimit, with overshoot: the finger's own angle (trueDis) is not
// clamped, so after pushing past a limit the finger must come back by the excess before the
// handle moves again. The drag loop sound runs while it moves; reaching a limit plays the hit
// sound and, when that limit is not the rest angle 0, completes the step (autoFinish). On
// release it springs back to rest at 60 degrees per second (autoBack), ending with the hit
// sound; no finger is taken while it springs back.
//
// Restored: turned to its far limit (xMaxLimit when xMinLimit is 0, else xMinLimit).
#include <string>

#include "engine/math/math.h"
#include "game/interaction/base_action_item.h"

class KestRoomSlideRotateByX : public BaseActionItem {
  VEL_TYPE(KestRoomSlideRotateByX)

 public:
  // ---- scene fields ----
  bool autoFinish = true;
  bool autoBack = true;
  eng::Vec3 Axis{0, -1, 0};
  float Multiplier = 1;  // degrees per pixel
  float xMinLimit = 0, xMaxLimit = 0;
  std::string hitSndName = "varn_hit_limit_1";
  std::string sliderSndName = "varn_metal_slider_loop";
  bool needAutoDisposSnd = true;

  // ---- state ----
  float disx = 0;     // the handle's angle
  bool canDown = true;  // false while springing back
  int curSndTimes = 0;  // frames of loop sound asked for by the spring-back
  float trueDis = 0;  // the finger's unclamped angle

  void fields(eng::FieldVisitor& v) override;
  // Only puts swapped limits the right way round.
  void ready() override;
  void turnOn() override;
  BaseTouchObject* onDown(const eng::Finger& f) override;
  void onDrag(const eng::Finger& f) override;
  void onUp(const eng::Finger& f) override;
  void doSaveFinish() override;

  // Turns by a horizontal drag of `delta` pixels.
  void RotateX(float delta);
  // The spring-back has ended.
  void backEnd();

  // The limit a restore turns to.
  float restoreAngle() const { return xMinLimit == 0 ? xMaxLimit : xMinLimit; }
};
