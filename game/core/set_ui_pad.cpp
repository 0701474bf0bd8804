/*
 * Applies the pad layout once, at start; scaling needs only the object itself, while the corner
 * offsets need a UiRect, so an object without one is still scaled.
 */
#include "game/core/set_ui_pad.h"

#include "engine/ui/ui_rect.h"
#include "engine/util/log.h"
#include "game/core/base_resolution.h"

void SetUIPad::start() {
  BaseResolution* res = BaseResolution::Instance();
  if (!res) return;
  if (!res->hasInit()) res->init();
  if (!res->isPad) return;
  res->setScaleSame(object());
  eng::UiRect* rect = object()->getComponent<eng::UiRect>();
  if (!rect) {
    eng::log::warning("SetUIPad on ", object()->path(), ": no UiRect; only the scale was set");
    return;
  }
  rect->setOffsetMin(kOffsetMin);
  rect->setOffsetMax(kOffsetMax);
}
