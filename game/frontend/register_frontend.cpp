/*
 * Registers the front end's component types with the engine's component registry. It is one flat
 * list without conditions or state, grouped by theme: sound, language and download parts first,
 * then scene flow and the menu room, then the windows and small helpers. A component added to this
 * list needs its header included here too, since the macro is given the class itself.
 */
#include "engine/scene/component_registry.h"
#include "game/frontend/asset_pack_info_controller.h"
#include "game/frontend/audio_manager.h"
#include "game/frontend/auto_rot_img.h"
#include "game/frontend/game_asset_pack.h"
#include "game/frontend/goto_level_item.h"
#include "game/frontend/init_room0.h"
#include "game/frontend/kest_localization.h"
#include "game/frontend/kest_ui_game_end.h"
#include "game/frontend/language_select.h"
#include "game/frontend/level_changer.h"
#include "game/frontend/load.h"
#include "game/frontend/logo_load.h"
#include "game/frontend/options_cont.h"
#include "game/frontend/options_cont1.h"
#include "game/frontend/options_win.h"
#include "game/frontend/pass_game_win.h"
#include "game/frontend/progress_bar.h"
#include "game/frontend/rate_us_win.h"
#include "game/frontend/reset_game_win.h"
#include "game/frontend/room00.h"
#include "game/frontend/room000.h"
#include "game/frontend/room_door.h"
#include "game/frontend/show_fps.h"
#include "game/frontend/start_play_game_btn.h"
#include "game/frontend/text_gradient.h"

void registerFrontendTypes() {
  VEL_REGISTER_COMPONENT(AudioManager);
  VEL_REGISTER_COMPONENT(KestLocalization);
  VEL_REGISTER_COMPONENT(LanguageSelect);
  VEL_REGISTER_COMPONENT(GameAssetPack);
  VEL_REGISTER_COMPONENT(AssetPackInfoController);
  VEL_REGISTER_COMPONENT(ProgressBar);
  // Scene flow and the menu room.
  VEL_REGISTER_COMPONENT(Load);
  VEL_REGISTER_COMPONENT(LevelChanger);
  VEL_REGISTER_COMPONENT(LogoLoad);
  VEL_REGISTER_COMPONENT(GotoLevelItem);
  VEL_REGISTER_COMPONENT(InitRoom0);
  VEL_REGISTER_COMPONENT(StartPlayGameBtn);
  // Room00 is the hall and Room000 the first chapter's door. The names differ by one digit, but
  // the classes share just their base, BaseRoomPart.
  VEL_REGISTER_COMPONENT(Room00);
  VEL_REGISTER_COMPONENT(Room000);
  // Room001 to Room004 get all their behaviour from RoomDoor and set no more than its addRotation
  // and bounceBack flags. RoomDoor itself is not registered here, so a scene's door has to use one
  // of these four.
  VEL_REGISTER_COMPONENT(Room001);
  VEL_REGISTER_COMPONENT(Room002);
  VEL_REGISTER_COMPONENT(Room003);
  VEL_REGISTER_COMPONENT(Room004);
  // Options and the small windows.
  VEL_REGISTER_COMPONENT(OptionsCont);
  VEL_REGISTER_COMPONENT(OptionsWin);
  VEL_REGISTER_COMPONENT(OptionsCont1);
  VEL_REGISTER_COMPONENT(ResetGameWin);
  VEL_REGISTER_COMPONENT(PassGameWin);
  VEL_REGISTER_COMPONENT(RateUsWin);
  VEL_REGISTER_COMPONENT(KestUIGameEnd);
  VEL_REGISTER_COMPONENT(AutoRotImg);
  VEL_REGISTER_COMPONENT(TextGradient);
  VEL_REGISTER_COMPONENT(ShowFPS);
}
