// Chapter 14: registers the tower_puzzles types by name (the ring puzzle is a shared puzzle
// family, registered with the others in game/puzzles).
#include "engine/scene/component_registry.h"
#include "game/chapters/ch14/rot_temp_top024.h"
#include "game/chapters/ch14/tower2_game.h"

void registerTowerPuzzles() {
  VEL_REGISTER_COMPONENT(Tower2Game);
  VEL_REGISTER_COMPONENT(Tower2Item);
  VEL_REGISTER_COMPONENT(RotTempTop024);
}
