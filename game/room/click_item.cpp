/*
 * Turns a press and a release over the same collider into one click. start() subscribes to the
 * finger input, pressed_ carries the finger's slot from one callback to the other, and onDestroy()
 * unsubscribes.
 */
#include "game/room/click_item.h"

#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/room/kest_touch_manager.h"

void ClickItem::fields(eng::FieldVisitor& v) { v.field("onClick", onClick.calls); }

void ClickItem::start() {
  eng::Ref<ClickItem> self(this);
  downSub_ = world().input().addOnFingerDown([self](const eng::Finger& f) {
    ClickItem* me = self.get();
    if (!me || !me->isActiveAndEnabled()) return;
    if (me->isUnder(f.screenPosition)) me->pressed_ = f.index;
  });
  upSub_ = world().input().addOnFingerUp([self](const eng::Finger& f) {
    ClickItem* me = self.get();
    if (!me || me->pressed_ != f.index) return;
    // Cleared before the test, so a release elsewhere or while disabled cancels the click.
    me->pressed_.reset();
    if (me->isActiveAndEnabled() && me->isUnder(f.screenPosition)) me->onClick.invoke(me->object()->path() + " ClickItem");
  });
}

void ClickItem::onDestroy() {
  // Zero means not subscribed, as when start() never ran.
  if (downSub_) world().input().removeOnFingerDown(downSub_);
  if (upSub_) world().input().removeOnFingerUp(upSub_);
  downSub_ = upSub_ = 0;
}

bool ClickItem::isUnder(const eng::Vec2& screenPx) {
  eng::Camera* cam = KestTouchManager::touchCamera(world());
  if (!cam) return false;
  auto hit = world().physics().raycast(cam->screenPointToRay(screenPx, world().platform().screenSize()));
  // The hit must be on this very object; one on a child does not count.
  return hit && hit->object == object();
}
