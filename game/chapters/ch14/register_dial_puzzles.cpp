// Chapter 14: registers the dial_puzzles types by name.
#include "engine/scene/component_registry.h"
#include "game/chapters/ch14/ba_gua_game.h"
#include "game/chapters/ch14/drag_line_conn_game.h"

void registerDialPuzzles() {
  VEL_REGISTER_COMPONENT(BaGuaGame);
  VEL_REGISTER_COMPONENT(BaGuaItem);
  VEL_REGISTER_COMPONENT(DragLineConnGame);
  VEL_REGISTER_COMPONENT(LineItem);
}
