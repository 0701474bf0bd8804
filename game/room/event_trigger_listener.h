#pragma once
// Code callbacks on an interface element, for the windows: Get(element) gives the element's
// listener (adding one if it has none); each callback gets the element. The pointer
// callbacks are driven by the scene's eng::UiEvents; onSelect and onUpdateSelect by the
// controls that own a selection, through select() and updateSelect().
#include <functional>

#include "engine/scene/component.h"
#include "engine/ui/ui_pointer_handler.h"

class EventTriggerListener : public eng::Component, public eng::UiPointerHandler {
  VEL_TYPE(EventTriggerListener)

 public:
  using VoidDelegate = std::function<void(eng::SceneObject* go)>;

  VoidDelegate onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect;

  // The listener of `go`, added when it has none; null for no object.
  static EventTriggerListener* Get(eng::SceneObject* go);

  void onPointerDown(const eng::Finger&) override { fire(onDown); }
  void onPointerUp(const eng::Finger&) override { fire(onUp); }
  void onPointerClick(const eng::Finger&) override { fire(onClick); }
  void onPointerEnter(const eng::Finger&) override { fire(onEnter); }
  void onPointerExit(const eng::Finger&) override { fire(onExit); }
  void select() { fire(onSelect); }
  void updateSelect() { fire(onUpdateSelect); }

 private:
  void fire(const VoidDelegate& fn) {
    if (fn) fn(object());
  }
};
