// Chapter 14: registers the cranks types by name.
#include "engine/scene/component_registry.h"
#include "game/chapters/ch14/bashou_action027.h"
#include "game/chapters/ch14/bashou_action10.h"
#include "game/chapters/ch14/fatiao_action00.h"
#include "game/chapters/ch14/key_rot_action14.h"

// registerChapter14 does not list these four cranks, so calling it alone leaves them unregistered;
// a new crank belongs here.
void registerCranks() {
  VEL_REGISTER_COMPONENT(BashouAction027);
  VEL_REGISTER_COMPONENT(BashouAction10);
  VEL_REGISTER_COMPONENT(FatiaoAction00);
  VEL_REGISTER_COMPONENT(KeyRotAction14);
}
