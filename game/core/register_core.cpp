#include "engine/scene/component_registry.h"
#include "game/core/game_manager.h"
#include "game/core/kest_data.h"

void registerCoreTypes() {
  VEL_REGISTER_COMPONENT(KestData);
  VEL_REGISTER_COMPONENT(GameManager);
}
