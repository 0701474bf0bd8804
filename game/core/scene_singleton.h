#pragma once
// Scene singletons (room manager, camera rig, chapter controller, ...): the component sets
// itself as the instance when it is created (awake) and ends with its scene; instance()
// reads null once it is destroyed.
#include "engine/scene/ref.h"

template <class T>
class SceneSingleton {
 public:
  static T* instance() { return slot().get(); }

 protected:
  static void setInstance(T* t) { slot() = t; }

 private:
  static eng::Ref<T>& slot() {
    static eng::Ref<T> r;
    return r;
  }
};
