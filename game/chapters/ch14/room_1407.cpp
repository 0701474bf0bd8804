/*
 * Runs the chapter's ending as a set of timers that step0 starts together. Flight, glow, shake and
 * menu return do not wait for one another, so a missing camera drops the shake but not the return
 * to the menu. ready has to run first, since it picks the renderer that startGlow hands on.
 */
#include "game/chapters/ch14/room_1407.h"

#include "engine/input/finger_input.h"
#include "engine/scene/world.h"
#include "engine/time/scheduler.h"
#include "engine/util/log.h"
#include "game/core/game_hooks.h"
#include "game/core/game_manager.h"
#include "game/core/kest_data.h"
#include "game/room/room_script.h"

VEL_REACTIONS(Room1407, BaseRoomPart, )
VEL_INVOKES(Room1407, BaseRoomPart, VEL_CALL(startGlow) VEL_CALL(startShake) VEL_CALL(restartGame))

void Room1407::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("endPath", endPath);
  v.field("meshRenderer0", meshRenderer0);
  v.field("material0", material0);
  v.field("cam", cam);
}

void Room1407::ready() {
  // Without a meshRenderer0, a material0 set in the scene stays in use.
  if (meshRenderer0) material0 = meshRenderer0;
}

void Room1407::step0(bool isNow) {
  if (!isNow) return;
  // The chapter is recorded before anything plays, so that nothing in the ending can keep it
  // from being recorded.
  if (GameHooks::sendLevelData) GameHooks::sendLevelData();
  if (KestData* data = KestData::Instance())
    data->setCurLvl(kNextLevel);
  else
    eng::log::error("Room1407: no game state; the chapter is not recorded");

  // Input goes off before the first timer starts, so no tap can disturb the ending.
  world().input().setOff();
  playSnd(kPearlSnd);
  cam = eng::Camera::main(world());
  room_script::playPath(endPath.get(), room_script::kSceneSpeed, "Room1407 endPath");
  invoke("startGlow", kGlowDelay);
  invoke("startShake", kShakeDelay);
  // The shake would last from 4.0 to 7.0 s, so the menu return at 6.5 s comes while the camera is
  // still shaking.
  invoke("restartGame", kMenuDelay);
}

void Room1407::startGlow() { world().scheduler().start(this, room_script::qiangduGlow(world(), {material0})); }

void Room1407::startShake() {
  // The camera taken when the ending started; without it nothing shakes.
  if (cam) room_script::shakeCamera(*this, cam.get(), kShakeReach, kShakeSeconds);
}

void Room1407::restartGame() {
  if (GameManager* gm = GameManager::instance())
    gm->restartGame();
  else
    eng::log::error("Room1407: no chapter controller; staying in the chapter");
}

void Room1407::pathsFollowedByCameraMove(std::vector<const Tesh_CameraPath*>& out) const {
  if (endPath) out.push_back(endPath.get());
}
