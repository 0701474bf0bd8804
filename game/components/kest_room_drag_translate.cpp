/*
 * Drags a part by its screen position: update hands UpdateTranslation to dampedDragFrame, which
 * also gets remainingDelta and whether a finger is held. UpdateTranslation reads the part's screen
 * point before and after the move and stores the shortfall in deltaDifference.
 */
#include "game/components/kest_room_drag_translate.h"

#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/components/damped_drag.h"
#include "game/room/kest_touch_manager.h"

void KestRoomDragTranslate::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("Target", Target);
  v.field("ScreenDepth", ScreenDepth);
  v.field("TrackScreenPosition", TrackScreenPosition);
  v.field("Dampening", Dampening);
  v.field("deltaDifference", deltaDifference);
  v.field("remainingDelta", remainingDelta);
}

void KestRoomDragTranslate::update() {
  dampedDragFrame(part(), remainingDelta, Dampening, world().time().deltaTime, bool(finger),
                  [this] { UpdateTranslation(); });
}

void KestRoomDragTranslate::UpdateTranslation() {
  eng::Camera* cam = camera_.get(world(), ScreenDepth.camera.get());
  if (!cam) return;
  eng::SceneObject* o = part();
  const eng::Vec2 size = world().platform().screenSize();
  const eng::Vec2 delta = finger ? finger->screenDelta : eng::Vec2(0.0f);
  const eng::Vec2 s0(cam->worldToScreenPoint(o->position(), size));
  eng::Vec3 w = o->position();
  // w starts at the part's position and is applied only when the conversion succeeds; on failure
  // the part stays where it is.
  if (ScreenDepth.tryConvert(w, *cam, s0 + delta + deltaDifference, size, &world().physics())) o->setPosition(w);
  const eng::Vec2 s1(cam->worldToScreenPoint(o->position(), size));
  // If the part did not move, s1 equals s0 and the whole delta is carried over to the next call.
  deltaDifference += delta - (s1 - s0);
}
