// The game's base types, each folder registering its own.
#include "game/register_base.h"

// Declared by hand instead of through headers, so each signature must match its definition
// elsewhere; a name that has none shows up only as a link error.
void registerCoreTypes();
void registerRoomTypes();
void registerInteractionTypes();
void registerFrontendTypes();
void registerDragComponents();
void registerDials();
void registerSlideRotate();
void registerServicesTypes();
void registerSharedPuzzles();

void registerBaseTypes() {
  registerCoreTypes();
  registerRoomTypes();
  registerInteractionTypes();
  registerFrontendTypes();
  registerDragComponents();
  registerDials();
  registerSlideRotate();
  registerServicesTypes();
  registerSharedPuzzles();
}
