/*
 * Registers the frontend component types in one call, with one macro line for each class.
 */
#include "engine/scene/component_registry.h"
#include "game/frontend/audio_manager.h"
#include "game/frontend/kest_localization.h"
#include "game/frontend/language_select.h"

void registerFrontendTypes() {
  VEL_REGISTER_COMPONENT(AudioManager);
  VEL_REGISTER_COMPONENT(KestLocalization);
  VEL_REGISTER_COMPONENT(LanguageSelect);
}
