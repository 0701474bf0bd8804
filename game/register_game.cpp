// Every component type and room script of the game, registered by name for the scenes.
// Each folder registers its own types.
#include "game/register_game.h"

void registerCoreTypes();
void registerRoomTypes();
void registerInteractionTypes();
void registerTestRooms();

void registerGameTypes() {
  static const bool once = [] {
    registerCoreTypes();
    registerRoomTypes();
    registerInteractionTypes();
    registerTestRooms();
    return true;
  }();
  (void)once;
}
