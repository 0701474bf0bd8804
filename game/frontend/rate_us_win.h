#pragma once
// A rate window whose two answers run actions set by code (each only when set). Nothing in
// the game opens it at present.
#include <functional>

#include "engine/scene/component.h"

class RateUsWin : public eng::Component {
  VEL_TYPE(RateUsWin)
  VEL_INVOKABLE(RateUsWin)

 public:
  std::function<void()> okAction;
  std::function<void()> noAction;

  void onOkBtnDown() {
    if (okAction) okAction();
  }
  void onNoBtnDown() {
    if (noAction) noAction();
  }
};
