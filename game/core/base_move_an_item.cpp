/*
 * Glides its object to a local position and then calls playOver.
 */
#include "game/core/base_move_an_item.h"

#include "engine/scene/world.h"

void BaseMoveAnItem::fields(eng::FieldVisitor& v) {
  BaseAnItem::fields(v);
  v.field("endValue", endValue);
}

void BaseMoveAnItem::doPlay() {
  stopAnimation();
  const eng::Ref<BaseAnItem> self(this);
  track(world().tweens().localMove(object(), endValue, time).onComplete([self] {
    if (BaseAnItem* s = self.get()) s->playOver();
  }));
}

void BaseMoveAnItem::doEnd() {
  // Stopped first, or the tween's next step would overwrite the end position.
  stopAnimation();
  object()->setLocalPosition(endValue);
}
