#pragma once
// A part dragged freely: each frame while the finger is held, the part's screen point moved
// by the finger's delta (plus what it could not follow so far) is turned into a world
// point by ScreenDepth and the part goes there; a positive Dampening eases it there and
// lets it glide on after the finger lifts. It completes no step and keeps working after
// its step is finished, while it is turned on.
#include "engine/input/screen_depth.h"
#include "game/components/drag_camera.h"
#include "game/interaction/base_action_item.h"

class KestRoomDragTranslate : public BaseActionItem {
  VEL_TYPE(KestRoomDragTranslate)

 public:
  static constexpr const char* kNoCamera = DragCamera::kNoCamera;

  KestRoomDragTranslate() { setProcess(kUpdate); }

  // ---- scene fields ----
  eng::Ref<eng::SceneObject> Target;  // none: this object
  eng::ScreenDepth ScreenDepth;
  bool TrackScreenPosition = true;  // not read here
  float Dampening = -1;
  eng::Vec2 deltaDifference{0.0f};
  eng::Vec3 remainingDelta{0.0f};

  void fields(eng::FieldVisitor& v) override;
  void update() override;
  void UpdateTranslation();

  eng::SceneObject* part() { return Target ? Target.get() : object(); }

 private:
  DragCamera camera_;
};
