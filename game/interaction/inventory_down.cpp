/*
 * Passes a press to the bar, which then receives the drag.
 */
#include "game/interaction/inventory_down.h"

#include "game/interaction/inventory.h"

BaseTouchObject* InventoryDown::onDown(const eng::Finger&) { return Inventory::instance(); }
