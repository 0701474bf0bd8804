/*
 * Turns an object by the angle the finger sweeps around its centre on the screen, with the object
 * easing after the finger. onDown() fixes the centre, onDrag() only adds to rotDis, and
 * lateUpdate() does the turning, so the dial goes on moving after the finger stops until both
 * angles meet.
 */
#include "game/components/base_drag_rot_circle.h"

#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/components/dial_math.h"
#include "game/components/primary_pointer.h"

void BaseDragRotCircle::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("Axis", Axis);
  v.field("Angle", Angle);
  v.field("Clamp", Clamp);
  v.field("ClampMin", ClampMin);
  v.field("ClampMax", ClampMax);
  dragFields(v);
}

void BaseDragRotCircle::start() { cam = eng::Camera::main(world()); }

BaseTouchObject* BaseDragRotCircle::onDown(const eng::Finger& f) {
  // grab() uses cam without a test, so the camera has to be found first.
  if (findCamera(world())) {
    grab(world(), object()->position(), f);
  } else {
    eng::log::error(object()->name(), " BaseDragRotCircle: no main camera to find the dial's centre on the screen");
    grabAt(screenCenterPos, f);  // the centre of the last press
  }
  return this;
}

bool BaseDragRotCircle::sweepTo(const eng::Finger& f, float& angle) {
  return sweep(f, primaryPointer(world(), f.screenPosition), angle);
}

void BaseDragRotCircle::onDrag(const eng::Finger& f) {
  float a = 0;
  if (sweepTo(f, a)) rotDis += a;
}

void BaseDragRotCircle::updateByFingerxx(const eng::Finger& f) {
  float a = 0;
  if (!sweepTo(f, a)) return;
  rotDis += a;
  tempDis = curRotDis;
  // This takes up any lag still pending as well, and leaves lateUpdate() nothing to follow.
  curRotDis = rotDis;
  turnBy(tempDis - curRotDis);
}

void BaseDragRotCircle::lateUpdate() {
  if (curRotDis == rotDis) return;
  tempDis = curRotDis;
  curRotDis += (rotDis - curRotDis) * DialMath::kFreeFollow;
  if (curRotDis != tempDis) turnBy(tempDis - curRotDis);
}

void BaseDragRotCircle::turnBy(float angle) { object()->rotate(Axis, angle, eng::Space::Self); }
