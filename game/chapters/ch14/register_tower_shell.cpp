// Chapter 14: registers the tower_shell types by name.
#include "engine/scene/component_registry.h"

void registerTowerShellPuzzles() {}
