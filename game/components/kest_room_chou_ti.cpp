/*
 * Slides a drawer open and finishes its step at full travel, reached in one of two ways. onDrag
 * moves the part and, once curDis equals dragDis, finishes and calls onUp itself; a real release
 * past half starts a glide whose end finishes. The handle runs beside this: onDown pulls it, onUp
 * releases it, and Bounce follows when it is back at rest. The moves are relative, so curDis has
 * to match where the part stands.
 */
#include "game/components/kest_room_chou_ti.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"
#include "game/components/drag_sound.h"

void KestRoomChouTi::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("body", body);
  v.field("bashou", handle.bashou);
  v.field("bashouTar", handle.bashouTar);
  v.field("dragDir", dragDir);
  v.field("dragDis", dragDis);
  v.field("Multiplier", Multiplier);
  v.field("curDis", curDis);
  v.field("bashouInit", handle.bashouInit);
  v.field("canDrag", canDrag);
  v.field("bounceDir", handle.bounceDir);
  v.field("sliderSndName", sliderSndName);
  v.field("isBaShouOn", isBaShouOn);
}

void KestRoomChouTi::ready() {
  const std::string who = object()->path() + " KestRoomChouTi";
  handle.ready(who);
  if (!body) eng::log::error(who, ": no body to slide; the drawer's own object slides");
  if (!(dragDis >= 0)) {
    eng::log::error(who, ": dragDis ", dragDis, " is not a travel; 1 is used");
    dragDis = 1;
  }
  // dragDis has to be made valid first, since std::clamp is undefined when the upper bound is
  // below the lower.
  curDis = std::clamp(curDis, 0.0f, dragDis);
}

eng::SceneObject* KestRoomChouTi::slidingPart() { return body ? body.get() : object(); }

eng::Vec3 KestRoomChouTi::travelDir() { return slidingPart()->localRotation() * dragDir; }

void KestRoomChouTi::turnOn() {
  drag_sound::registerLoop(sliderSndName);
  BaseActionItem::turnOn();
}

BaseTouchObject* KestRoomChouTi::onDown(const eng::Finger&) {
  if (hasFinish) return nullptr;
  isBaShouOn = true;
  handle.pull(world().tweens());
  return this;
}

void KestRoomChouTi::onDrag(const eng::Finger& f) {
  if (hasFinish || !canDrag) return;
  const float dx = f.screenDelta.x, dy = f.screenDelta.y;
  float m = std::max(std::abs(dx), std::abs(dy));
  // A delta of (3, -8) gives m = -8, so with Multiplier 1 curDis grows by 8 before clamping; (3,
  // 8) shrinks it by 8.
  if (!(dy > 0)) m = -m;
  const float old = curDis;
  curDis = std::min(std::max(curDis - Multiplier * m, 0.0f), dragDis);
  const float moved = curDis - old;
  if (moved != 0) {
    eng::SceneObject* b = slidingPart();
    b->setLocalPosition(b->localPosition() + travelDir() * moved);
  }
  if (curDis == dragDis) {
    drag_sound::keepPlaying(kFullTravelSndFrames);
    finishStep();
    onUp(eng::Finger{});
  } else if (moved != 0) {
    drag_sound::keepPlaying(0);
  }
}

void KestRoomChouTi::onUp(const eng::Finger&) {
  // The flag keeps the handle from being released twice: onDrag calls onUp at full travel, and the
  // finger's own release can follow.
  if (isBaShouOn) {
    isBaShouOn = false;
    releaseHandle();
  }
  // With dragDis 1, a release at 0.4 stays put and one at 0.6 glides the last 0.4.
  if (hasFinish || gliding_ || curDis < dragDis * kGlideFrom) return;
  setCanotClick();
  drag_sound::keepPlaying(kGlideSndFrames);
  gliding_ = true;
  eng::Ref<KestRoomChouTi> self(this);
  world()
      .tweens()
      .localMoveBy(slidingPart(), travelDir() * (dragDis - curDis), kGlideTime)
      .onComplete([self] {
        KestRoomChouTi* me = self.get();
        if (!me) return;
        me->gliding_ = false;
        me->curDis = me->dragDis;
        me->finishStep();
      });
}

void KestRoomChouTi::releaseHandle() {
  eng::Ref<KestRoomChouTi> self(this);
  handle.release(world().tweens(), [self] {
    if (KestRoomChouTi* me = self.get()) me->Bounce();
  });
}

void KestRoomChouTi::Bounce() {
  playSnd(kHandleHitSnd);
  handle.bounce(world().tweens());
}

void KestRoomChouTi::doSaveFinish() {
  eng::SceneObject* b = slidingPart();
  // Just the travel still left is added, so a second call moves nothing.
  b->setLocalPosition(b->localPosition() + travelDir() * (dragDis - curDis));
  curDis = dragDis;
}
