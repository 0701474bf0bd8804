// Every component type and room script of the game, registered by name for the scenes.
// Each folder registers its own types.
#include "game/register_game.h"

void registerCoreTypes();
void registerRoomTypes();
void registerInteractionTypes();
void registerFrontendTypes();
void registerTestRooms();
void registerDragComponents();
void registerDials();
void registerSlideRotate();
void registerServicesTypes();
void registerSharedPuzzles();
void registerTowerPuzzles();
void registerTowerShellPuzzles();
void registerDialPuzzles();
void registerCh14TowerRooms();
void registerCh14GuideRooms();

void registerGameTypes() {
  static const bool once = [] {
    registerCoreTypes();
    registerRoomTypes();
    registerInteractionTypes();
    registerFrontendTypes();
    registerTestRooms();
    registerDragComponents();
    registerDials();
    registerSlideRotate();
    registerServicesTypes();
    registerSharedPuzzles();
    registerTowerPuzzles();
    registerTowerShellPuzzles();
    registerDialPuzzles();
    registerCh14TowerRooms();
    registerCh14GuideRooms();
    return true;
  }();
  (void)once;
}
