// The drag components, registered by name for the scenes.
#include "engine/scene/component_registry.h"
#include "game/components/kest_room_chou_ti.h"
#include "game/components/kest_room_drag_path.h"
#include "game/components/kest_room_drag_path_ba_shou.h"
#include "game/components/kest_room_drag_rotate.h"
#include "game/components/kest_room_drag_translate.h"
#include "game/components/kest_room_drag_translate_along.h"
#include "game/components/kest_room_drag_translate_plane.h"
#include "game/components/kest_room_swipe_dir.h"

// Enters the drag handlers in the component registry, one line per class, each needing its header
// included above. KestRoomSwipeDir belongs with them although it moves nothing: it too works from
// drag frames, completing its step from the delta of one.
void registerDragComponents() {
  VEL_REGISTER_COMPONENT(KestRoomChouTi);
  VEL_REGISTER_COMPONENT(KestRoomDragPath);
  VEL_REGISTER_COMPONENT(KestRoomDragPathBaShou);
  VEL_REGISTER_COMPONENT(KestRoomDragRotate);
  VEL_REGISTER_COMPONENT(KestRoomDragTranslate);
  VEL_REGISTER_COMPONENT(KestRoomDragTranslateAlong);
  VEL_REGISTER_COMPONENT(KestRoomDragTranslatePlane);
  VEL_REGISTER_COMPONENT(KestRoomSwipeDir);
}
