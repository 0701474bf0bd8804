#pragma once
// A drawer pulled by its handle: the finger down turns the handle, dragging it slides the
// body along dragDir (in the body's own axes) by Multiplier scene units per pixel, between
// closed (curDis 0) and fully open (curDis dragDis).
//
// A frame's finger delta (dx, dy) counts max(|dx|, |dy|), toward open unless dy > 0: a
// downward or a purely sideways drag opens, an upward one closes. Reaching full travel
// completes the step at once and lets the handle go. Released at least half open, the
// drawer glides the rest of the way in 0.45 s with finger input off and completes;
// released less than half open it stays where it is. A locked drawer (canDrag false) only
// turns its handle. A finished drawer takes no finger.
//
// Sounds: the loop sliderSndName while it moves (kept 10 frames at full travel, 25 for
// the glide), "varn_hit_limit_0" when the handle is back at rest.
// Restored finished: fully open at once.
//
// The glide and the restore move along the same own-axis direction as the drag, in the
// units of the body's local position.
#include <string>

#include "game/components/drag_handle.h"
#include "game/interaction/base_action_item.h"

class KestRoomChouTi : public BaseActionItem {
  VEL_TYPE(KestRoomChouTi)

 public:
  static constexpr float kGlideTime = 0.45f;
  static constexpr float kGlideFrom = 0.5f;  // of dragDis
  static constexpr int kFullTravelSndFrames = 10;
  static constexpr int kGlideSndFrames = 25;
  static constexpr const char* kHandleHitSnd = "varn_hit_limit_0";

  // ---- scene fields ----
  eng::Ref<eng::SceneObject> body;
  DragHandle handle;  // "bashou", "bashouTar", "bashouInit", "bounceDir"
  eng::Vec3 dragDir{-1, 0, 0};
  float dragDis = 1;
  float Multiplier = 1;
  float curDis = 0;
  bool canDrag = true;
  std::string sliderSndName = "varn_stone_slider_loop";
  bool isBaShouOn = false;

  void fields(eng::FieldVisitor& v) override;

  void ready() override;
  void turnOn() override;
  BaseTouchObject* onDown(const eng::Finger& f) override;
  void onDrag(const eng::Finger& f) override;
  void onUp(const eng::Finger& f) override;
  void doSaveFinish() override;

  // The handle is back at rest: its hit sound and kick.
  void Bounce();
  // Gliding open after a release past half (input is off meanwhile).
  bool gliding() const { return gliding_; }

 private:
  eng::SceneObject* slidingPart();
  // dragDir in the body's parent space (its own axes, without scale).
  eng::Vec3 travelDir();
  void releaseHandle();

  bool gliding_ = false;
};
