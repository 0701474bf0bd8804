#pragma once
// The free dial: turned by circling the finger around its centre on the screen, with no
// segments and no step of its own (it never finishes). The swept angle is added to rotDis;
// the late per-frame step (after the touch dispatch) moves curRotDis a tenth of the way to
// rotDis each frame and turns the dial by the change about Axis, in the opposite sense to
// the segmented dials. The previous finger position of a sweep is the platform's pointer
// position.
#include "engine/math/math.h"
#include "game/components/circle_drag.h"
#include "game/interaction/base_action_item.h"

class BaseDragRotCircle : public BaseActionItem, public CircleDrag {
  VEL_TYPE(BaseDragRotCircle)

 public:
  eng::Vec3 Axis{0, 1, 0};  // turning axis in the dial's own axes
  // Kept for the scenes; the dial reads none of these four.
  float Angle = 0;
  bool Clamp = false;
  float ClampMin = -45, ClampMax = 45;
  // Then the finger state of CircleDrag (cam taken at start).

  BaseDragRotCircle() { setProcess(kLateUpdate); }

  void fields(eng::FieldVisitor& v) override;
  void start() override;
  BaseTouchObject* onDown(const eng::Finger& f) override;
  void onDrag(const eng::Finger& f) override;
  void lateUpdate() override;

  // The drag applied at once (the sweep turns the dial in the same call, without the
  // follow). The game does not use it.
  void updateByFingerxx(const eng::Finger& f);
  // Always (0, 0).
  eng::Vec2 GetPoint() const { return eng::Vec2(0.0f); }

 private:
  // The sweep since the last move (CircleDrag::sweep); false when the finger has not moved.
  bool sweepTo(const eng::Finger& f, float& angle);
  void turnBy(float angle);
};
