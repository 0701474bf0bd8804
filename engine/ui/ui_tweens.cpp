/*
 * Starts tweens on the world's manager, each with a getter for the present value and a setter for
 * every step. Four of the functions share one template that takes a pointer to member; an alpha
 * inside a colour is no direct member of the component, so tweenAlpha writes the same pattern out.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/scene/world.h"
#include "engine/ui/ui_canvas_group.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/util/log.h"

namespace eng {
namespace {

// Tweens one member of a component; the manager steps it only while the component lives.
template <class T, class C>
TweenHandle tweenMember(C* c, const char* what, T C::*member, T to, float duration) {
  if (!c) {
    log::errorIn("ui", what, ": no target; nothing tweens");
    return {};
  }
  // The lambdas hold a bare pointer, so c must also be passed as the owner: its death ends the
  // tween.
  return c->world().tweens().template to<T>(
      c, [c, member] { return c->*member; }, [c, member](const T& v) { c->*member = v; }, to, duration);
}

}  // namespace

// Writes alpha along with the colour, so it competes with a tweenAlpha running on the same
// graphic.
TweenHandle tweenColor(UiGraphic* g, Vec4 to, float duration) {
  return tweenMember(g, "tweenColor", &UiGraphic::color, to, duration);
}

TweenHandle tweenAlpha(UiGraphic* g, float to, float duration) {
  if (!g) {
    log::errorIn("ui", "tweenAlpha: no target; nothing tweens");
    return {};
  }
  return g->world().tweens().to<float>(
      g, [g] { return g->color.a; }, [g](const float& a) { g->color.a = a; }, to, duration);
}

TweenHandle tweenFill(UiImage* image, float to, float duration) {
  return tweenMember(image, "tweenFill", &UiImage::fillAmount, to, duration);
}

TweenHandle tweenAnchoredPosition(UiRect* r, Vec2 to, float duration) {
  return tweenMember(r, "tweenAnchoredPosition", &UiRect::anchoredPosition, to, duration);
}

TweenHandle tweenGroupAlpha(UiCanvasGroup* group, float to, float duration) {
  return tweenMember(group, "tweenGroupAlpha", &UiCanvasGroup::alpha, to, duration);
}

}  // namespace eng
