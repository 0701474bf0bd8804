// Chapter 14: registers the tower_puzzles types by name.
#include "engine/scene/component_registry.h"
#include "game/chapters/ch14/rot_temp_top024.h"
#include "game/chapters/ch14/tower1_game.h"
#include "game/chapters/ch14/tower2_game.h"
#include "game/chapters/ch14/zhuan_ceng_game.h"

void registerTowerPuzzles() {
  VEL_REGISTER_COMPONENT(Tower1Game);
  VEL_REGISTER_COMPONENT(Tower1Item);
  VEL_REGISTER_COMPONENT(ZhuanCengGame);
  VEL_REGISTER_COMPONENT(ZhuanCengItem);
  VEL_REGISTER_COMPONENT(Tower2Game);
  VEL_REGISTER_COMPONENT(Tower2Item);
  VEL_REGISTER_COMPONENT(RotTempTop024);
}
