#include "engine/scene/component_registry.h"
#include "game/frontend/audio_manager.h"

void registerFrontendTypes() {
  VEL_REGISTER_COMPONENT(AudioManager);
}
