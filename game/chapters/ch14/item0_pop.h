#pragma once
// The close-up of tool 0, the bronze key ("pop0"). Opened during the guide (t = 6), it
// teaches the close-up: tipObj (a pointer showing how to turn the key) appears, the guide
// becomes 7, and the back action is blocked and the back button hidden for kInfoDelay
// seconds; then (showInfo) guide text 7, the tap marker on the back button, the button shown
// and back allowed. At any other guide step tipObj stays hidden.
//
// Closed early (a tap on the key's slot closes a close-up too), the pending showInfo is
// dropped and back allowed again, so nothing of the close-up's guide lands outside it.
#include "engine/scene/ref.h"
#include "game/room/base_pop_room_part.h"

class Item0Pop : public BasePopRoomPart {
  VEL_ROOM_SCRIPT(Item0Pop)
  VEL_INVOKABLE(Item0Pop)

 public:
  static constexpr float kInfoDelay = 2.5f;

  // ---- scene fields ----
  eng::Ref<eng::SceneObject> tipObj;

  void fields(eng::FieldVisitor& v) override;
  void turnOn() override;
  void turnOff() override;
  void showInfo();
};
