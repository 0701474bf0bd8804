// Chapter 14: registers the cranks types by name.
#include "engine/scene/component_registry.h"

void registerCranks() {}
