#pragma once
// A tool lying in a room part: tapping it takes the tool into the item bar (it flies there
// from where it lay and is saved as held) and completes the step.
#include "game/interaction/base_action_item.h"

class GetItem : public BaseActionItem {
  VEL_TYPE(GetItem)

 public:
  int itemIncex = 0;  // the tool id taken
  bool needRotCamForHint = false;

  void fields(eng::FieldVisitor& v) override;
  // Only while turned on. Returns none (the tap is not captured).
  BaseTouchObject* onDown(const eng::Finger& f) override;
  // The tool was taken before: the object stays hidden.
  void doSaveFinish() override;
  // The hint takes the tool for the player (turning the camera toward it first if asked).
  void showTip() override;
};
