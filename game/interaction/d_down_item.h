#pragma once
// A spot that sends the camera back to the initial room on a double tap (two taps less than
// kDoubleTapTime apart, game time). It never completes a step.
#include "game/interaction/base_action_item.h"

class DDownItem : public BaseActionItem {
  VEL_TYPE(DDownItem)

 public:
  static constexpr float kDoubleTapTime = 0.5f;

  // Game time of the last tap that did not go back (far in the past at first).
  double firstT = -1e9;

  // Only while turned on. Returns none.
  BaseTouchObject* onDown(const eng::Finger& f) override;
};
