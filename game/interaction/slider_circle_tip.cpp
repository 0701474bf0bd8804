#include "game/interaction/slider_circle_tip.h"

#include "engine/scene/world.h"
#include "engine/util/log.h"

void SliderCircleTip::fields(eng::FieldVisitor& v) {
  v.field("loop", loop);
  v.field("tarDis", tarDis);
  v.field("dir", dir);
  v.field("curDis", curDis);
  v.field("speed", speed);
}

void SliderCircleTip::awake() {
  if (dir != 1 && dir != -1) {
    const float fixed = dir < 0 ? -1.0f : 1.0f;
    eng::log::warning(object()->path(), " SliderCircleTip: dir ", dir, " is neither 1 nor -1; using ", fixed);
    dir = fixed;
  }
}

void SliderCircleTip::start() {
  intAng = object()->localRotation();
  hasRest_ = true;
}

void SliderCircleTip::update() {
  const float a = world().time().deltaTime * speed;
  if (loop) {
    object()->rotate(kAxis, a * dir);
    return;
  }
  if (curDis >= tarDis) {
    // The frame back at rest counts as the first step of the next sweep.
    object()->setLocalRotation(intAng);
    curDis = a;
  } else {
    object()->rotate(kAxis, a * dir);
    curDis += a;
  }
}

void SliderCircleTip::onEnable() {
  if (loop || curDis == 0) return;
  if (hasRest_) object()->setLocalRotation(intAng);
  curDis = 0;
}
