#pragma once
// The room tree's back button (up one room part, or out of an open close-up: the chapter
// controller's onBackBtn, the camera's goBack). It shows exactly while pressing it takes the
// player somewhere: a close-up is open, or the camera is in a part below the chapter's
// initial room, and neither the chapter controller nor the part holds the back action (the
// guide holds it at some steps). Elsewhere (the initial room, a held back action) it fades
// out and lets touches through.
//
// The button's object carries it; it shows and hides the button through a UiCanvasGroup on
// the same object (added when there is none), so it keeps watching while hidden.
#include "engine/scene/component.h"

namespace eng {
class UiCanvasGroup;
}

class RoomBackBtn : public eng::Component {
  VEL_TYPE(RoomBackBtn)

 public:
  // Seconds of the fade in or out.
  static constexpr float kFadeTime = 0.2f;

  RoomBackBtn() { setProcess(kLateUpdate); }

  // Whether the back action would go somewhere now.
  static bool canGoBack();

  void awake() override;
  void lateUpdate() override;

  bool shown() const { return shown_; }

 private:
  void apply(bool show, bool now);

  eng::Ref<eng::UiCanvasGroup> group_;
  bool shown_ = true;
};
