/*
 * Registers the component before switching its object off, so scripts can still reach it while
 * hidden.
 */
#include "game/chapters/ch14/finger_obj_in.h"

#include "engine/scene/scene_object.h"

void FingerObjIn::awake() {
  setInstance(this);
  object()->setActive(false);
}

void FingerObjIn::show() { object()->setActive(true); }

void FingerObjIn::hide() { object()->setActive(false); }

bool FingerObjIn::shown() const { return object()->activeSelf(); }
