#pragma once
// A use-target that doubles as the first chapter's guide demonstration. While the guide
// stands at tipStep (the game state's isTStep), its hint flies the held tool's ghost from the
// item bar to this target again and again (one flight every 1.25 s) without applying it: the
// player completes the step by dragging the tool there. The demonstration ends by itself once
// the tool is no longer held (used), the guide has moved on, the step is done, or the player
// takes the tool in hand. At any other guide step its hint is the use-target's: the ghost
// flies here and the tool is applied on arrival (tipOver).
//
// Everything else is UseItem's: invisible until the tool is applied, applied when the touch
// dispatch drops the right tool on it (as a ToolDropTarget), restored in place.
#include "engine/math/math.h"
#include "game/interaction/use_item.h"

class UseItemForTip : public UseItem {
  VEL_TYPE(UseItemForTip)

 public:
  // The guide step during which this target demonstrates its tool.
  int tipStep = 0;

  void fields(eng::FieldVisitor& v) override;
  // The demonstration during the guide step, else the use-target's hint.
  void showTip() override;
  // The arrival of the hint outside the guide step: the tool is applied and the step done
  // (input comes back on even when it could not be applied after all).
  void tipOver();

  // The guide stands at tipStep.
  bool atTipStep() const;

 private:
  // One flight of the demonstration; false when the tool is not held.
  bool demonstrate();
  // A flight of the demonstration has arrived: the next one, while it still applies.
  void demonstrationArrived();
  // The target's screen point as the touch dispatch's camera sees it.
  eng::Vec2 screenPoint() const;
  void flyForTipOver();
};
