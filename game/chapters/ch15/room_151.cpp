/*
 * Advances the side hall's go-tos by stages: each update closes the go-to just finished with and
 * opens what follows, so the updates build on one another in order. Go-tos 1 to 3 stay open after
 * update0.
 */
#include "game/chapters/ch15/room_151.h"

#include "engine/util/log.h"
#include "game/room/room_script.h"

VEL_REACTIONS(Room151, BaseRoomPart, VEL_REACT(update0) VEL_REACT(update1) VEL_REACT(update2))

void Room151::ready() {
  // Index 0 is left out of the loop, so the first go-to keeps its state and gives the player a way
  // to begin.
  for (std::size_t i = 1; i <= 6; ++i) room_script::closeGoto(*this, i);
}

void Room151::step0(bool) {}

void Room151::update0(bool) {
  eng::log::info("update0 update0");
  room_script::closeGoto(*this, 0);
  for (std::size_t i = 1; i <= 4; ++i) room_script::openGoto(*this, i);
}

void Room151::update1(bool) {
  eng::log::info("update1 update1");
  room_script::closeGoto(*this, 4);
  room_script::openGoto(*this, 5);
}

void Room151::update2(bool) {
  eng::log::info("update1 update1");
  room_script::closeGoto(*this, 5);
  room_script::openGoto(*this, 6);
}
