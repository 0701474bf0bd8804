/*
 * Flattens canvas trees into back-to-front lists of graphics and answers hit tests from the same
 * lists read backwards, so what is drawn last is hit first. The lists are rebuilt on each call.
 */
#include "engine/ui/ui_system.h"

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/ui_canvas_group.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_rect.h"

namespace eng {
namespace {

// Depth first, parents before children; hidden subtrees are skipped. Runs every drawn
// frame, so it reads the components in place rather than listing them per object.
void collect(const SceneObject& o, std::vector<UiGraphic*>& out) {
  // Checking the object's own flag is enough, as drawOrder() has checked the ancestors of the top
  // object and the recursion checks the rest.
  if (!o.activeSelf()) return;
  for (const auto& comp : o.components()) {
    auto* g = dynamic_cast<UiGraphic*>(comp.get());
    // A skipped graphic does not stop the walk into its children. rect() is tested last because it
    // logs when missing, and raycast() relies on it to use the rect without a null check.
    if (g && !g->isDestroyed() && g->enabled() && g->rect()) out.push_back(g);
  }
  for (auto& child : o.children()) collect(*child, out);
}

}  // namespace

std::vector<Canvas*> canvasesInDrawOrder(World& w) { return w.canvases().rootsInDrawOrder(w); }

std::vector<UiGraphic*> drawOrder(Canvas& canvas) {
  std::vector<UiGraphic*> out;
  SceneObject* o = canvas.object();
  if (!o || !canvas.enabled() || !canvas.isRoot() || !o->activeInHierarchy()) return out;
  collect(*o, out);
  return out;
}

std::vector<UiHit> raycast(World& w, Vec2 screenPx, unsigned layerMask) {
  std::vector<UiHit> hits;
  const auto canvases = canvasesInDrawOrder(w);
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    const auto graphics = drawOrder(**c);
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
      UiGraphic* gr = *g;
      SceneObject* o = gr->object();
      if (!gr->raycastTarget || !layerInMask(o->layer(), layerMask)) continue;
      if (!gr->rect()->containsScreenPoint(screenPx)) continue;
      // The walk up the parents runs last, only for graphics under the point. An object with two
      // graphics can appear twice in the result.
      if (!UiCanvasGroup::blocksRaycastsAbove(o)) continue;
      hits.push_back({o, gr});
    }
  }
  return hits;
}

UiHit raycastFirst(World& w, Vec2 screenPx, unsigned layerMask) {
  auto hits = raycast(w, screenPx, layerMask);
  return hits.empty() ? UiHit{} : hits.front();
}

UiRect* createUiElement(World& w, std::string name, SceneObject* parent) {
  SceneObject* o = w.createObject(std::move(name), parent);
  // Set whatever the parent's layer is; a raycast whose mask leaves out this layer passes over the
  // element.
  o->setLayer(kUILayer);
  return o->addComponent<UiRect>();
}

}  // namespace eng
