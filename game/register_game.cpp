// Every component type and room script of the game, registered by name for the scenes.
#include "game/register_game.h"

#include "engine/scene/component_registry.h"
#include "game/core/game_manager.h"
#include "game/core/kest_data.h"
#include "game/interaction/base_action_item.h"
#include "game/interaction/down_item.h"
#include "game/room/base_pop_room_part.h"
#include "game/room/base_room_part.h"
#include "game/room/base_show_mode.h"
#include "game/room/kest_camer_manager.h"
#include "game/room/kest_room_manager.h"
#include "game/test_rooms/test_rooms.h"

void registerGameTypes() {
  static const bool once = [] {
    // core
    VEL_REGISTER_COMPONENT(KestData);
    VEL_REGISTER_COMPONENT(GameManager);
    // room
    VEL_REGISTER_COMPONENT(BaseTouchObject);
    VEL_REGISTER_COMPONENT(BaseRoomPart);
    VEL_REGISTER_COMPONENT(BasePopRoomPart);
    VEL_REGISTER_COMPONENT(BaseShowMode);
    VEL_REGISTER_COMPONENT(KestRoomManager);
    VEL_REGISTER_COMPONENT(KestCamerManager);
    // interaction
    VEL_REGISTER_COMPONENT(BaseActionItem);
    VEL_REGISTER_COMPONENT(DownItem);
    registerTestRooms();
    return true;
  }();
  (void)once;
}
