// Chapter 14: registers the tower_rooms types by name.
#include "engine/scene/component_registry.h"

void registerCh14TowerRooms() {}
