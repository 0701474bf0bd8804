#pragma once
// A touch object with one action: touching it runs the action, and it keeps the finger
// (drags and the release come to it).
#include "game/room/base_touch_object.h"
#include "game/room/scene_event.h"

class SimpleTouchObject : public BaseTouchObject {
  VEL_TYPE(SimpleTouchObject)

 public:
  // Scene field "action": [{ "target": path, "method": operation }, ...]; code may add
  // listeners to action.listeners.
  SceneEvent action;

  void fields(eng::FieldVisitor& v) override;
  BaseTouchObject* onDown(const eng::Finger& f) override;
};
