#pragma once
// Pointer events for interface elements. A component that also derives from this receives,
// through UiEvents, the events of the element it sits on: the front-most hit object, or the
// nearest parent of it that has a handler.
#include "engine/input/finger.h"

namespace eng {

class UiPointerHandler {
 public:
  virtual ~UiPointerHandler() = default;

  virtual void onPointerDown(const Finger&) {}
  // Sent to the element that got the down, wherever the finger is now.
  virtual void onPointerUp(const Finger&) {}
  // After the up, when the finger lifted over the element that got the down.
  virtual void onPointerClick(const Finger&) {}
  virtual void onPointerEnter(const Finger&) {}
  virtual void onPointerExit(const Finger&) {}
};

}  // namespace eng
