// The slide-rotate handles, the damped rotations, the tool-driven wheel and the movers, by
// name for the scenes.
#include "engine/scene/component_registry.h"
#include "game/components/auto_move.h"
#include "game/components/drag_long.h"
#include "game/components/free_rotate_all.h"
#include "game/components/kest_room_slide_rotate.h"
#include "game/components/kest_room_slide_rotate_by_x.h"
#include "game/components/manual_rotate.h"
#include "game/components/plane_ray_example.h"
#include "game/components/rot_up_down.h"
#include "game/components/rot_wheel0.h"

void registerSlideRotate() {
  VEL_REGISTER_COMPONENT(KestRoomSlideRotate);
  VEL_REGISTER_COMPONENT(KestRoomSlideRotateByX);
  VEL_REGISTER_COMPONENT(DragLong);
  VEL_REGISTER_COMPONENT(ManualRotate);
  VEL_REGISTER_COMPONENT(RotUpDown);
  VEL_REGISTER_COMPONENT(RotWheel0);
  VEL_REGISTER_COMPONENT(AutoMove);
  VEL_REGISTER_COMPONENT(FreeRotateAll);
  VEL_REGISTER_COMPONENT(PlaneRayExample);
}
