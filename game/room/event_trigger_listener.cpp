/*
 * Gives each element one listener to share, so a second request finds the callbacks already set.
 */
#include "game/room/event_trigger_listener.h"

#include "engine/util/log.h"

EventTriggerListener* EventTriggerListener::Get(eng::SceneObject* go) {
  if (!go) {
    eng::log::warning("EventTriggerListener::Get: no object");
    return nullptr;
  }
  if (EventTriggerListener* l = go->getComponent<EventTriggerListener>()) return l;
  return go->addComponent<EventTriggerListener>();
}
