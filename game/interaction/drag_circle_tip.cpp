/*
 * Turns the pointer about kAxis by deltaTime * speed a frame and counts the angle in curDis;
 * without loop, a sweep that reached tarDis restarts from the rotation recorded in start().
 */
#include "game/interaction/drag_circle_tip.h"

#include "engine/scene/world.h"

void DragCircleTip::fields(eng::FieldVisitor& v) {
  v.field("loop", loop);
  v.field("tarDis", tarDis);
  v.field("curDis", curDis);
  v.field("speed", speed);
}

void DragCircleTip::start() {
  intAng = object()->localRotation();
  hasRest_ = true;
}

void DragCircleTip::update() {
  const float a = world().time().deltaTime * speed;
  if (loop) {
    object()->rotate(kAxis, a);
    return;
  }
  if (curDis >= tarDis) {
    // The frame back at rest counts as the first step of the next sweep.
    object()->setLocalRotation(intAng);
    curDis = a;
  } else {
    object()->rotate(kAxis, a);
    curDis += a;
  }
}

void DragCircleTip::onEnable() {
  // A zero curDis means no sweep was interrupted, so there is nothing to rewind.
  if (loop || curDis == 0) return;
  if (hasRest_) object()->setLocalRotation(intAng);
  curDis = 0;
}
