// Chapter 15: every component type and room script of the chapter, registered by name (its
// turning layers and cranks are shared families, registered with game/puzzles).
#include "game/chapters/ch15/register_ch15.h"

#include "engine/scene/component_registry.h"
#include "game/chapters/ch15/dengzhu_game.h"
#include "game/chapters/ch15/hall_rooms.h"
#include "game/chapters/ch15/hehua_item.h"
#include "game/chapters/ch15/init_room15.h"
#include "game/chapters/ch15/lei_zhen_zi_game.h"
#include "game/chapters/ch15/qing_wa_qi_game.h"
#include "game/chapters/ch15/room_150.h"
#include "game/chapters/ch15/room_151.h"
#include "game/chapters/ch15/room_152.h"
#include "game/chapters/ch15/scene_sound.h"
#include "game/chapters/ch15/side_hall_rooms.h"
#include "game/chapters/ch15/swipe_line_game.h"

void registerChapter15() {
  // The frog chess board, and the eye dial with its flip tiles.
  VEL_REGISTER_COMPONENT(QingWaQiGame);
  VEL_REGISTER_COMPONENT(QiDownItem);
  VEL_REGISTER_COMPONENT(LeiZhenZiGame);
  VEL_REGISTER_COMPONENT(LeiSliderItem);
  VEL_REGISTER_COMPONENT(LeiDownItem);
  // The lotus pad line and the mirrored lamp sliders.
  VEL_REGISTER_COMPONENT(SwipeLineGame);
  VEL_REGISTER_COMPONENT(HeHuaLineItem);
  VEL_REGISTER_COMPONENT(HehuaItem);
  VEL_REGISTER_COMPONENT(DengzhuGame);
  VEL_REGISTER_COMPONENT(DengzhuItem);
  // The room scripts: the forecourt, the main hall, the side hall, the bell.
  VEL_REGISTER_COMPONENT(InitRoom15);
  VEL_REGISTER_COMPONENT(Room150);
  VEL_REGISTER_COMPONENT(Room1500);
  VEL_REGISTER_COMPONENT(Room1501);
  VEL_REGISTER_COMPONENT(Room151);
  VEL_REGISTER_COMPONENT(Room1510);
  VEL_REGISTER_COMPONENT(Room1511);
  VEL_REGISTER_COMPONENT(Room1512);
  VEL_REGISTER_COMPONENT(Room1513);
  VEL_REGISTER_COMPONENT(Room1514);
  VEL_REGISTER_COMPONENT(Room1515);
  VEL_REGISTER_COMPONENT(Room1516);
  VEL_REGISTER_COMPONENT(Room152);
  // The sounds of the scripted scenes.
  VEL_REGISTER_COMPONENT(SceneSound);
}
