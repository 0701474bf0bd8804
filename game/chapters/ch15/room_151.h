#pragma once
// Chapter 15, part 15_1: the side hall. At the start only its ruyi wheel (go-to part 0,
// 15_1_0) may be entered; the wheel turned opens the four bays behind the hall's turning
// panels (parts 1 to 4: the cabinet, the lamp niche, the round door and the lotus basin's
// lock), the lock opened leads into the basin (part 5), the lotus pads crossed into the
// heart of the lotus (part 6):
//   update0 (15_1_0): part 0 closes, parts 1 to 4 open;
//   update1 (15_1_4): part 4 closes, part 5 opens;
//   update2 (15_1_5): part 5 closes, part 6 opens.
// Its own item 0 (the wheel's handle put in place) needs no reaction.
#include "game/room/base_room_part.h"

class Room151 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room151)

 public:
  void ready() override;
  void step0(bool isNow) override;
  void update0(bool isNow);
  void update1(bool isNow);
  void update2(bool isNow);
};
