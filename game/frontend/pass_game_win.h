#pragma once
// The offer to pass a puzzle: both answers go to the chapter controller.
#include "engine/scene/component.h"

class PassGameWin : public eng::Component {
  VEL_TYPE(PassGameWin)
  VEL_INVOKABLE(PassGameWin)

 public:
  void onOkBtnDown();
  void onNoBtnDown();
};
