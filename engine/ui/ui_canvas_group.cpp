/*
 * Folds the settings of all enabled groups from an object up to its topmost parent into one value:
 * alphas multiply, the two switches are and-ed. The three queries share one walker, and the
 * object's own groups count too. With no group on the way the answer is 1 or true.
 */
#include "engine/ui/ui_canvas_group.h"

namespace eng {
namespace {
// Asked for every drawn graphic every frame: the components are read in place.
template <class F>
void eachGroup(const SceneObject* o, F&& fn) {
  for (; o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* g = dynamic_cast<const UiCanvasGroup*>(c.get()); g && !g->isDestroyed() && g->enabled()) fn(*g);
}
}  // namespace

void UiCanvasGroup::fields(FieldVisitor& v) {
  v.field("alpha", alpha);
  v.field("interactable", interactable);
  v.field("blocksRaycasts", blocksRaycasts);
}

float UiCanvasGroup::alphaAbove(const SceneObject* o) {
  float a = 1.0f;
  // Two nested groups at 0.5 give 0.25; the product is not clamped.
  eachGroup(o, [&](const UiCanvasGroup& g) { a *= g.alpha; });
  return a;
}

bool UiCanvasGroup::interactableAbove(const SceneObject* o) {
  bool on = true;
  eachGroup(o, [&](const UiCanvasGroup& g) { on = on && g.interactable; });
  return on;
}

bool UiCanvasGroup::blocksRaycastsAbove(const SceneObject* o) {
  bool on = true;
  eachGroup(o, [&](const UiCanvasGroup& g) { on = on && g.blocksRaycasts; });
  return on;
}

}  // namespace eng
