#pragma once
// A long lever that snaps to segments: dragged horizontally about Axis (Multiplier degrees per
// pixel) between xMinLimit and xMaxLimit with the overshoot of KestRoomSlideRotateByX, a hit
// sound at either limit; on release it glides at 60 degrees per second onto the nearest
// multiple of segmentAng (rounding halves to even) and rests on that segment, curStep. Resting
// on segment -3 (three segments down) completes the step. No finger is taken while it snaps.
//
// Its hint shows an arrow: toRight once the lever is below segment -2, otherwise toLeft; a
// touch hides both. Restored: turned three segments down.
//
// autoFinish, autoBack and needAutoDisposSnd are scene fields it does not read.
#include <string>

#include "engine/math/math.h"
#include "game/interaction/base_action_item.h"

class DragLong : public BaseActionItem {
  VEL_TYPE(DragLong)

 public:
  static constexpr int kDefaultSegmentAng = 30;
  // The segment that completes the step.
  static constexpr int kFinishStep = -3;

  // ---- scene fields ----
  bool autoFinish = true;
  bool autoBack = true;
  eng::Vec3 Axis{0, -1, 0};
  float Multiplier = 1;  // degrees per pixel
  int segmentAng = kDefaultSegmentAng;  // the snap step in degrees
  eng::Ref<eng::SceneObject> toLeft, toRight;  // hint arrows
  float xMinLimit = 0, xMaxLimit = 0;
  std::string hitSndName = "varn_hit_limit_1";
  std::string sliderSndName = "varn_metal_slider_loop";
  bool needAutoDisposSnd = true;

  // ---- state ----
  int curStep = 0;    // the segment the lever rests on
  float disx = 0;     // the lever's angle
  bool canDown = true;  // false while snapping
  int curSndTimes = 0;  // frames of loop sound asked for by the snap
  float trueDis = 0;  // the finger's unclamped angle

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  void turnOn() override;
  BaseTouchObject* onDown(const eng::Finger& f) override;
  void onDrag(const eng::Finger& f) override;
  void onUp(const eng::Finger& f) override;
  void showTip() override;
  void doSaveFinish() override;

  void hideTips();
  // Turns by a horizontal drag of `delta` pixels.
  void RotateX(float delta);
  // The snap has ended.
  void backEnd();

 private:
  // segmentAng, or the default when the scene gives none that can be divided by.
  float segment() const;
};
