/*
 * Turns the object by two input axes while _mouseDown is set: a press sets it, and a lifted or
 * missing pointer clears it.
 */
#include "game/components/free_rotate_all.h"

#include "engine/input/finger_input.h"
#include "engine/math/math.h"
#include "engine/scene/world.h"

void FreeRotateAll::fields(eng::FieldVisitor& v) { v.field("speed", speed); }

void FreeRotateAll::update() {
  // The primary pointer is the first finger (the mouse is finger 0 on the desktop).
  const std::vector<eng::Finger>& fingers = world().input().fingers();
  const eng::Finger* pointer = fingers.empty() ? nullptr : &fingers.front();
  if (pointer && pointer->down) _mouseDown = true;
  if (!_mouseDown) return;
  if (!pointer || !pointer->set) {
    _mouseDown = false;
    return;
  }
  const float dt = world().time().deltaTime;
  eng::SceneObject* o = object();
  // At speed 150, an axis value of 0.5 over a 0.02 s frame turns the object by -1.5 degrees.
  o->rotate(eng::Vec3(0, 1, 0), speed * -axis("Horizontal") * dt, eng::Space::World);
  o->rotate(eng::Vec3(-1, 0, 0), speed * -axis("Vertical") * dt, eng::Space::World);
}
