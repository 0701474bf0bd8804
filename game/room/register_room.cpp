#include "engine/scene/component_registry.h"
#include "game/room/base_pop_room_part.h"
#include "game/room/base_room_part.h"
#include "game/room/base_show_mode.h"
#include "game/room/kest_camer_manager.h"
#include "game/room/kest_room_manager.h"

void registerRoomTypes() {
  VEL_REGISTER_COMPONENT(BaseTouchObject);
  VEL_REGISTER_COMPONENT(BaseRoomPart);
  VEL_REGISTER_COMPONENT(BasePopRoomPart);
  VEL_REGISTER_COMPONENT(BaseShowMode);
  VEL_REGISTER_COMPONENT(KestRoomManager);
  VEL_REGISTER_COMPONENT(KestCamerManager);
}
