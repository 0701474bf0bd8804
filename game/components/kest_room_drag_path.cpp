/*
 * Drags a part along a path by casting a ray through the screen point where the finger wants it.
 * Until the step is finished, update runs dampedDragFrame, which calls UpdateTranslation while a
 * finger is held; that finds the path position through tryConvert and lets checkWin finish the
 * step. Two leftovers pass between frames: deltaDifference, the finger travel in pixels that the
 * part has not followed, and remainingDelta, the movement in local units still to be eased in.
 * ready must run first, as it takes both ends from the path.
 */
#include "game/components/kest_room_drag_path.h"

#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/components/damped_drag.h"
#include "game/components/drag_sound.h"
#include "game/room/kest_touch_manager.h"

void KestRoomDragPath::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("Target", Target);
  v.field("path", path);
  v.field("Dampening", Dampening);
  v.field("deltaDifference", deltaDifference);
  v.field("remainingDelta", remainingDelta);
  v.field("sliderSndName", sliderSndName);
  v.field("hitSndName", hitSndName);
}

eng::SceneObject* KestRoomDragPath::part() {
  if (finalTransform) return finalTransform.get();
  return Target ? Target.get() : object();
}

eng::Camera* KestRoomDragPath::camera() {
  // With no touch camera at the moment, the last one found stays in use.
  if (eng::Camera* c = KestTouchManager::touchCamera(world())) curCamera = c;
  if (!curCamera && !noCameraLogged_) {
    eng::log::error(object()->path(), " ", typeName(), ": no camera to drag by; the part stays");
    noCameraLogged_ = true;
  }
  return curCamera.get();
}

eng::Mat4 KestRoomDragPath::pathToWorld() {
  // Path points are in the space of the part's parent, as they are compared with and written to
  // localPosition; a part without a parent uses world space.
  eng::SceneObject* p = part()->parent();
  return p ? p->localToWorld() : eng::Mat4(1.0f);
}

eng::Vec2 KestRoomDragPath::fingerDelta() const { return finger ? finger->screenDelta : eng::Vec2(0.0f); }

eng::Vec2 KestRoomDragPath::screenOf(const eng::Vec3& w) {
  eng::Camera* c = camera();
  if (!c) return eng::Vec2(0.0f);
  return eng::Vec2(c->worldToScreenPoint(w, world().platform().screenSize()));
}

void KestRoomDragPath::ready() {
  finalTransform = Target ? Target.get() : object();
  curCamera = KestTouchManager::touchCamera(world());
  if (path.count() == 0) {
    eng::log::error(object()->path(), " ", typeName(), ": the path has no points; the part cannot move");
    return;
  }
  tarPos = path.points.back();
  initPos = path.points.front();
}

void KestRoomDragPath::turnOn() {
  drag_sound::registerLoop(sliderSndName);
  BaseActionItem::turnOn();
}

void KestRoomDragPath::update() {
  if (hasFinish) return;
  eng::SceneObject* o = part();
  dampedDragFrame(o, remainingDelta, Dampening, world().time().deltaTime, bool(finger), [this] { UpdateTranslation(); });
  // Pixels left over from this hold would make the part jump at the next grab; remainingDelta is
  // kept, so the part still eases to rest.
  if (!finger) deltaDifference = eng::Vec2(0.0f);
  // Done this frame: the part stops at its goal rather than part of the way there.
  if (hasFinish) {
    o->setLocalPosition(tarPos);
    remainingDelta = eng::Vec3(0.0f);
  }
}

bool KestRoomDragPath::tryConvert(eng::Vec3& position, eng::Vec2 screenPoint) {
  eng::Camera* c = camera();
  if (!c) return false;
  const eng::Ray ray = c->screenPointToRay(screenPoint, world().platform().screenSize());
  const std::optional<eng::Vec3> p = path.closestToRay(ray, position, kMaxStep, pathToWorld());
  if (!p) return false;
  position = *p;
  return true;
}

void KestRoomDragPath::UpdateTranslation() {
  eng::SceneObject* o = part();
  const eng::Vec2 delta = fingerDelta();
  const eng::Vec2 s0 = screenOf(o->position());
  eng::Vec3 pos = o->localPosition();
  if (tryConvert(pos, s0 + delta + deltaDifference)) {
    const eng::Vec3 before = o->localPosition();
    o->setLocalPosition(pos);
    // The ends are checked after real movement, so a finger held still at one of them does not
    // repeat the hit sound.
    if (dist2(pos, before) >= kSame) {
      drag_sound::keepPlaying(0);
      checkWin();
    }
  }
  const eng::Vec2 s1 = screenOf(o->position());
  // If the finger moves 10 pixels and the part 7, 3 are owed. A still finger next frame aims at s0
  // + 3, and once the part covers them the debt is 3 + 0 - 3 = 0.
  deltaDifference += delta - (s1 - s0);
}

void KestRoomDragPath::checkWin() {
  const eng::Vec3 p = part()->localPosition();
  if (dist2(p, tarPos) < kSame) {
    playSnd(hitSndName);
    finishStep();
  } else if (dist2(p, initPos) < kSame) {
    playSnd(hitSndName);
  }
}

void KestRoomDragPath::doSaveFinish() { part()->setLocalPosition(tarPos); }
