/*
 * Moves a part directly from drag events, with no per-frame update. ready fixes which object moves
 * and prepares the slide sound; onDrag converts the shifted screen point to a world position, then
 * derives a sound level from the distance really moved. deltaDifference lives for one drag only,
 * as onUp clears it.
 */
#include "game/components/kest_room_drag_translate_along.h"

#include <algorithm>

#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/frontend/audio_manager.h"
#include "game/room/kest_touch_manager.h"

void KestRoomDragTranslateAlong::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("Target", Target);
  v.field("ScreenDepth", ScreenDepth);
  v.field("TrackScreenPosition", TrackScreenPosition);
  v.field("Dampening", Dampening);
  v.field("deltaDifference", deltaDifference);
  v.field("remainingDelta", remainingDelta);
  v.field("sndTimes", sndTimes);
  v.field("curSndTimes", curSndTimes);
}

eng::SceneObject* KestRoomDragTranslateAlong::part() {
  // Once ready has stored the part, a later change of Target does not redirect the drag.
  if (finalTransform) return finalTransform.get();
  return Target ? Target.get() : object();
}

void KestRoomDragTranslateAlong::ready() {
  if (AudioManager* m = AudioManager::Instance()) sliderSnd = m->NewSound(kSlideSnd, true, nullptr, 1.0f);
  finalTransform = Target ? Target.get() : object();
  // Drops the value loaded from the scene fields, so the first drag starts without leftover
  // movement.
  deltaDifference = eng::Vec2(0.0f);
}

void KestRoomDragTranslateAlong::onUp(const eng::Finger&) { deltaDifference = eng::Vec2(0.0f); }

void KestRoomDragTranslateAlong::onDrag(const eng::Finger& f) {
  eng::Camera* cam = camera_.get(world(), ScreenDepth.camera.get());
  if (!cam) return;
  eng::SceneObject* o = part();
  const eng::Vec2 size = world().platform().screenSize();
  const eng::Vec3 before = o->position();
  const eng::Vec2 s0(cam->worldToScreenPoint(before, size));
  eng::Vec3 w = before;
  if (!TrackScreenPosition) {
    // Without tracking, movement the part could not follow is lost, and the part may drift away
    // from the finger.
    if (ScreenDepth.tryConvert(w, *cam, s0 + f.screenDelta, size, &world().physics())) o->setPosition(w);
  } else {
    if (ScreenDepth.tryConvert(w, *cam, s0 + f.screenDelta + deltaDifference, size, &world().physics()))
      o->setPosition(w);
    const eng::Vec2 s1(cam->worldToScreenPoint(o->position(), size));
    deltaDifference += f.screenDelta - (s1 - s0);
  }
  const eng::Vec3 moved = o->position() - before;
  // The limit is on the squared distance, so a move must be at least 0.00001 units. Taking the
  // level sets curSndTimes to sndTimes and nothing in this class lowers it, so with a non-zero
  // sndTimes later moves leave the level alone.
  if (glm::dot(moved, moved) >= 1e-10f && curSndTimes == 0) {
    curSndTimes = sndTimes;
    // A move of 0.04 gives 0.8; a move of 0.01 gives 0.2, raised to 0.75. The floor applies to the
    // volume as well as the pitch.
    const float level = std::clamp(glm::length(moved) / kFullSoundMove, kMinPitch, 1.0f);
    sliderPitch = level;
    sliderVolume = level;
    if (sliderSnd && sliderSnd->source != eng::kNoChannel)
      if (AudioManager* m = AudioManager::existing()) m->backend()->setVolume(sliderSnd->source, level);
  }
}
