/*
 * Makes the interface component types known to the component registry, one macro call per type; a
 * new one needs its header and its own line here. UiGraphic, a base with a protected constructor,
 * is not in the list.
 */
#include "engine/ui/register_ui.h"

#include "engine/scene/component_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas_group.h"
#include "engine/ui/ui_dropdown.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace eng {

void registerUiTypes() {
  VEL_REGISTER_COMPONENT(Canvas);
  VEL_REGISTER_COMPONENT(UiRect);
  VEL_REGISTER_COMPONENT(UiImage);
  VEL_REGISTER_COMPONENT(UiText);
  VEL_REGISTER_COMPONENT(UiButton);
  VEL_REGISTER_COMPONENT(UiCanvasGroup);
  VEL_REGISTER_COMPONENT(UiDropdown);
  VEL_REGISTER_COMPONENT(UiEvents);
  VEL_REGISTER_COMPONENT(LocalizedText);
}

}  // namespace eng
