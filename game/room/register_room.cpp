/*
 * Makes the room components known to the engine's component registry in a single call, covering
 * touch objects, room parts, the chapter's managers and the interface helpers.
 */
#include "engine/scene/component_registry.h"
#include "game/room/back_btn_new.h"
#include "game/room/base_pop_room_part.h"
#include "game/room/base_room_part.h"
#include "game/room/base_show_mode.h"
#include "game/room/click_item.h"
#include "game/room/event_trigger_listener.h"
#include "game/room/kest_camer_manager.h"
#include "game/room/kest_room_manager.h"
#include "game/room/kest_touch_manager.h"
#include "game/room/room_back_btn.h"
#include "game/room/simple_touch_object.h"
#include "game/room/tesh_camera_path.h"

// A new room component needs its own line here. FingerTurnPart has none because it is only a
// shared base without a VEL_TYPE; BaseShowMode, built on it, is registered instead.
void registerRoomTypes() {
  VEL_REGISTER_COMPONENT(BaseTouchObject);
  VEL_REGISTER_COMPONENT(BaseRoomPart);
  VEL_REGISTER_COMPONENT(BasePopRoomPart);
  VEL_REGISTER_COMPONENT(BaseShowMode);
  VEL_REGISTER_COMPONENT(KestRoomManager);
  VEL_REGISTER_COMPONENT(KestCamerManager);
  VEL_REGISTER_COMPONENT(KestTouchManager);
  VEL_REGISTER_COMPONENT(SimpleTouchObject);
  VEL_REGISTER_COMPONENT(BackBtnNew);
  VEL_REGISTER_COMPONENT(RoomBackBtn);
  VEL_REGISTER_COMPONENT(EventTriggerListener);
  VEL_REGISTER_COMPONENT(ClickItem);
  VEL_REGISTER_COMPONENT(Tesh_CameraPath);
}
