#pragma once
// Tapping completes the step.
#include "game/interaction/base_action_item.h"

class DownItem : public BaseActionItem {
  VEL_TYPE(DownItem)

 public:
  BaseTouchObject* onDown(const eng::Finger& f) override;
};
