#pragma once
// The back button of the pop-up close-ups (an interface element): touching it closes the
// close-up and returns touches to the main camera. It does not keep the finger.
#include "game/room/base_touch_object.h"

class BackBtnNew : public BaseTouchObject {
  VEL_TYPE(BackBtnNew)

 public:
  BaseTouchObject* onDown(const eng::Finger& f) override;
};
