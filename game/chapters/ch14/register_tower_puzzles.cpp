// Chapter 14: registers the tower_puzzles types by name.
#include "engine/scene/component_registry.h"

void registerTowerPuzzles() {}
