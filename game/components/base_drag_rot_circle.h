#pragma once
// The free dial: turned by circling the finger around its centre on the screen, with no
// segments and no step of its own (it never finishes). The swept angle is added to rotDis;
// the late per-frame step (after the touch dispatch) moves curRotDis a tenth of the way to
// rotDis each frame and turns the dial by the change about Axis, in the opposite sense to
// the segmented dials. The previous finger position of a sweep is the platform's pointer
// position.
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "game/interaction/base_action_item.h"

class BaseDragRotCircle : public BaseActionItem {
  VEL_TYPE(BaseDragRotCircle)

 public:
  eng::Vec3 Axis{0, 1, 0};  // turning axis in the dial's own axes
  // Kept for the scenes; the dial reads none of these four.
  float Angle = 0;
  bool Clamp = false;
  float ClampMin = -45, ClampMax = 45;
  eng::Vec3 screenCenterPos{0.0f};
  float startx = 0, starty = 0;
  float rotDis = 0, curRotDis = 0, tempDis = 0;
  eng::Vec3 newv{0.0f}, oldv{0.0f};
  eng::Ref<eng::Camera> cam;  // the main camera (taken at start)

  BaseDragRotCircle() { setProcess(kLateUpdate); }

  void fields(eng::FieldVisitor& v) override;
  void start() override;
  BaseTouchObject* onDown(const eng::Finger& f) override;
  void onDrag(const eng::Finger& f) override;
  void lateUpdate() override;

  static float AngleSigned(const eng::Vec3& from, const eng::Vec3& to);
  // The drag applied at once (the sweep turns the dial in the same call, without the
  // follow). The game does not use it.
  void updateByFingerxx(const eng::Finger& f);
  // Always (0, 0).
  eng::Vec2 GetPoint() const { return eng::Vec2(0.0f); }

 private:
  // The finger's offset from the centre and the sweep since the last one; false when the
  // finger has not moved.
  bool sweepTo(const eng::Finger& f, float& angle);
  void turnBy(float angle);
};
