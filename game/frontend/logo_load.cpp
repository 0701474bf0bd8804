/*
 * Waits kWait seconds through a delayed call by name, then loads the menu room, logging an error
 * when that fails.
 */
#include "game/frontend/logo_load.h"

#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/frontend/load.h"

VEL_INVOKES(LogoLoad, eng::Component, VEL_CALL(loadMenu))

void LogoLoad::start() { invoke("loadMenu", kWait); }

void LogoLoad::loadMenu() {
  if (!world().loadScene(Load::kMenuScene))
    eng::log::error(object()->path(), " LogoLoad: the menu room \"", Load::kMenuScene, "\" could not be loaded");
}
