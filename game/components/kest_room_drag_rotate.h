#pragma once
// A dial turned by circling the finger around it. Each frame its local rotation is Tilt
// turned about Axis (its own axes) by Angle degrees. While the finger is held, the finger's
// ray meets the dial's plane (through its position, normal to Axis in the world); the turn
// of that point about the dial's centre since the last frame is added to Angle, so the
// dial follows the finger round. With Clamp, Angle stays within ClampMin..ClampMax.
//
// Triggers are angle ranges: when Angle enters one its onEnter runs once, when it leaves,
// its onExit. The dial completes no step of its own; its triggers do what the scene binds.
//
// The point on the plane is measured in a frame whose forward is the world axis (the
// plane's own x and y), so a tilted dial turns as well as an upright one.
#include <string>
#include <vector>

#include "game/components/drag_camera.h"
#include "game/interaction/base_action_item.h"
#include "game/room/scene_event.h"

namespace eng {
class Camera;
}

class KestRoomDragRotate : public BaseActionItem {
  VEL_TYPE(KestRoomDragRotate)

 public:
  static constexpr const char* kNoCamera = DragCamera::kNoCamera;

  // An angle range with enter and exit events.
  struct Trigger {
    float Angle = 0;  // centre, degrees
    float Arc = 0;    // width, degrees
    bool Inside = false;
    SceneEvent onEnter;
    SceneEvent onExit;

    SceneEvent& OnEnter() { return onEnter; }
    SceneEvent& OnExit() { return onExit; }
    // With clamp: Angle - Arc/2 <= angle <= Angle + Arc/2. Without: the angle's offset from
    // Angle, taken round into -180..180, lies strictly within Arc/2.
    bool IsInside(float angle, bool clamp) const;
    void fields(eng::FieldVisitor& v);
  };

  KestRoomDragRotate() { setProcess(kUpdate); }

  // ---- scene fields ----
  eng::Ref<eng::Camera> Camera;  // none: the main camera
  eng::Vec3 Tilt{0.0f};
  eng::Vec3 Axis{0, 1, 0};
  float Angle = 0;
  bool Clamp = false;
  float ClampMin = -45;
  float ClampMax = 45;
  std::vector<Trigger> Triggers;
  eng::Vec2 oldPoint{0.0f};
  bool oldPointSet = false;

  void fields(eng::FieldVisitor& v) override;
  void update() override;

  // The finger's point on the dial's plane, in the plane's own x and y; the previous point
  // when the ray misses the plane or there is no camera.
  eng::Vec2 GetPoint(eng::Vec2 screenPoint);

 private:
  DragCamera camera_;
};
