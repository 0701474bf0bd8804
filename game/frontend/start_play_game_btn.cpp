#include "game/frontend/start_play_game_btn.h"

#include "engine/util/log.h"
#include "game/core/kest_data.h"
#include "game/frontend/init_room0.h"
#include "game/room/base_room_part.h"
#include "game/room/kest_camer_manager.h"

VEL_INVOKES(StartPlayGameBtn, BaseTouchObject, VEL_CALL(startPlay))

void StartPlayGameBtn::fields(eng::FieldVisitor& v) {
  v.field("firstRoom", firstRoom);
  v.field("uiCont", uiCont);
  v.field("btnCont", btnCont);
  v.field("an0", an0);
  v.field("an1", an1);
  v.field("fadeTime", fadeTime);
}

void StartPlayGameBtn::start() {
  if (KestData* data = KestData::Instance()) data->autoGoCurLevel = true;
}

BaseTouchObject* StartPlayGameBtn::onDown(const eng::Finger&) {
  startPlay();
  return nullptr;
}

void StartPlayGameBtn::startPlay() {
  if (KestData* data = KestData::Instance()) data->autoGoCurLevel = true;
  KestCamerManager* rig = KestCamerManager::instance();
  if (rig && firstRoom)
    rig->gotoRoomOn(firstRoom.get());
  else
    eng::log::error(object()->path(), " StartPlayGameBtn: ", !firstRoom ? "firstRoom is not set" : "no camera rig",
                    "; the camera stays at the title");
  setShown(btnCont.get(), false);
  setShown(an0.get(), false);
  setShown(an1.get(), false);
  fadeImagesUnder(uiCont.get(), 0, fadeTime);
}
