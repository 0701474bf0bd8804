#pragma once
// Something to press. A click runs the scene-authored onClick calls, in order, then the
// code listeners. Each onClick call names an object and an operation; it runs on the first
// component of that object whose invoke table has the operation (VEL_INVOKABLE /
// VEL_INVOKES), enabled or not.
//
// Buttons do not listen to fingers themselves: the game's touch dispatch finds the button
// on a hit element or its parents (findInParents<UiButton>) and calls click().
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

 public:
  bool interactable = true;
  std::vector<UiButtonCall> onClick;
  std::vector<std::function<void()>> onClickListeners;

  void fields(FieldVisitor& v) override;

  // Whether click() would do anything: interactable, enabled on an active object, and every
  // enabled UiCanvasGroup above is interactable.
  bool canClick() const;
  // Runs onClick and then the listeners, when canClick(). A call whose object is gone or
  // has no such operation is logged and skipped.
  void click();
};

}  // namespace eng
