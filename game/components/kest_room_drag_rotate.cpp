/*
 * Turns finger movement around a centre into an accumulated angle and fires events as that angle
 * crosses ranges. Each update measures the finger with GetPoint, adds the signed turn since the
 * last point, clamps, writes the rotation and only then tests the triggers. oldPoint and
 * oldPointSet carry the measurement from one frame to the next.
 */
#include "game/components/kest_room_drag_rotate.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/room/kest_touch_manager.h"

// ---- triggers ----

void KestRoomDragRotate::Trigger::fields(eng::FieldVisitor& v) {
  v.field("Angle", Angle);
  v.field("Arc", Arc);
  v.field("Inside", Inside);
  v.field("onEnter", onEnter.calls);
  v.field("onExit", onExit.calls);
}

bool KestRoomDragRotate::Trigger::IsInside(float angle, bool clamp) const {
  const float h = Arc * 0.5f;
  if (clamp) return Angle - h <= angle && angle <= Angle + h;
  // Wraps the offset so a range can span 0: with Angle 350 and Arc 40, an angle of 5 gives -345,
  // repeated to 15, which is under 20 and so inside. The clamp branch compares plain numbers, 330
  // to 370, and the same 5 is outside.
  float r = eng::repeat(angle - Angle, 360.0f);
  if (r > 180) r -= 360;
  return std::abs(r) < h;
}

// ---- the dial ----

void KestRoomDragRotate::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("Camera", Camera);
  v.field("Tilt", Tilt);
  v.field("Axis", Axis);
  v.field("Angle", Angle);
  v.field("Clamp", Clamp);
  v.field("ClampMin", ClampMin);
  v.field("ClampMax", ClampMax);
  v.field("Triggers", Triggers);
  v.field("oldPoint", oldPoint);
  v.field("oldPointSet", oldPointSet);
}

void KestRoomDragRotate::update() {
  eng::SceneObject* o = object();
  const eng::Quat tilt = eng::eulerToQuat(Tilt);
  // GetPoint takes the plane's normal from the object's rotation, so the tilt is set alone first
  // and last frame's turn plays no part in it.
  o->setLocalRotation(tilt);
  if (finger) {
    const eng::Vec2 p = GetPoint(finger->screenPosition);
    if (oldPointSet) {
      const float d = eng::angle2D(oldPoint, p);
      // Counter-clockwise in the plane's frame (about the axis) turns the dial forward.
      if (oldPoint.x * p.y - oldPoint.y * p.x >= 0)
        Angle += d;
      else
        Angle -= d;
    }
    oldPoint = p;
    oldPointSet = true;
  } else {
    // Makes the next touch only record its first point; otherwise the dial would jump by the angle
    // between the old touch and the new one.
    oldPointSet = false;
  }
  // Movement past a limit is discarded, not stored: at a ClampMax of 45, turning back 10 degrees
  // gives 35 however far the finger overshot.
  if (Clamp) Angle = std::min(std::max(Angle, ClampMin), ClampMax);
  o->setLocalRotation(tilt * eng::angleAxis(Angle, Axis));

  const std::string where = o->path() + " KestRoomDragRotate trigger";
  for (std::size_t i = 0; i < Triggers.size(); ++i) {
    Trigger& t = Triggers[i];
    // Tested every frame, finger or not, so a starting Angle inside a range whose Inside is false
    // runs onEnter on the first update.
    const bool in = t.IsInside(Angle, Clamp);
    if (in && !t.Inside) {
      t.Inside = true;
      t.OnEnter().invoke(where);
    } else if (!in && t.Inside) {
      t.Inside = false;
      t.OnExit().invoke(where);
    }
  }
}

eng::Vec2 KestRoomDragRotate::GetPoint(eng::Vec2 screenPoint) {
  eng::Camera* cam = camera_.get(world(), Camera.get());
  if (!cam) return oldPoint;
  const eng::SceneObject* o = object();
  const eng::Ray ray = cam->screenPointToRay(screenPoint, world().platform().screenSize());
  const eng::Vec3 normal = eng::normalizeOrZero(o->rotation() * Axis);
  if (normal == eng::Vec3(0.0f)) return oldPoint;
  const float den = glm::dot(normal, ray.direction);
  if (std::abs(den) < std::max(1e-6f * std::abs(den), 8 * std::numeric_limits<float>::denorm_min())) return oldPoint;
  const float t = glm::dot(o->position() - ray.origin, normal) / den;
  // Rejects a plane behind the ray's origin; written as a negation so that a NaN is rejected too.
  // Returning oldPoint makes the turn for this frame zero.
  if (!(t > 0)) return oldPoint;
  const eng::Vec3 offset = ray.at(t) - o->position();
  const eng::Vec3 inPlane = glm::inverse(eng::lookRotation(normal)) * offset;
  return eng::Vec2(inPlane.x, inPlane.y);
}
