// Chapter 14: registers the dial_puzzles types by name.
#include "engine/scene/component_registry.h"

void registerDialPuzzles() {}
