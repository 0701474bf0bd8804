/*
 * Turns its object to local Euler angles, by a tween or at once.
 */
#include "game/core/base_rot_an_item.h"

#include "engine/scene/world.h"

void BaseRotAnItem::fields(eng::FieldVisitor& v) {
  BaseAnItem::fields(v);
  v.field("endValue", endValue);
}

void BaseRotAnItem::doPlay() {
  // Without this, a second doPlay would leave two tweens turning the object.
  stopAnimation();
  const eng::Ref<BaseAnItem> self(this);
  track(world().tweens().localRotateTo(object(), endValue, time).onComplete([self] {
    if (BaseAnItem* s = self.get()) s->playOver();
  }));
}

void BaseRotAnItem::doEnd() {
  stopAnimation();
  object()->setLocalEulerAngles(endValue);
}
