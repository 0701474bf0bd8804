/*
 * Moves a drawer along its track while tweening its handle between pulled and rest. ready resolves
 * the part, the camera and the start stop; turnOn then picks the far stop from canFinish.
 * UpdateTranslation moves the part and tells checkWin whether the move was high enough to sound,
 * and checkWin either completes the step or plays the stop sound. Letting go, by the finger or by
 * completion, goes through onUp, whose release tween ends in Bounce.
 */
#include "game/components/kest_room_drag_path_ba_shou.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"
#include "game/components/drag_sound.h"
#include "game/room/kest_touch_manager.h"

KestRoomDragPathBaShou::KestRoomDragPathBaShou() {
  sliderSndName = "varn_stone_slider_loop";
  hitSndName = "varn_hit_limit_2";
}

void KestRoomDragPathBaShou::fields(eng::FieldVisitor& v) {
  KestRoomDragPath::fields(v);
  v.field("bashouHitSnd", bashouHitSnd);
  v.field("bashou", handle.bashou);
  v.field("bashouTar", handle.bashouTar);
  v.field("bashouInit", handle.bashouInit);
  v.field("bounceDir", handle.bounceDir);
}

void KestRoomDragPathBaShou::ready() {
  handle.ready(object()->path() + " KestRoomDragPathBaShou");
  finalTransform = Target ? Target.get() : object();
  curCamera = KestTouchManager::touchCamera(world());
  if (path.count() == 0) {
    eng::log::error(object()->path(), " KestRoomDragPathBaShou: the path has no points; the drawer cannot move");
    return;
  }
  initPos = path.points.front();
}

void KestRoomDragPathBaShou::turnOn() {
  const std::string who = object()->path() + " KestRoomDragPathBaShou";
  if (path.count() < 2)
    eng::log::error(who, ": the path needs at least 2 points to set its stop; it has ", path.count());
  else
    path.setPoint(1, canFinish ? kOpenStop : kLockedStop, who);
  // Read after setPoint, because on a two-point track point 1 is also the goal: z is then -0.06
  // for a locked drawer and -0.38 for an unlocked one.
  if (path.count() > 0) tarPos = path.points.back();
  drag_sound::registerLoop(sliderSndName);
  BaseActionItem::turnOn();
}

BaseTouchObject* KestRoomDragPathBaShou::onDown(const eng::Finger&) {
  handle.pull(world().tweens());
  return this;
}

void KestRoomDragPathBaShou::onUp(const eng::Finger&) {
  if (hasFinish) return;
  handle.stop(world().tweens());
  eng::Ref<KestRoomDragPathBaShou> self(this);
  handle.release(world().tweens(), [self] {
    if (KestRoomDragPathBaShou* me = self.get()) me->Bounce();
  });
}

void KestRoomDragPathBaShou::Bounce() {
  playSnd(bashouHitSnd);
  handle.bounce(world().tweens());
}

void KestRoomDragPathBaShou::UpdateTranslation() {
  eng::SceneObject* o = part();
  const eng::Vec2 delta = fingerDelta();
  const eng::Vec2 s0 = screenOf(o->position());
  const eng::Vec3 before = o->localPosition();
  eng::Vec3 pos = before;
  if (tryConvert(pos, s0 + delta + deltaDifference) && dist2(pos, before) >= kSame) {
    const float y0 = o->position().y;
    o->setLocalPosition(pos);
    checkWin(std::abs(o->position().y - y0) > kHitHeight);
  }
  const eng::Vec2 s1 = screenOf(o->position());
  // Keeps the screen movement the part did not make: a delta of 10 pixels with 6 followed leaves
  // 4, which the next call adds to its target point.
  deltaDifference += delta - (s1 - s0);
}

void KestRoomDragPathBaShou::checkWin(bool canPlaySnd) {
  const eng::Vec3 p = part()->localPosition();
  const bool atGoal = dist2(p, tarPos) < kSame;
  if (atGoal && canFinish) {
    playSnd(hitSndName);
    // onUp returns early once hasFinish is set, so the handle is let go before finishStep.
    onUp(eng::Finger{});
    finishStep();
    drag_sound::disposeLoop(sliderSndName);
    return;
  }
  // A locked drawer at its goal also ends up here: it sounds the hit but the step stays open.
  if ((atGoal || dist2(p, initPos) < kSame) && canPlaySnd) playSnd(hitSndName);
  drag_sound::keepPlaying(0);
}

void KestRoomDragPathBaShou::doSaveFinish() { part()->setLocalPosition(kOpenStop); }
