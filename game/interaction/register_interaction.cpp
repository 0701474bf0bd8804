#include "engine/scene/component_registry.h"
#include "game/interaction/base_action_item.h"
#include "game/interaction/d_down_item.h"
#include "game/interaction/down_item.h"
#include "game/interaction/get_item.h"
#include "game/interaction/inventory.h"
#include "game/interaction/inventory_down.h"
#include "game/interaction/item.h"
#include "game/interaction/use_item.h"

void registerInteractionTypes() {
  VEL_REGISTER_COMPONENT(BaseActionItem);
  VEL_REGISTER_COMPONENT(DownItem);
  VEL_REGISTER_COMPONENT(DDownItem);
  VEL_REGISTER_COMPONENT(GetItem);
  VEL_REGISTER_COMPONENT(UseItem);
  VEL_REGISTER_COMPONENT(Inventory);
  VEL_REGISTER_COMPONENT(InventoryDown);
  VEL_REGISTER_COMPONENT(Item);
}
