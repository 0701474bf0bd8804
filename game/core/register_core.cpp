#include "engine/scene/component_registry.h"
#include "game/core/game_manager.h"
#include "game/core/kest_data.h"
#include "game/core/kest_manager.h"
#include "game/core/room_imgs.h"

void registerCoreTypes() {
  VEL_REGISTER_COMPONENT(KestData);
  VEL_REGISTER_COMPONENT(GameManager);
  VEL_REGISTER_COMPONENT(KestManager);
  VEL_REGISTER_COMPONENT(RoomImgs);
}
