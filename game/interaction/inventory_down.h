#pragma once
// The touch area behind the item bar's slots: touching it scrolls the bar.
#include "game/room/base_touch_object.h"

class InventoryDown : public BaseTouchObject {
  VEL_TYPE(InventoryDown)

 public:
  // The scene's item bar captures the finger (none without a bar).
  BaseTouchObject* onDown(const eng::Finger& f) override;
};
