#pragma once
// The eight-trigram dials on the great dial: four dials, each turned by circling the finger
// around its centre on the screen and snapping on release to a segment of `Segment`
// degrees (45 in the scene, eight segments per turn). Every dial starts on a fixed segment
// and is solved on a fixed one; the puzzle is solved when all four rest on their targets:
//
//   dial     item0 item1 item2 item3
//   start      4     6     5     1
//   target     2     1     0     5
//
// A dial (BaGuaItem) turns like the segmented dial of segment_dial.h, with these
// differences: a press always takes the finger while the puzzle is unsolved (no enabled
// test of its own: the puzzle switches the dials' colliders); the previous finger position
// of a sweep is the platform's pointer position; it clicks "varn_seg0" every sndSegment
// (15) degrees; at the end of its glide it keeps its shown angle within one turn
// (Segment x checkIndex) and asks the puzzle to check; it never completes a step itself.
// The dial's scene pose is segment 0: `ready` turns it onto its start segment. A
// counter-clockwise finger turns it by a positive angle about Axis, which shows
// counter-clockwise on the screen only when Axis points away from the camera: the scene
// must pose the dials so (a dial posed the other way turns against the finger).
//
// The hint solves the puzzle: input off, every dial not on its target glides straight
// there, and the step completes 1.5 s later (the checks at the ends of those glides do
// nothing). There is no restore of its own: a restored chapter shows the dials on their
// start segments, and they no longer take the finger.
#include <array>
#include <string>

#include "engine/math/math.h"
#include "game/components/circle_drag.h"
#include "game/interaction/base_action_item.h"
#include "game/room/base_touch_object.h"

class BaGuaGame;

class BaGuaItem : public BaseTouchObject, public SegmentDrag {
  VEL_TYPE(BaGuaItem)

 public:
  static constexpr const char* kClickSound = "varn_seg0";
  static constexpr float kClickSpacing = 15;
  // What a bad Segment falls back to: the puzzle's fixed segments assume eighth turns.
  static constexpr float kFallbackSegment = 45;

  // ---- scene fields: SegmentDrag's (Segment 45 in the scene; no tarIndex), then these ----
  std::string sndName = kClickSound;  // the click
  eng::Ref<BaGuaGame> game;
  // Declared by the dial, read by nothing.
  float k = 50, fric = 24, force = 1;

  BaGuaItem() {
    sndSegment = kClickSpacing;
    setProcess(kLateUpdate);
  }

  void fields(eng::FieldVisitor& v) override;
  // Puts the dial on segment `initIndex`: shown angle Segment x initIndex, turned that far
  // from its scene pose (segment 0).
  void ready(int initIndex);
  BaseTouchObject* onDown(const eng::Finger& f) override;
  void onDrag(const eng::Finger& f) override;
  void onUp(const eng::Finger& f) override;
  void lateUpdate() override;

  // The hint: glide straight to segment `tarIndex` (nothing when the dial rests there).
  void pass(int tarIndex);

  // On segment `segment`, neither turned by a finger nor gliding.
  bool restsOn(int segment) const { return !isDrag && !isBack && checkIndex == segment; }
  // The dial's collider (its touch target) on or off; the dial's glide goes on regardless.
  void setTouchable(bool on);

 protected:
  void turnDial(float angle) override;
  void playClick() override { playSnd(sndName); }
  // The shown angle is kept within one turn, and the puzzle checks.
  void glideEnded() override;

 private:
  bool hasRestPose_ = false;
  eng::Quat restPose_{1, 0, 0, 0};  // the scene pose (segment 0)
};

class BaGuaGame : public BaseActionItem {
  VEL_TYPE(BaGuaGame)
  VEL_INVOKABLE(BaGuaGame)

 public:
  static constexpr std::array<int, 4> kStartSegment = {4, 6, 5, 1};
  static constexpr std::array<int, 4> kTargetSegment = {2, 1, 0, 5};
  // The hint's completion, after the dials' glides.
  static constexpr float kTipFinishDelay = 1.5f;

  // ---- scene fields and state ----
  eng::Ref<BaGuaItem> item0, item1, item2, item3;
  bool isPass = false;  // the hint is running

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  // The dials' touch targets on or off (and the puzzle's own switch).
  void turnOn() override;
  void turnOff() override;
  // Called at the end of every dial's glide: solved when all four rest on their targets.
  void checkWin() override;
  void showTip() override;
  // The hint's end (invoked kTipFinishDelay after showTip).
  void tipFinish();

  // item0 .. item3 (null where unset).
  std::array<BaGuaItem*, 4> items() const { return {item0.get(), item1.get(), item2.get(), item3.get()}; }
};
