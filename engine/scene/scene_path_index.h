#pragma once
// Finds the objects that reference paths name, for the scene loader's second pass, the way
// SceneObject::find and the world's roots do, but without walking long lists again for every
// path: the roots, and the children of an object with many, are indexed by name the first time
// a path passes through them. Valid while no object is added, removed or renamed.
//
//   "Room/Wall/Door"   from the first root named "Room" that has Wall/Door
//   "./Handle", "../Door", ".", ".."   from the object that holds the reference
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class World;
class SceneObject;

class ScenePathIndex {
 public:
  explicit ScenePathIndex(const World& world) : world_(world) {}

  SceneObject* lookup(std::string_view path, SceneObject* holder);
  // Indexes the roots now (else at the first absolute path): roots added later are not seen.
  void indexRoots();

 private:
  // Below `from` along "a/b/../c" (empty parts and "." stay); null when a part is missing.
  SceneObject* walk(SceneObject* from, std::string_view path);
  SceneObject* child(SceneObject* parent, std::string_view name);

  const World& world_;
  bool rootsIndexed_ = false;
  std::unordered_map<std::string_view, std::vector<SceneObject*>> roots_;  // in root order
  std::unordered_map<const SceneObject*, std::unordered_map<std::string_view, SceneObject*>> children_;
};

}  // namespace eng
