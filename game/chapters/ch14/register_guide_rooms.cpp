// Chapter 14: registers the guide_rooms types by name.
#include "engine/scene/component_registry.h"

void registerCh14GuideRooms() {}
