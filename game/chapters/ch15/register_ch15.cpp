// Chapter 15: every component type and room script of the chapter, registered by name.
#include "game/chapters/ch15/register_ch15.h"

#include "engine/scene/component_registry.h"
#include "game/chapters/ch15/lei_zhen_zi_game.h"
#include "game/chapters/ch15/qing_wa_qi_game.h"

void registerChapter15() {
  // The frog chess board, and the eye dial with its flip tiles.
  VEL_REGISTER_COMPONENT(QingWaQiGame);
  VEL_REGISTER_COMPONENT(QiDownItem);
  VEL_REGISTER_COMPONENT(LeiZhenZiGame);
  VEL_REGISTER_COMPONENT(LeiSliderItem);
  VEL_REGISTER_COMPONENT(LeiDownItem);
}
