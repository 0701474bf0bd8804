/*
 * Moves its object, then turns it from the move's completion; with time 1 the whole takes 2
 * seconds.
 */
#include "game/core/base_move_and_rot_an_item.h"

#include "engine/scene/world.h"

void BaseMoveAndRotAnItem::fields(eng::FieldVisitor& v) {
  BaseAnItem::fields(v);
  v.field("endMoveValue", endMoveValue);
  v.field("endRotValue", endRotValue);
}

void BaseMoveAndRotAnItem::doPlay() {
  stopAnimation();
  const eng::Ref<BaseMoveAndRotAnItem> self(this);
  track(world().tweens().localMove(object(), endMoveValue, time).onComplete([self] {
    BaseMoveAndRotAnItem* s = self.get();
    if (!s) return;
    // Tracked too, so stopAnimation also reaches the turn. endRotValue and time are read only now.
    s->track(s->world().tweens().localRotateTo(s->object(), s->endRotValue, s->time).onComplete([self] {
      if (BaseMoveAndRotAnItem* t = self.get()) t->playOver();
    }));
  }));
}

void BaseMoveAndRotAnItem::doEnd() { stopAnimation(); }
