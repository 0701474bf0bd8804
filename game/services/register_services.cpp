/*
 * Registers the JsonManagerEvent component type with the engine's component registry.
 */
#include "engine/scene/component_registry.h"
#include "game/services/json_manager_event.h"

void registerServicesTypes() { VEL_REGISTER_COMPONENT(JsonManagerEvent); }
