/*
 * Plays out the chapter's ending from a single step. step0 records progress and updates the scene
 * in both modes; live, it then starts the timeline and a delayed playPath, whose flight leads to
 * endCall.
 */
#include "game/chapters/ch15/room_152.h"

#include "engine/input/finger_input.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/core/game_hooks.h"
#include "game/core/game_manager.h"
#include "game/core/kest_data.h"
#include "game/room/room_script.h"

VEL_REACTIONS(Room152, BaseRoomPart, )
VEL_INVOKES(Room152, BaseRoomPart, VEL_CALL(playPath) VEL_CALL(endCall))

void Room152::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("end", end);
  v.field("endPath", endPath);
  v.field("bellIn", bellIn);
}

void Room152::ready() {
  room_script::setShown(bellIn.get(), false);
  // Registered before any step runs, so the end of the flight finds endCall already waiting.
  room_script::endsWith(endPath.get(), this, &Room152::endCall);
}

void Room152::step0(bool isNow) {
  // Recorded before anything plays, so that nothing in the ending can keep it from being
  // recorded.
  if (GameHooks::sendLevelData) GameHooks::sendLevelData();
  if (KestData* data = KestData::Instance())
    data->setCurLvl(kNextLevel);
  else
    eng::log::error("Room152: no game state; the chapter is not recorded");
  room_script::relay("15_0", 1, isNow);
  room_script::setShown(bellIn.get(), true);
  // All that a restored room needs is done above; returning here keeps a reload from sending the
  // player back to the menu.
  if (!isNow) return;
  world().input().setOff();
  // The delay runs alongside the timeline started on the next line, so the flight begins about
  // 2.75 s into the scene, not after it.
  invoke("playPath", kPathDelay);
  room_script::playTimeline(end.get(), 0, 0, kSceneSpeed, "Room152 end");
}

void Room152::playPath() {
  // Without a flight the ending goes on to the menu at once.
  room_script::playPath(endPath.get(), kSceneSpeed, "Room152 endPath", [this] { endCall(); });
}

void Room152::endCall() {
  if (GameManager* gm = GameManager::instance())
    gm->restartGame();
  else
    eng::log::error("Room152: no chapter controller; staying in the chapter");
}

void Room152::pathsFollowedByCameraMove(std::vector<const Tesh_CameraPath*>& out) const {
  if (endPath) out.push_back(endPath.get());
}
