#pragma once
// The platform's pointer position as the dials read it: the mouse is finger 0 on the
// desktop, and on a touch screen the pointer is the first finger in contact, so for the one
// finger the touch dispatch follows both are the same point. `fallback` (the finger's own
// position) is used while no finger is listed (input off).
#include "engine/input/finger_input.h"
#include "engine/math/math.h"
#include "engine/scene/world.h"

inline eng::Vec2 primaryPointer(eng::World& world, eng::Vec2 fallback) {
  const std::vector<eng::Finger>& fingers = world.input().fingers();
  return fingers.empty() ? fallback : fingers.front().screenPosition;
}
