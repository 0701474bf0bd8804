#include "game/components/base_drag_rot_circle.h"

#include "engine/platform/platform.h"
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
  v.field("screenCenterPos", screenCenterPos);
  v.field("startx", startx);
  v.field("starty", starty);
  v.field("rotDis", rotDis);
  v.field("curRotDis", curRotDis);
  v.field("tempDis", tempDis);
  v.field("newv", newv);
  v.field("oldv", oldv);
  v.field("cam", cam);
}

float BaseDragRotCircle::AngleSigned(const eng::Vec3& from, const eng::Vec3& to) {
  return DialMath::AngleSigned(from, to);
}

void BaseDragRotCircle::start() { cam = eng::Camera::main(world()); }

BaseTouchObject* BaseDragRotCircle::onDown(const eng::Finger& f) {
  if (!cam) cam = eng::Camera::main(world());
  if (cam) {
    screenCenterPos = cam->worldToScreenPoint(object()->position(), world().platform().screenSize());
  } else {
    eng::log::error(object()->name(), " BaseDragRotCircle: no main camera to find the dial's centre on the screen");
  }
  startx = f.screenPosition.x;
  starty = f.screenPosition.y;
  oldv = eng::Vec3(f.screenPosition.x - screenCenterPos.x, f.screenPosition.y - screenCenterPos.y, 0);
  return this;
}

bool BaseDragRotCircle::sweepTo(const eng::Finger& f, float& angle) {
  if (f.screenPosition.x == startx && f.screenPosition.y == starty) return false;
  newv = eng::Vec3(f.screenPosition.x - screenCenterPos.x, f.screenPosition.y - screenCenterPos.y, 0);
  angle = AngleSigned(oldv, newv);
  oldv = newv;
  const eng::Vec2 prev = primaryPointer(world(), f.screenPosition);
  startx = prev.x;
  starty = prev.y;
  return true;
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
