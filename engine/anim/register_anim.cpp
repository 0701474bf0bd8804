/*
 * Makes the animator and timeline component types known to the scene's component registry.
 */
#include "engine/anim/register_anim.h"

#include "engine/anim/animator.h"
#include "engine/anim/timeline.h"
#include "engine/scene/component_registry.h"

namespace eng {

void registerAnimTypes() {
  VEL_REGISTER_COMPONENT(Animator);
  VEL_REGISTER_COMPONENT(Timeline);
}

}  // namespace eng
