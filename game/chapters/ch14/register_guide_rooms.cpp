// Chapter 14: registers the guide_rooms types by name.
#include "engine/scene/component_registry.h"
#include "game/chapters/ch14/back_door_rooms.h"
#include "game/chapters/ch14/courtyard_rooms.h"
#include "game/chapters/ch14/finger_obj_in.h"
#include "game/chapters/ch14/init_room14.h"
#include "game/chapters/ch14/item0_pop.h"
#include "game/chapters/ch14/item4_pop.h"
#include "game/chapters/ch14/room_1403.h"
#include "game/chapters/ch14/room_142.h"

// The same fifteen types also stand in registerChapter14, so a script added to this group has to
// be entered in both lists to be registered whichever function is called. Types without a header
// of their own name, such as Room1400, come in through the grouped headers included above.
void registerCh14GuideRooms() {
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
}
