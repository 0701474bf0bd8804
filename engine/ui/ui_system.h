#pragma once
// Queries over the interface trees of a world: draw order and ray casts.
//
// Draw order: canvases by sortingOrder (lower first, ties in hierarchy order), and within a
// canvas depth first over the hierarchy, parents before children, earlier siblings before
// later ones. Only enabled graphics with a UiRect on objects active in the hierarchy are
// drawn, and only under an enabled root Canvas.
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/physics/layers.h"
#include "engine/scene/scene_object.h"

namespace eng {

class World;
class Canvas;
class UiGraphic;
class UiRect;

struct UiHit {
  SceneObject* object = nullptr;
  UiGraphic* graphic = nullptr;
};

// The enabled root canvases on active objects, back to front.
std::vector<Canvas*> canvasesInDrawOrder(World& w);
// The graphics of one canvas, back to front (empty for a disabled or nested Canvas).
std::vector<UiGraphic*> drawOrder(Canvas& canvas);

// Every graphic under the screen point, front to back: drawn graphics whose raycastTarget is
// on, whose object's layer is in the mask, below no UiCanvasGroup that stops raycasts.
std::vector<UiHit> raycast(World& w, Vec2 screenPx, unsigned layerMask = kAllLayers);
// The front-most hit, or an empty hit.
UiHit raycastFirst(World& w, Vec2 screenPx, unsigned layerMask = kAllLayers);

// The first T on `o` or its parents (a button on the parent of a hit image counts).
template <class T>
T* findInParents(SceneObject* o) {
  return o ? o->getComponentInParent<T>() : nullptr;
}

// A new interface element: an object on the UI layer with a UiRect, under `parent`.
UiRect* createUiElement(World& w, std::string name, SceneObject* parent);

// The same functions under one name, for callers that like to qualify them.
struct UiSystem {
  static std::vector<Canvas*> canvasesInDrawOrder(World& w) { return eng::canvasesInDrawOrder(w); }
  static std::vector<UiGraphic*> drawOrder(Canvas& c) { return eng::drawOrder(c); }
  static std::vector<UiHit> raycast(World& w, Vec2 px, unsigned mask = kAllLayers) { return eng::raycast(w, px, mask); }
  static UiHit raycastFirst(World& w, Vec2 px, unsigned mask = kAllLayers) { return eng::raycastFirst(w, px, mask); }
  template <class T>
  static T* findInParents(SceneObject* o) { return eng::findInParents<T>(o); }
};

}  // namespace eng
