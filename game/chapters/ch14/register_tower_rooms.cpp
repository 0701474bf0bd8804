// Chapter 14: registers the tower_rooms types by name.
#include "engine/scene/component_registry.h"
#include "game/chapters/ch14/room_140.h"
#include "game/chapters/ch14/room_1402.h"
#include "game/chapters/ch14/room_1406.h"
#include "game/chapters/ch14/room_1407.h"
#include "game/chapters/ch14/tower_relays.h"

// All seventeen types are also listed in registerChapter14; keep the two lists in step when a
// tower room is added or removed. Scripts without a header of their own name, such as Room14020,
// reach this list through the other headers included above.
void registerCh14TowerRooms() {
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
