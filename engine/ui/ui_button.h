#pragma once
// Something to press. A click runs the scene-authored onClick calls, in order, then the
// code listeners. Each onClick call names an object and an operation; it runs on the first
// component of that object whose invoke table has the operation (VEL_INVOKABLE /
// VEL_INVOKES), enabled or not.
//
// Buttons do not listen to fingers themselves: the game's touch dispatch finds the button
// on a hit element or its parents (findInParents<UiButton>) and calls click().
//
// The press shows: with pressedSprite set, a click puts that picture on the button's own
// UiImage for pressSeconds (game time), then the picture it had comes back; hiding the
// button puts it back at once.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace eng {

struct UiButtonCall {
  Ref<SceneObject> target;
  std::string method;
  void fields(FieldVisitor& v) {
    v.field("target", target);
    v.field("method", method);
  }
  // The first component of the target whose invoke table has the method, enabled or not;
  // null without a target, a method or such a component.
  Component* runner() const;
};

class UiButton : public Component {
  VEL_TYPE(UiButton)
  VEL_INVOKABLE(UiButton)

 public:
  static constexpr float kDefaultPressSeconds = 0.18f;

  bool interactable = true;
  std::vector<UiButtonCall> onClick;
  std::vector<std::function<void()>> onClickListeners;
  std::string pressedSprite;
  float pressSeconds = kDefaultPressSeconds;

  void fields(FieldVisitor& v) override;
  // A negative or unreadable pressSeconds is logged and set to the default.
  void awake() override;
  void onDisable() override;

  // Whether click() would do anything: interactable, enabled on an active object, and every
  // enabled UiCanvasGroup above is interactable.
  bool canClick() const;
  // Runs onClick and then the listeners, when canClick(). A call whose object is gone or
  // has no such operation is logged and skipped.
  void click();

  // The pressed picture is showing.
  bool showsPressed() const { return pressed_; }
  // Puts back the picture the button had before the press (the delayed end of a press).
  void endPress();

 private:
  void showPress();

  bool pressed_ = false;
  std::string restSprite_;  // the picture before the press
};

}  // namespace eng
