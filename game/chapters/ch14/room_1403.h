#pragma once
// The lock (14_0_3), the guide's last stop. Item 0 takes the key (tool 0; a use-target that
// demonstrates the drag while the guide stands at 7), item 1 (ready once the lock is open)
// passes the courtyard on (14_0 update2).
//
// Entered at t = 7 (the camera flies here from the initial room): the back action is
// blocked, guide text 8, and the demonstration starts. Opening the lock live ends the guide
// (t = 10): the hint button shows and points at item 1, guide text 9 and the tap marker on
// the hint button, both gone after kInfoTime seconds (hideInfoStep, this part's own). Back
// is allowed again whichever way the lock opens; a restored lock brings a lagging guide to
// its end too, so a save can never block back here for good.
#include "game/room/base_room_part.h"

class Room1403 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room1403)
  VEL_INVOKABLE(Room1403)

 public:
  static constexpr float kInfoTime = 3.5f;

  void ready() override;
  void turnOn() override;
  void step0(bool isNow) override;
  void step1(bool isNow) override;
  // Guide text 9 and the tap marker go (the guide's end: nothing follows).
  void hideInfoStep();
};
