/*
 * Ties a component to its world: finding it, running hooks when the enabled flag changes, and
 * calling operations by name, either at once or later through the world's scheduler.
 */
#include "engine/scene/component.h"

#include <cassert>

#include "engine/scene/world.h"
#include "engine/util/log.h"

namespace eng {

World& Component::world() const {
  // The object's own world wins; World::current() serves a component with no object or whose
  // object has no world.
  World* w = object_ ? object_->world() : nullptr;
  if (!w) w = World::current();
  assert(w && "component used without a world");
  return *w;
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is already stored, but hooks run only for an active object in a live world.
  if (!object_ || !object_->world() || !object_->world()->isLive() || !object_->activeInHierarchy()) return;
  if (on)
    object_->world()->enableHooks(this);
  else
    object_->world()->disableHooks(this);
}

const InvokeTable& Component::classInvokeTable() {
  static const InvokeTable table;
  return table;
}

bool Component::invoke(std::string_view operation, float delay) {
  auto fn = invokeTable().find(operation);
  if (!fn) {
    log::error(object_ ? object_->name() : std::string("?"), " invoke not find fun:", operation);
    return false;
  }
  // The Ref is asked again when the delay ends, so a component gone by then is skipped. The name
  // was resolved beforehand, so an unknown one fails at once and schedules nothing.
  Ref<Component> self(this);
  world().scheduler().callLater(this, std::string(operation), delay, [self, fn] {
    if (Component* c = self.get()) fn(c);
  });
  return true;
}

bool Component::invokeNow(std::string_view operation) {
  auto fn = invokeTable().find(operation);
  if (!fn) {
    log::error(object_ ? object_->name() : std::string("?"), " invoke not find fun:", operation);
    return false;
  }
  if (isDestroyed()) return false;
  fn(this);
  return true;
}

void Component::cancelInvoke(std::string_view operation) { world().scheduler().cancel(this, operation); }

bool Component::isInvoking(std::string_view operation) const { return world().scheduler().isPending(this, operation); }

}  // namespace eng
