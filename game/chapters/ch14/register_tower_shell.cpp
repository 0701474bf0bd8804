// Chapter 14: registers the tower's shell and piston puzzles by name.
#include "engine/scene/component_registry.h"
#include "game/chapters/ch14/tower3_game.h"
#include "game/chapters/ch14/tower4_game.h"

void registerTowerShellPuzzles() {
  VEL_REGISTER_COMPONENT(Tower3Game);
  VEL_REGISTER_COMPONENT(Tower3Item);
  VEL_REGISTER_COMPONENT(Tower4Game);
  VEL_REGISTER_COMPONENT(Tower4Item);
}
