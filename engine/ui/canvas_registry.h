#pragma once
// The canvases of a world, so that drawing the interface and casting rays into it need not
// walk the whole scene to find them.
//
// Every Canvas registers itself on awake and leaves on destroy; the list holds Refs, so a
// canvas destroyed by any path simply reads as gone. Nested canvases are registered too: a
// re-parent can make one a root. Which of them count, and in what order, is decided when
// asked, from the hierarchy as it is then.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/ref.h"

namespace eng {

class Canvas;
class World;

class CanvasRegistry {
 public:
  CanvasRegistry() = default;
  ~CanvasRegistry();
  CanvasRegistry(const CanvasRegistry&) = delete;
  CanvasRegistry& operator=(const CanvasRegistry&) = delete;

  // Registers a canvas (again: no effect). Null and destroyed canvases are ignored.
  void add(Canvas* canvas);
  void remove(Canvas* canvas);
  // Forgets every canvas.
  void clear();
  // Registered canvases not yet destroyed, root or not, shown or not.
  std::size_t canvasCount() const;

  // The enabled root canvases on objects of `w` active in the hierarchy, back to front:
  // by sortingOrder, lower first, ties in hierarchy order (depth first, parents before
  // children, earlier siblings first; on one object, in component order).
  std::vector<Canvas*> rootsInDrawOrder(const World& w);

 private:
  struct Entry {
    Canvas* raw;
    Ref<Canvas> ref;
    // Where the canvas sat when last asked: index among the world's roots, then among the
    // children at each level down, then among its object's components. Checked (and
    // repaired) on every use, so it costs one look per level while nothing moves.
    std::vector<std::uint32_t> place;
  };
  static void updatePlace(const World& w, const Canvas& c, std::vector<std::uint32_t>& place);
  void dropDead();

  std::vector<Entry> canvases_;
};

}  // namespace eng
