#pragma once
// A damped rotation: RotateAB(dx, dy) turns the object by dx * Multiplier degrees about AxisA
// and dy * Multiplier about AxisB (in world axes or its own, Space), not at once but through
// the pending rotation remainingDelta, of which each frame applies the share
// 1 - e^(-Dampening * frame time) (all of it when Dampening is negative). Once a frame turns
// the object by nothing (the two rotations within 0.000001 of each other by their dot
// product) it sleeps, without per-frame work, until the next RotateAB.
//
// It does not answer the finger itself: RotUpDown or scene events call it.
#include "engine/math/math.h"
#include "game/interaction/base_action_item.h"

class ManualRotate : public BaseActionItem {
  VEL_TYPE(ManualRotate)

 public:
  // The axes the turns are about (scene values: World 0, Self 1).
  enum class RotationSpace : int { World = 0, Self = 1 };

  // ---- scene fields ----
  RotationSpace Space = RotationSpace::World;
  eng::Vec3 AxisA{0, -1, 0};
  eng::Vec3 AxisB{1, 0, 0};
  float Multiplier = 1;
  float Dampening = 10;
  bool ScaleByTime = false;  // dx and dy are multiplied by the frame time
  eng::Vec3 DefaultRotation{0.0f};  // Euler angles of ResetRotation

  // ---- state ----
  eng::Quat remainingDelta{1, 0, 0, 0};  // rotation still to be applied

  ManualRotate() { setProcess(kUpdate); }

  void fields(eng::FieldVisitor& v) override;
  void update() override;

  // Turns toward DefaultRotation (local with Space Self, world otherwise), damped like a turn.
  void ResetRotation();
  void RotateA(float delta) { RotateAB(delta, 0); }
  void RotateB(float delta) { RotateAB(0, delta); }
  void RotateAB(float dx, float dy);

 protected:
  // One frame of the damping: applies this frame's share of remainingDelta and returns the
  // angle (degrees) the object turned by, 0 when it settled.
  float dampStep();

 private:
  // Adds the change from `before` to the current local rotation to the pending rotation, puts
  // the local rotation back and wakes the per-frame work.
  void foldIntoRemaining(const eng::Quat& before);
  eng::Space space() const { return Space == RotationSpace::Self ? eng::Space::Self : eng::Space::World; }
};
