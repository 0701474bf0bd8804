/*
 * Ties an interface root to its world and works out how canvas units map to window pixels. awake()
 * repairs the reference resolution before the canvas joins the registry, and onDestroy() leaves
 * it. Sizes are not cached: canvasSize() derives from screenSize() and scaleFactor() on each call.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_registry.h"
#include "engine/util/log.h"

namespace eng {

void Canvas::fields(FieldVisitor& v) {
  v.field("referenceResolution", referenceResolution);
  v.field("sortingOrder", sortingOrder);
}

void Canvas::awake() {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) {
    log::errorIn("ui", "Canvas on ", object()->path(), ": referenceResolution (", referenceResolution.x, ", ",
                 referenceResolution.y, ") must be positive; using 1224 x 684");
    referenceResolution = kReferenceResolution;
  }
  if (!isRoot())
    log::warningIn("ui", "Canvas on ", object()->path(),
                   " is inside another canvas; it is laid out and drawn as part of the outer one");
  // Nested canvases are added as well; isRoot() tells them apart.
  world().canvases().add(this);
}

void Canvas::onDestroy() {
  // registry_ is null while the canvas is not listed.
  if (registry_) registry_->remove(this);
}

Vec2 Canvas::screenSize() const {
  World* w = object() && object()->world() ? object()->world() : World::current();
  return w ? w->platform().screenSize() : referenceResolution;
}

float Canvas::scaleFactor() const {
  const Vec2 screen = screenSize();
  const Vec2 ref = referenceResolution;
  // A 2448 x 2000 window over 1224 x 684 gives min(2.92, 2) = 2, so the canvas measures 1224 x
  // 1000.
  if (screen.x > 0 && screen.y > 0 && ref.x > 0 && ref.y > 0) return std::min(screen.y / ref.y, screen.x / ref.x);
  if (!badScaleLogged_) {
    badScaleLogged_ = true;
    log::errorIn("ui", "Canvas on ", object() ? object()->path() : std::string("?"), ": screen ", screen.x, " x ",
                 screen.y, " or reference ", ref.x, " x ", ref.y, " is not positive; using scale 1");
  }
  return 1.0f;
}

Vec2 Canvas::canvasSize() const { return screenSize() / scaleFactor(); }

bool Canvas::isRoot() const {
  // Without an object there are no parents to search.
  if (!object()) return true;
  for (const SceneObject* o = object()->parent(); o; o = o->parent())
    if (o->getComponent<Canvas>()) return false;
  return true;
}

}  // namespace eng
