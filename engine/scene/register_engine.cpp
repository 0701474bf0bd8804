#include "engine/scene/component_registry.h"
#include "engine/ui/register_ui.h"

namespace eng {

void registerPhysicsAndRenderTypes();

void registerEngineTypes() {
  static const bool once = [] {
    registerPhysicsAndRenderTypes();
    registerUiTypes();
    return true;
  }();
  (void)once;
}

}  // namespace eng
