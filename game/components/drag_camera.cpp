/*
 * Prefers the caller's own camera, and clears logged_ on success so that a later loss is logged
 * again.
 */
#include "game/components/drag_camera.h"

#include "engine/util/log.h"
#include "game/room/kest_touch_manager.h"

eng::Camera* DragCamera::get(eng::World& world, eng::Camera* own) {
  eng::Camera* cam = own ? own : KestTouchManager::touchCamera(world);
  if (!cam) {
    if (!logged_) eng::log::error(kNoCamera);
    logged_ = true;
    return nullptr;
  }
  logged_ = false;
  return cam;
}
