#pragma once
// A handle turned by dragging across the screen (a lever, a slide): the finger's screen delta
// times Multiplier becomes degrees about AxisX (horizontal movement) or, when AxisX is zero,
// about AxisY (vertical movement); only one axis ever works, the horizontal one first.
//
// A limited axis (xLimit / yLimit) is clamped to its limits and tracked in disx / disy: the
// drag loop sound runs while the angle changes, reaching a non-zero limit completes the step
// (autoFinish), and on release the handle springs back to rest at backSpeed degrees per
// second (autoBack), ending with the hit sound; no finger is taken while it springs back. An
// unlimited axis turns freely without sound, return or completion.
//
// The step is restored by the base (the handle keeps its scene pose).
#include <string>

#include "engine/math/math.h"
#include "game/interaction/base_action_item.h"

class KestRoomSlideRotate : public BaseActionItem {
  VEL_TYPE(KestRoomSlideRotate)

 public:
  static constexpr int kDefaultBackSpeed = 100;

  // ---- scene fields ----
  bool autoFinish = true;
  bool autoBack = true;
  int backSpeed = kDefaultBackSpeed;  // degrees per second of the spring-back
  eng::Vec3 AxisX{0, -1, 0};
  eng::Vec3 AxisY{1, 0, 0};
  float Multiplier = 1;  // degrees per pixel
  bool xLimit = false;
  float xMinLimit = 0, xMaxLimit = 0;
  bool yLimit = false;
  float yMinLimit = 0, yMaxLimit = 0;
  std::string hitSndName = "varn_hit_limit_1";
  std::string sliderSndName = "varn_metal_slider_loop";
  bool needAutoDisposSnd = true;

  // ---- state ----
  float disx = 0, disy = 0;  // angles away from rest
  bool rotX = false, rotY = false;  // AxisX / AxisY is not zero (set by ready)
  float trueDisX = 0, trueDisY = 0;  // the angles when the drag sound was last kept going
  bool canDown = true;               // false while springing back
  int curSndTimes = 0;               // frames of loop sound asked for by the spring-back

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  void turnOn() override;
  BaseTouchObject* onDown(const eng::Finger& f) override;
  void onDrag(const eng::Finger& f) override;
  void onUp(const eng::Finger& f) override;

  // Turns by a drag of (dx, dy) pixels.
  void RotateAB(float dx, float dy);
  // Completes the step at a limit: the touch target goes off and the loop sound is released.
  void doFinishStep();
  // The spring-back has ended.
  void backEnd();
};
