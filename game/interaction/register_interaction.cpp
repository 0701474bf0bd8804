/*
 * Registers this folder's component types with the component registry, so that scenes can refer to
 * them. A component class added to the folder needs both its include and its own line here.
 */
#include "engine/scene/component_registry.h"
#include "game/interaction/base_action_item.h"
#include "game/interaction/d_down_item.h"
#include "game/interaction/drag_circle_tip.h"
#include "game/interaction/drag_line_tip.h"
#include "game/interaction/down_item.h"
#include "game/interaction/get_item.h"
#include "game/interaction/inventory.h"
#include "game/interaction/inventory_down.h"
#include "game/interaction/item.h"
#include "game/interaction/show_text_info.h"
#include "game/interaction/slider_circle_tip.h"
#include "game/interaction/tutorial_info.h"
#include "game/interaction/use_item.h"
#include "game/interaction/use_item_for_tip.h"

// No header declares this function: register_game.cpp declares it by hand, so a new name or
// parameter list must be copied there. It has no guard of its own; its caller runs it once.
void registerInteractionTypes() {
  VEL_REGISTER_COMPONENT(BaseActionItem);
  VEL_REGISTER_COMPONENT(DownItem);
  VEL_REGISTER_COMPONENT(DDownItem);
  VEL_REGISTER_COMPONENT(GetItem);
  VEL_REGISTER_COMPONENT(UseItem);
  VEL_REGISTER_COMPONENT(UseItemForTip);
  VEL_REGISTER_COMPONENT(DragCircleTip);
  VEL_REGISTER_COMPONENT(SliderCircleTip);
  VEL_REGISTER_COMPONENT(DragLineTip);
  VEL_REGISTER_COMPONENT(ShowTextInfo);
  VEL_REGISTER_COMPONENT(TutorialInfo);
  VEL_REGISTER_COMPONENT(Inventory);
  VEL_REGISTER_COMPONENT(InventoryDown);
  VEL_REGISTER_COMPONENT(Item);
}
