#pragma once
// The chapter room's hall as a room script that counts the reactions to its step 0 (the
// puzzle under test), live and restored, so that a test sees a step complete once.
#include "game/room/base_room_part.h"

namespace ch15_test {

class CountingHall : public BaseRoomPart {
  VEL_ROOM_SCRIPT(CountingHall)

 public:
  int live = 0;
  int restored = 0;
  void step0(bool isNow) override { ++(isNow ? live : restored); }
};

}  // namespace ch15_test
