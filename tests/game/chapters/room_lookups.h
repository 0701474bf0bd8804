#pragma once
// Lookups in a chapter's loaded room tree for the chapters' room-script tests: an object by
// its path below the chapter's root object (a missing one fails the test, naming the path),
// and a component of an object that may be missing.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene_object.h"

namespace room_lookups {

inline eng::SceneObject* below(eng::SceneObject* root, const std::string& rootName, const std::string& path) {
  eng::SceneObject* o = root ? root->find(path) : nullptr;
  EXPECT_NE(o, nullptr) << "no object " << rootName << "/" << path;
  return o;
}

template <class T>
T* component(eng::SceneObject* o) {
  return o ? o->getComponent<T>() : nullptr;
}

}  // namespace room_lookups
