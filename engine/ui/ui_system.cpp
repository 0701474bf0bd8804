#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_canvas_group.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_rect.h"

namespace eng {
namespace {

// Depth first, parents before children; hidden subtrees are skipped. Runs every drawn
// frame, so it reads the components in place rather than listing them per object.
void collect(const SceneObject& o, std::vector<UiGraphic*>& out) {
  if (!o.activeSelf()) return;
  for (const auto& comp : o.components()) {
    auto* g = dynamic_cast<UiGraphic*>(comp.get());
    if (g && !g->isDestroyed() && g->enabled() && g->rect()) out.push_back(g);
  }
  for (auto& child : o.children()) collect(*child, out);
}

// The enabled root canvases of a subtree, in hierarchy order. Nothing below an object that
// carries a Canvas can be a root canvas, so such subtrees are not entered (this runs every
// drawn frame and every interface ray cast).
void collectRootCanvases(const SceneObject& o, std::vector<Canvas*>& out) {
  if (!o.activeSelf()) return;
  bool carriesCanvas = false;
  for (const auto& comp : o.components()) {
    auto* c = dynamic_cast<Canvas*>(comp.get());
    if (!c || c->isDestroyed()) continue;
    carriesCanvas = true;
    if (c->enabled()) out.push_back(c);
  }
  if (carriesCanvas) return;
  for (auto& child : o.children()) collectRootCanvases(*child, out);
}

}  // namespace

std::vector<Canvas*> canvasesInDrawOrder(World& w) {
  std::vector<Canvas*> out;
  for (auto& r : w.roots()) collectRootCanvases(*r, out);
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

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
  o->setLayer(kUILayer);
  return o->addComponent<UiRect>();
}

}  // namespace eng
