/*
 * Runs the scene-set action on finger down and claims the finger by returning itself.
 */
#include "game/room/simple_touch_object.h"

void SimpleTouchObject::fields(eng::FieldVisitor& v) { v.field("action", action.calls); }

BaseTouchObject* SimpleTouchObject::onDown(const eng::Finger&) {
  if (!action.empty()) action.invoke(object()->path() + " SimpleTouchObject");
  return this;
}
