#pragma once
// Persistent singletons of the application-wide managers. On first access, when no
// instance is remembered: look for a scene object named "DDOL"; without one, create an
// object named after the manager type. The object is kept alive across scene changes (the
// found "DDOL" object too, so that its managers never die while still remembered); its T
// component is taken, or added when it has none. The instance is held through a weak
// handle, so a world that has ended gives a fresh instance in the next one.
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"

template <class T>
class DDOLSingleton {
 public:
  static T* Instance() {
    if (T* t = slot().get()) return t;
    eng::World* w = eng::World::current();
    if (!w) {
      eng::log::error(T::kTypeName, " Instance: no world");
      return nullptr;
    }
    eng::SceneObject* o = w->find("DDOL");
    if (!o) o = w->createObject(T::kTypeName);
    w->dontDestroyOnLoad(o);
    T* t = o->getComponent<T>();
    if (!t) t = o->addComponent<T>();
    slot() = t;
    return t;
  }
  // The remembered instance without creating one (null if none).
  static T* existing() { return slot().get(); }

 private:
  static eng::Ref<T>& slot() {
    static eng::Ref<T> r;
    return r;
  }
};
