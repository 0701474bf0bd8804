/*
 * Keeps the list of canvases and, on request, filters and sorts the ones to draw. Membership is
 * held twice, as an entry here and as the canvas's registry_ pointer, and add(), remove() and
 * clear() change both together. rootsInDrawOrder() checks state and hierarchy afresh at each call;
 * the places kept in the entries serve as search hints from one call to the next.
 */
#include "engine/ui/canvas_registry.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"

namespace eng {
namespace {

// The position of `target` in `list`, trying `hint` first.
template <class List, class T>
std::uint32_t indexIn(const List& list, const T* target, std::uint32_t hint) {
  if (hint < list.size() && list[hint].get() == target) return hint;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == target) return std::uint32_t(i);
  return std::uint32_t(list.size());  // not found: after everything listed
}

}  // namespace

CanvasRegistry::~CanvasRegistry() { clear(); }

void CanvasRegistry::add(Canvas* c) {
  if (!c || c->isDestroyed()) return;
  if (c->registry_ == this) return;
  // A canvas is listed in one registry at a time, so it leaves the old one before joining here.
  if (c->registry_) c->registry_->remove(c);
  dropDead();
  canvases_.push_back(Entry{c, Ref<Canvas>(c), {}});
  c->registry_ = this;
}

void CanvasRegistry::remove(Canvas* c) {
  if (!c || c->registry_ != this) return;
  c->registry_ = nullptr;
  // Matches on the raw pointer, which does not depend on whether the Ref still reads as alive.
  std::erase_if(canvases_, [c](const Entry& e) { return e.raw == c; });
}

void CanvasRegistry::clear() {
  for (auto& e : canvases_)
    if (Canvas* c = e.ref.get(); c && c->registry_ == this) c->registry_ = nullptr;
  canvases_.clear();
}

std::size_t CanvasRegistry::canvasCount() const {
  return std::size_t(std::count_if(canvases_.begin(), canvases_.end(), [](const Entry& e) { return bool(e.ref); }));
}

void CanvasRegistry::dropDead() {
  std::erase_if(canvases_, [](const Entry& e) { return !e.ref; });
}

void CanvasRegistry::updatePlace(const World& w, const Canvas& c, std::vector<std::uint32_t>& place) {
  // The chain from the scene root down to the canvas's object.
  std::vector<const SceneObject*> chain;
  for (const SceneObject* o = c.object(); o; o = o->parent()) chain.push_back(o);
  std::reverse(chain.begin(), chain.end());
  // One slot per level plus one for the component; new slots start with the hint 0. The third
  // component on the first child of the second root gives {1, 0, 2}.
  place.resize(chain.size() + 1, 0);
  for (std::size_t i = 0; i < chain.size(); ++i)
    place[i] = i == 0 ? indexIn(w.roots(), chain[0], place[0]) : indexIn(chain[i - 1]->children(), chain[i], place[i]);
  place.back() = indexIn(c.object()->components(), static_cast<const Component*>(&c), place.back());
}

std::vector<Canvas*> CanvasRegistry::rootsInDrawOrder(const World& w) {
  struct Shown {
    Canvas* canvas;
    std::vector<std::uint32_t>* place;
  };
  std::vector<Shown> shown;
  for (Entry& e : canvases_) {
    Canvas* c = e.ref.get();
    if (!c || !c->enabled()) continue;
    const SceneObject* o = c->object();
    if (!o || o->world() != &w || o->isDestroyed() || !o->activeInHierarchy() || !c->isRoot()) continue;
    shown.push_back({c, &e.place});
  }
  std::vector<Canvas*> out;
  out.reserve(shown.size());
  if (shown.size() > 1) {
    for (Shown& s : shown) updatePlace(w, *s.canvas, *s.place);
    std::sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) {
      if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
      // Lexicographic comparison. isRoot() has already dropped canvases nested in one another, so
      // a component index is never weighed against a child index at the same position.
      return *a.place < *b.place;
    });
  }
  for (const Shown& s : shown) out.push_back(s.canvas);
  return out;
}

}  // namespace eng
