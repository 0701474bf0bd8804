/*
 * Pairs taps by the game time kept in firstT: a lone tap stores its time, and a second one soon
 * enough sends the camera rig to the room manager's initRoom.
 */
#include "game/interaction/d_down_item.h"

#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/room/base_room_part.h"
#include "game/room/kest_camer_manager.h"
#include "game/room/kest_room_manager.h"

BaseTouchObject* DDownItem::onDown(const eng::Finger&) {
  if (!enabled()) return nullptr;
  const double now = world().time().time;
  // A tap at 10.0 followed by one at 10.3 goes back; one at 10.6 only becomes the new first tap.
  if (now - firstT < kDoubleTapTime) {
    // The pair is used up: a third quick tap starts a new pair.
    firstT = -1e9;
    KestRoomManager* rm = KestRoomManager::instance();
    KestCamerManager* rig = KestCamerManager::instance();
    if (rm && rig && rm->initRoom)
      rig->gotoRoomOn(rm->initRoom.get());
    else
      eng::log::error(object()->name(), " DDownItem: no room manager or camera rig to go back with");
  } else {
    firstT = now;
  }
  return nullptr;
}
