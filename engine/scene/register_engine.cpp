#include "engine/scene/component_registry.h"

namespace eng {

void registerPhysicsAndRenderTypes();

void registerEngineTypes() {
  static const bool once = [] {
    registerPhysicsAndRenderTypes();
    return true;
  }();
  (void)once;
}

}  // namespace eng
