/*
 * Adds the turning direction to CircleTip's fields and forces it to a unit sign on waking: -3
 * becomes -1, 0.5 becomes 1.
 */
#include "game/interaction/slider_circle_tip.h"

#include "engine/util/log.h"

void SliderCircleTip::fields(eng::FieldVisitor& v) {
  CircleTip::fields(v);
  v.field("dir", dir);
}

void SliderCircleTip::awake() {
  if (dir != 1 && dir != -1) {
    const float fixed = dir < 0 ? -1.0f : 1.0f;
    eng::log::warning(object()->path(), " SliderCircleTip: dir ", dir, " is neither 1 nor -1; using ", fixed);
    dir = fixed;
  }
}
