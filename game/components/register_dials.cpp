// The dials' component types, by name for the scenes.
#include "engine/scene/component_registry.h"
#include "game/components/base_drag_rot_circle.h"
#include "game/components/base_drag_rot_circle_seg.h"
#include "game/components/base_drag_rot_plan_seg.h"
#include "game/components/deer_drag_rot_circle_seg.h"

// Enters each dial class in the component registry; a dial added later needs both its header
// included above and its own line here.
void registerDials() {
  VEL_REGISTER_COMPONENT(BaseDragRotCircleSeg);
  VEL_REGISTER_COMPONENT(DeerDragRotCircleSeg);
  VEL_REGISTER_COMPONENT(BaseDragRotCircle);
  VEL_REGISTER_COMPONENT(BaseDragRotPlanSeg);
}
