/*
 * Runs the three registration functions on the first call only; later calls find the static
 * already initialised.
 */
#include "engine/anim/register_anim.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/register_ui.h"

namespace eng {

void registerPhysicsAndRenderTypes();

void registerEngineTypes() {
  static const bool once = [] {
    registerPhysicsAndRenderTypes();
    registerUiTypes();
    registerAnimTypes();
    return true;
  }();
  (void)once;
}

}  // namespace eng
