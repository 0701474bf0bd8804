#include "engine/scene/component_registry.h"
#include "game/interaction/base_action_item.h"
#include "game/interaction/down_item.h"

void registerInteractionTypes() {
  VEL_REGISTER_COMPONENT(BaseActionItem);
  VEL_REGISTER_COMPONENT(DownItem);
}
