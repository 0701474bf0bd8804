/*
 * Runs an event's calls in order through whichever component offers each named operation, then its
 * listeners.
 */
#include "game/room/scene_event.h"

#include "engine/util/log.h"

void SceneEvent::invoke(const std::string& where) const {
  const auto list = calls;  // a call may change the event
  for (std::size_t i = 0; i < list.size(); ++i) {
    eng::SceneObject* target = list[i].target.get();
    if (!target || list[i].method.empty()) {
      eng::log::error(where, ": call ", i, " names no object or no operation; skipped");
      continue;
    }
    eng::Component* runner = list[i].runner();
    if (!runner) {
      eng::log::error(where, ": no component on ", target->path(), " has the operation \"", list[i].method,
                      "\"; skipped");
      continue;
    }
    runner->invokeNow(list[i].method);
  }
  // Copied only after the calls, so a listener added by a call still runs this time.
  const auto fns = listeners;
  for (const auto& fn : fns)
    if (fn) fn();
}
