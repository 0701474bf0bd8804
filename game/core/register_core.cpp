/*
 * Makes the core game types known to the engine in one place: the components go through the
 * registration macro, and the timeline clip kind registers itself through its own static function.
 * A new core component needs both its include and its line in the function below.
 */
#include "engine/scene/component_registry.h"
#include "game/core/base_an_item.h"
#include "game/core/base_move_an_item.h"
#include "game/core/base_move_and_rot_an_item.h"
#include "game/core/base_resolution.h"
#include "game/core/base_rot_an_item.h"
#include "game/core/base_show_an2d_item.h"
#include "game/core/base_show_an3d_item.h"
#include "game/core/fullscreen_sprite_for_perspective_camera.h"
#include "game/core/set_ui_pad.h"
#include "game/core/game_manager.h"
#include "game/core/kest_data.h"
#include "game/core/kest_manager.h"
#include "game/core/kest_play_an.h"
#include "game/core/kest_timeline_manager.h"
#include "game/core/playable_behaviour_sample.h"
#include "game/core/room_imgs.h"

void registerCoreTypes() {
  VEL_REGISTER_COMPONENT(KestData);
  VEL_REGISTER_COMPONENT(GameManager);
  VEL_REGISTER_COMPONENT(KestManager);
  VEL_REGISTER_COMPONENT(RoomImgs);
  VEL_REGISTER_COMPONENT(BaseResolution);
  VEL_REGISTER_COMPONENT(SetUIPad);
  VEL_REGISTER_COMPONENT(FullscreenSpriteForPerspectiveCamera);
  VEL_REGISTER_COMPONENT(BaseAnItem);
  VEL_REGISTER_COMPONENT(BaseMoveAnItem);
  VEL_REGISTER_COMPONENT(BaseRotAnItem);
  VEL_REGISTER_COMPONENT(BaseMoveAndRotAnItem);
  VEL_REGISTER_COMPONENT(BaseShowAn2dItem);
  VEL_REGISTER_COMPONENT(BaseShowAn3dItem);
  VEL_REGISTER_COMPONENT(KestTimelineManager);
  VEL_REGISTER_COMPONENT(KestPlayAn);
  // Not a component but a factory keyed by name, so it goes to the timeline's clip kinds instead
  // of through the macro.
  PlayableBehaviourSample::registerKind();
}
