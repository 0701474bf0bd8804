#pragma once
// A part turned by dragging across the screen, with smoothing: a drag of (dx, dy) pixels
// turns the part by dx x Multiplier degrees about AxisA and dy x Multiplier about AxisB (in
// world or own axes, by Space), but the turn is not shown at once: it is added to
// remainingDelta, and each frame the part takes the share of it given by the damping factor
// of Dampening (10 by default, so the part eases into each drag). It never finishes a step.
#include "engine/math/math.h"
#include "game/interaction/base_action_item.h"

class BaseDragRotPlanSeg : public BaseActionItem {
  VEL_TYPE(BaseDragRotPlanSeg)

 public:
  enum class RotSpace { World = 0, Self = 1 };

  eng::Ref<eng::SceneObject> Target;  // the part to turn; the own object when none
  RotSpace Space = RotSpace::World;
  eng::Vec3 AxisA{0, -1, 0};
  eng::Vec3 AxisB{1, 0, 0};
  float Multiplier = 1;
  float Dampening = 10;
  bool ScaleByTime = false;
  eng::Quat remainingDelta{1, 0, 0, 0};  // the turn still to show

  BaseDragRotPlanSeg() { setProcess(kUpdate); }

  void fields(eng::FieldVisitor& v) override;
  void start() override;
  // Takes the finger.
  BaseTouchObject* onDown(const eng::Finger& f) override { return this; }
  void onDrag(const eng::Finger& f) override;
  void update() override;

  // Adds a turn of dx about AxisA and dy about AxisB (x Multiplier; x the frame time with
  // ScaleByTime) to the turn still to show; the part itself does not move here.
  void RotateAB(float dx, float dy);

 private:
  eng::SceneObject* part() const;
};
