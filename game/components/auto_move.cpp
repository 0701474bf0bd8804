/*
 * Glides a part with a tween whose completion finishes the step, or places it directly when the
 * step is restored as finished.
 */
#include "game/components/auto_move.h"

#include <cmath>

#include "engine/scene/world.h"
#include "engine/util/log.h"

void AutoMove::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("tarPos", tarPos);
  v.field("times", times);
}

void AutoMove::turnOn() {
  if (hasFinish) return;
  // Turned on again while it glides (its part entered once more): the glide goes on.
  if (move_.isActive()) return;
  float t = times;
  // Written as a negation so that NaN is caught too.
  if (!(t >= 0) || !std::isfinite(t)) {
    eng::log::warning(object()->name(), ": AutoMove times ", times, " is not a duration; moving at once");
    t = 0;
  }
  eng::Ref<AutoMove> self(this);
  move_ = world().tweens().localMove(object(), tarPos, t).onComplete([self] {
    if (AutoMove* me = self.get()) me->finishStep();
  });
}

void AutoMove::doSaveFinish() {
  // Killed first, so a running glide cannot move the part off tarPos afterwards.
  move_.kill();
  object()->setLocalPosition(tarPos);
}
