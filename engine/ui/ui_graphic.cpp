/*
 * Joins a graphic to its surroundings: opacity combines its own colour with the groups above, and
 * placement comes from the UiRect beside it, looked up afresh on each call.
 */
#include "engine/ui/ui_graphic.h"

#include "engine/ui/ui_canvas_group.h"
#include "engine/ui/ui_rect.h"
#include "engine/util/log.h"

namespace eng {

void UiGraphic::fields(FieldVisitor& v) {
  v.field("color", color);
  v.field("raycastTarget", raycastTarget);
}

float UiGraphic::effectiveAlpha() const { return color.a * UiCanvasGroup::alphaAbove(object()); }

UiRect* UiGraphic::rect() const {
  UiRect* r = object() ? object()->getComponent<UiRect>() : nullptr;
  if (!r && !noRectLogged_) {
    // Never cleared, so a UiRect that is added and later removed brings no second warning.
    noRectLogged_ = true;
    log::warningIn("ui", typeName(), " on ", object() ? object()->path() : std::string("?"),
                   " has no UiRect; it is neither drawn nor hit");
  }
  return r;
}

}  // namespace eng
