#pragma once
// One frame of a part dragged with easing (the path drags, the free translation drag, the
// tower shell's blocks): the part first takes up what is left of the earlier moves, `move`
// then puts it where the finger says (only while `held`), and of all that the part keeps the
// damped share; the rest (remainingDelta) is carried into the next frame.
#include "engine/math/math.h"
#include "engine/scene/scene_object.h"

template <class Move>
void dampedDragFrame(eng::SceneObject* o, eng::Vec3& remainingDelta, float dampening, float dt, bool held,
                     Move&& move) {
  const eng::Vec3 p0 = o->localPosition();
  o->setLocalPosition(p0 + remainingDelta);
  const eng::Vec3 p1 = o->localPosition();
  if (held) {
    move();
    remainingDelta += o->localPosition() - p1;
  }
  const eng::Vec3 r = remainingDelta * (1.0f - eng::dampingFactor(dampening, dt));
  o->setLocalPosition(p0 + remainingDelta - r);
  remainingDelta = r;
}
