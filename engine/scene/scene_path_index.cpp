/*
 * Turns a reference path into an object, starting from the object that holds the reference or from
 * the roots named by its first part. lookup picks the start, walk follows the remaining parts one
 * by one, and child finds each named part, through a name map once the parent has enough children.
 */
#include "engine/scene/scene_path_index.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace eng {
namespace {
// Objects with fewer children than this are searched as they are.
constexpr std::size_t kIndexFrom = 16;
}  // namespace

SceneObject* ScenePathIndex::child(SceneObject* parent, std::string_view name) {
  if (parent->childCount() < kIndexFrom) return parent->findChild(name);
  auto [it, fresh] = children_.try_emplace(parent);
  if (fresh)
    for (const auto& c : parent->children())
      if (!c->isDestroyed()) it->second.emplace(c->name(), c.get());  // the first of a name wins
  auto found = it->second.find(name);
  return found == it->second.end() ? nullptr : found->second;
}

SceneObject* ScenePathIndex::walk(SceneObject* from, std::string_view path) {
  SceneObject* cur = from;
  while (!path.empty() && cur) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (part == "..")
      cur = cur->parent();
    else if (!part.empty() && part != ".")
      cur = child(cur, part);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return cur;
}

void ScenePathIndex::indexRoots() {
  if (rootsIndexed_) return;
  rootsIndexed_ = true;
  for (const auto& r : world_.roots())
    if (!r->isDestroyed()) roots_[r->name()].push_back(r.get());
}

SceneObject* ScenePathIndex::lookup(std::string_view path, SceneObject* holder) {
  if (path == ".") return holder;
  if (path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0 || path == "..") return holder ? walk(holder, path) : nullptr;
  indexRoots();
  const auto slash = path.find('/');
  auto named = roots_.find(path.substr(0, slash));
  if (named == roots_.end()) return nullptr;
  // With two roots named "Room" of which only the second has "Wall", "Room/Wall" fails under the
  // first and is found under the second.
  for (SceneObject* r : named->second) {
    if (slash == std::string_view::npos) return r;
    SceneObject* o = walk(r, path.substr(slash + 1));
    // A rest that leads back to the root itself, as in "Room/.", counts as not found.
    if (o && o != r) return o;
  }
  return nullptr;
}

}  // namespace eng
