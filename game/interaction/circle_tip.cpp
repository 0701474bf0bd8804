/*
 * Turns a pointer about the subclass's axis() by deltaTime * speed a frame, summing the angle in
 * curDis until it reaches tarDis; the next frame then starts over from the rotation start()
 * recorded.
 */
#include "game/interaction/circle_tip.h"

#include "engine/scene/world.h"

void CircleTip::fields(eng::FieldVisitor& v) {
  v.field("loop", loop);
  v.field("tarDis", tarDis);
  v.field("curDis", curDis);
  v.field("speed", speed);
}

void CircleTip::start() {
  intAng = object()->localRotation();
  hasRest_ = true;
}

void CircleTip::update() {
  const float a = world().time().deltaTime * speed;
  if (loop) {
    object()->rotate(axis(), a * direction());
    return;
  }
  if (curDis >= tarDis) {
    // The frame back at rest counts as the first step of the next sweep.
    object()->setLocalRotation(intAng);
    curDis = a;
  } else {
    object()->rotate(axis(), a * direction());
    curDis += a;
  }
}

void CircleTip::onEnable() {
  if (loop || curDis == 0) return;
  // Before start() has run, intAng is only the identity and not the pointer's rest pose.
  if (hasRest_) object()->setLocalRotation(intAng);
  curDis = 0;
}
