/*
 * Turns an object smoothly by storing requested rotation and paying it out over frames. RotateAB
 * and ResetRotation turn the object at once only to measure the change, which foldIntoRemaining
 * moves into remainingDelta. Each update then applies a share through dampStep, until a frame's
 * angle is 0 and the component disables itself.
 */
#include "game/components/manual_rotate.h"

#include "engine/scene/world.h"
#include "engine/util/log.h"

void ManualRotate::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("Space", Space);
  v.field("AxisA", AxisA);
  v.field("AxisB", AxisB);
  v.field("Multiplier", Multiplier);
  v.field("Dampening", Dampening);
  v.field("ScaleByTime", ScaleByTime);
  v.field("DefaultRotation", DefaultRotation);
}

void ManualRotate::foldIntoRemaining(const eng::Quat& before) {
  eng::SceneObject* o = object();
  remainingDelta = glm::normalize(remainingDelta * glm::inverse(before) * o->localRotation());
  // Without putting the old rotation back, the object would jump now and then turn again as the
  // pending rotation is applied.
  o->setLocalRotation(before);
  setEnabled(true);
}

void ManualRotate::RotateAB(float dx, float dy) {
  if (ScaleByTime) {
    const float dt = world().time().deltaTime;
    dx *= dt;
    dy *= dt;
  }
  eng::SceneObject* o = object();
  const eng::Quat before = o->localRotation();
  o->rotate(AxisA, dx * Multiplier, space());
  o->rotate(AxisB, dy * Multiplier, space());
  foldIntoRemaining(before);
}

void ManualRotate::ResetRotation() {
  eng::SceneObject* o = object();
  const eng::Quat before = o->localRotation();
  if (Space == RotationSpace::Self)
    o->setLocalRotation(eng::eulerToQuat(DefaultRotation));
  else
    o->setRotation(eng::eulerToQuat(DefaultRotation));
  foldIntoRemaining(before);
}

float ManualRotate::dampStep() {
  eng::SceneObject* o = object();
  const float f = eng::dampingFactor(Dampening, world().time().deltaTime);
  const eng::Quat q = eng::slerpShortest(remainingDelta, eng::Quat(1, 0, 0, 0), f);
  const eng::Quat before = o->localRotation();
  // q is what stays pending, so inverse(q) * remainingDelta is this frame's share. With 10 degrees
  // pending and a factor of 0.25, q keeps 7.5 and the object turns 2.5.
  o->setLocalRotation(before * glm::inverse(q) * remainingDelta);
  remainingDelta = q;
  const float angle = eng::quatAngle(before, o->localRotation());
  eng::log::info("Quaternion.Angle::", angle);
  return angle;
}

void ManualRotate::update() {
  if (dampStep() == 0) setEnabled(false);
}
