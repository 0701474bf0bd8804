#pragma once
// Chapter 15's initial room ("15"): the temple's forecourt, with its three ways in: the main
// hall (go-to part 0, 15_0), the side hall (1, 15_1) and the bell pavilion (2, 15_2). It
// selects the chapter's tool table when it gets ready. All three ways stand open from the
// start (the scene opens them); the two updates below open the side hall, then the bell
// instead of the side hall, for a scene that starts with them closed.
#include "game/room/base_room_part.h"

class InitRoom15 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(InitRoom15)

 public:
  void ready() override;
  // Go-to part 1 on.
  void update0(bool isNow);
  // Go-to part 2 on, go-to part 1 off.
  void update1(bool isNow);
};
