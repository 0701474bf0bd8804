/*
 * Hands a press to the touch manager's setMainCam(); without a manager the press only logs a
 * warning.
 */
#include "game/room/back_btn_new.h"

#include "engine/util/log.h"
#include "game/room/kest_touch_manager.h"

BaseTouchObject* BackBtnNew::onDown(const eng::Finger&) {
  if (KestTouchManager* touch = KestTouchManager::instance())
    touch->setMainCam();
  else
    eng::log::warning(object()->name(), " BackBtnNew: no touch manager in this scene");
  return nullptr;
}
