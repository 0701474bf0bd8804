#pragma once
// A scene object clicked like a button: its onClick runs when a finger that went down over
// this object's collider lifts over the same collider. Presses and releases come from the
// world's finger input (so none while input is off) and are ray-cast from the touch
// dispatch's camera, or the main camera in a scene without one.
#include <optional>

#include "engine/input/finger_input.h"
#include "engine/scene/component.h"
#include "game/room/scene_event.h"

class ClickItem : public eng::Component {
  VEL_TYPE(ClickItem)

 public:
  // Scene field "onClick": [{ "target": path, "method": operation }, ...].
  SceneEvent onClick;

  void fields(eng::FieldVisitor& v) override;
  void start() override;
  void onDestroy() override;

 private:
  // The finger at `screenPx` points at this object's collider.
  bool isUnder(const eng::Vec2& screenPx);

  eng::FingerSubscription downSub_ = 0;
  eng::FingerSubscription upSub_ = 0;
  std::optional<int> pressed_;  // slot of the finger that went down over the collider
};
