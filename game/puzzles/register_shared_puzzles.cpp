// The puzzle families more than one chapter uses, registered by name for the scenes: the
// one-way cranks (chapters 14 and 15) and the ring puzzle with its turning layers (the city
// tower of chapter 14, the layers of chapter 15).
#include "engine/scene/component_registry.h"
#include "game/puzzles/bashou_action027.h"
#include "game/puzzles/bashou_action10.h"
#include "game/puzzles/fatiao_action00.h"
#include "game/puzzles/key_rot_action14.h"
#include "game/puzzles/tower1_game.h"
#include "game/puzzles/zhuan_ceng_game.h"

void registerSharedPuzzles() {
  VEL_REGISTER_COMPONENT(BashouAction027);
  VEL_REGISTER_COMPONENT(BashouAction10);
  VEL_REGISTER_COMPONENT(FatiaoAction00);
  VEL_REGISTER_COMPONENT(KeyRotAction14);
  VEL_REGISTER_COMPONENT(Tower1Game);
  VEL_REGISTER_COMPONENT(Tower1Item);
  VEL_REGISTER_COMPONENT(ZhuanCengGame);
  VEL_REGISTER_COMPONENT(ZhuanCengItem);
}
