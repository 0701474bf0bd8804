/*
 * Switches touchable objects on and off together with their collider, which is looked up at the
 * first switch. An object without a collider is still enabled or disabled.
 */
#include "game/room/base_touch_object.h"

#include "engine/input/finger_input.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/core/game_hooks.h"

void BaseTouchObject::initCol() {
  col = object()->getComponent<eng::Collider>();
  // Cleared even when no collider was found, so the lookup is not repeated at every switch.
  needInit = false;
}

void BaseTouchObject::playSnd(const std::string& name) {
  if (GameHooks::playSound) GameHooks::playSound(name);
}

void BaseTouchObject::setOn() {
  if (needInit) initCol();
  if (col) col->setEnabled(true);
  setEnabled(true);
}

void BaseTouchObject::setOff() {
  if (needInit) initCol();
  if (col) col->setEnabled(false);
  setEnabled(false);
}

void BaseTouchObject::setCanotClick() { world().input().setOff(); }

void BaseTouchObject::setCanClick() {
  world().input().setOn();
  if (GameManager* gm = GameManager::instance()) gm->setAllCanClick();
}
