// Chapter 14: every component type and room script of the chapter, registered by name.
#include "game/chapters/ch14/register_ch14.h"

#include "engine/scene/component_registry.h"
#include "game/chapters/ch14/ba_gua_game.h"
#include "game/chapters/ch14/back_door_rooms.h"
#include "game/chapters/ch14/courtyard_rooms.h"
#include "game/chapters/ch14/drag_line_conn_game.h"
#include "game/chapters/ch14/finger_obj_in.h"
#include "game/chapters/ch14/init_room14.h"
#include "game/chapters/ch14/item0_pop.h"
#include "game/chapters/ch14/item4_pop.h"
#include "game/chapters/ch14/room_140.h"
#include "game/chapters/ch14/room_1402.h"
#include "game/chapters/ch14/room_1403.h"
#include "game/chapters/ch14/room_1406.h"
#include "game/chapters/ch14/room_1407.h"
#include "game/chapters/ch14/room_142.h"
#include "game/chapters/ch14/rot_temp_top024.h"
#include "game/chapters/ch14/tower2_game.h"
#include "game/chapters/ch14/tower3_game.h"
#include "game/chapters/ch14/tower4_game.h"
#include "game/chapters/ch14/tower_relays.h"

void registerChapter14() {
  // The tower's puzzles (its rings are a shared family, registered with game/puzzles).
  VEL_REGISTER_COMPONENT(Tower2Game);
  VEL_REGISTER_COMPONENT(Tower2Item);
  VEL_REGISTER_COMPONENT(RotTempTop024);
  VEL_REGISTER_COMPONENT(Tower3Game);
  VEL_REGISTER_COMPONENT(Tower3Item);
  VEL_REGISTER_COMPONENT(Tower4Game);
  VEL_REGISTER_COMPONENT(Tower4Item);
  // The trigram dials and the line tiles.
  VEL_REGISTER_COMPONENT(BaGuaGame);
  VEL_REGISTER_COMPONENT(BaGuaItem);
  VEL_REGISTER_COMPONENT(DragLineConnGame);
  VEL_REGISTER_COMPONENT(LineItem);
  // The room scripts: the entrance, the guide and its box, the courtyard, the back door.
  VEL_REGISTER_COMPONENT(InitRoom14);
  VEL_REGISTER_COMPONENT(Room142);
  VEL_REGISTER_COMPONENT(Item0Pop);
  VEL_REGISTER_COMPONENT(Item4Pop);
  VEL_REGISTER_COMPONENT(Room1403);
  VEL_REGISTER_COMPONENT(Room1400);
  VEL_REGISTER_COMPONENT(Room1401);
  VEL_REGISTER_COMPONENT(Room1404);
  VEL_REGISTER_COMPONENT(Room1405);
  VEL_REGISTER_COMPONENT(Room141);
  VEL_REGISTER_COMPONENT(Room1410);
  VEL_REGISTER_COMPONENT(Room1411);
  VEL_REGISTER_COMPONENT(Room1412);
  VEL_REGISTER_COMPONENT(Room1413);
  VEL_REGISTER_COMPONENT(FingerObjIn);
  // The tower's room scripts.
  VEL_REGISTER_COMPONENT(Room140);
  VEL_REGISTER_COMPONENT(Room1402);
  VEL_REGISTER_COMPONENT(Room14020);
  VEL_REGISTER_COMPONENT(Room140210);
  VEL_REGISTER_COMPONENT(Room14021);
  VEL_REGISTER_COMPONENT(Room140220);
  VEL_REGISTER_COMPONENT(Room14022);
  VEL_REGISTER_COMPONENT(Room140230);
  VEL_REGISTER_COMPONENT(Room14023);
  VEL_REGISTER_COMPONENT(Room14024);
  VEL_REGISTER_COMPONENT(Room14025);
  VEL_REGISTER_COMPONENT(Room14026);
  VEL_REGISTER_COMPONENT(Room14027);
  VEL_REGISTER_COMPONENT(Room1406);
  VEL_REGISTER_COMPONENT(Room14060);
  VEL_REGISTER_COMPONENT(Room14061);
  VEL_REGISTER_COMPONENT(Room1407);
}
