#include "game/chapters/ch14/room_1407.h"

#include "engine/input/finger_input.h"
#include "engine/scene/world.h"
#include "engine/time/scheduler.h"
#include "engine/util/log.h"
#include "game/chapters/ch14/ch14_helpers.h"
#include "game/core/game_hooks.h"
#include "game/core/game_manager.h"
#include "game/core/kest_data.h"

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

  world().input().setOff();
  playSnd(kPearlSnd);
  cam = eng::Camera::main(world());
  ch14::playPath(endPath.get(), ch14::kSceneSpeed, "Room1407 endPath");
  invoke("startGlow", kGlowDelay);
  invoke("startShake", kShakeDelay);
  invoke("restartGame", kMenuDelay);
}

void Room1407::startGlow() { world().scheduler().start(this, ch14::qiangduGlow(world(), {material0})); }

void Room1407::startShake() { world().scheduler().start(this, shake()); }

eng::Routine Room1407::shake() {
  std::uniform_real_distribution<float> offset(-kShakeReach, kShakeReach);
  for (float shaken = 0; shaken < kShakeSeconds; shaken += world().time().deltaTime) {
    if (eng::Camera* c = cam.get()) {
      eng::SceneObject* o = c->object();
      o->setPosition(o->position() + eng::Vec3(offset(rng_), offset(rng_), offset(rng_)));
    }
    co_await eng::nextFrame();
  }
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
