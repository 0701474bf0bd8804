/*
 * Selects the chapter's tool table when ready and switches the room's go-to parts on two updates,
 * which act the same live and restored.
 */
#include "game/chapters/ch15/init_room15.h"

#include "game/core/tool_data.h"
#include "game/room/room_script.h"

VEL_REACTIONS(InitRoom15, BaseRoomPart, VEL_REACT(update0) VEL_REACT(update1))

void InitRoom15::ready() { ToolData::curToolArr = ToolData::Tool_15; }

void InitRoom15::update0(bool) { room_script::openGoto(*this, 1); }

void InitRoom15::update1(bool) {
  room_script::openGoto(*this, 2);
  room_script::closeGoto(*this, 1);
}
