/*
 * Passes each solved step of the tower's sub-parts upwards: step0 relays an update number either
 * straight to 14_0_2 or to the part one level above, and isNow goes along to tell a live solve
 * from a restored one. The three puzzle parts take the longer way, where the parent's update0 runs
 * climbBack before the tower gets its own update. Some later parts also hold items back until an
 * earlier step is done.
 */
#include "game/chapters/ch14/tower_relays.h"

#include "engine/anim/animator.h"
#include "engine/anim/timeline.h"
#include "engine/scene/world.h"
#include "engine/time/scheduler.h"
#include "game/room/kest_camer_manager.h"
#include "game/room/room_script.h"
#include "game/room/tesh_camera_path.h"

namespace {
constexpr const char* kTower = "14_0_2";
}  // namespace

// ---- the sub-parts ----

VEL_REACTIONS(Room14020, BaseRoomPart, )
VEL_REACTIONS(Room140210, BaseRoomPart, )
VEL_REACTIONS(Room14021, BaseRoomPart, VEL_REACT(update0))
VEL_REACTIONS(Room140220, BaseRoomPart, )
VEL_REACTIONS(Room14022, BaseRoomPart, VEL_REACT(update0))
VEL_REACTIONS(Room140230, BaseRoomPart, )
VEL_REACTIONS(Room14023, BaseRoomPart, VEL_REACT(update0))
VEL_REACTIONS(Room14024, BaseRoomPart, )
VEL_REACTIONS(Room14025, BaseRoomPart, )
VEL_REACTIONS(Room14026, BaseRoomPart, )
VEL_REACTIONS(Room14027, BaseRoomPart, )

void TowerClimbBack::climbBack(int towerUpdate, bool isNow) {
  KestCamerManager* rig = KestCamerManager::instance();
  // With no camera manager there is no move to wait for, so the relay goes out at once and the
  // tower still gets its stage.
  if (!isNow || !rig) {
    room_script::relay(kTower, towerUpdate, isNow);
    return;
  }
  // The relay sits in the callback, so the tower's stage waits for the camera move. towerUpdate is
  // captured by value, because climbBack may have returned by the time the callback runs.
  rig->gotoRoomOn(this, nullptr, 0, true, [towerUpdate] { room_script::relay(kTower, towerUpdate, true); });
}

void Room14020::step0(bool isNow) { room_script::relay(kTower, 1, isNow); }

void Room140210::step0(bool isNow) { room_script::relay("14_0_2_1", 0, isNow); }
void Room14021::update0(bool isNow) { climbBack(2, isNow); }

void Room140220::step0(bool isNow) { room_script::relay("14_0_2_2", 0, isNow); }
void Room14022::update0(bool isNow) { climbBack(3, isNow); }

void Room140230::step0(bool isNow) { room_script::relay("14_0_2_3", 0, isNow); }
void Room14023::update0(bool isNow) { climbBack(4, isNow); }

void Room14024::ready() { room_script::holdItem(*this, 1); }
// isNow is ignored, so item 1 is freed in the same way live and restored.
void Room14024::step0(bool) { room_script::makeReady(room_script::itemOf(*this, 1)); }
void Room14024::step1(bool isNow) { room_script::relay(kTower, 5, isNow); }

void Room14025::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("gaiban0", gaiban0);
  v.field("gaiban1", gaiban1);
  v.field("meshRenderer0", meshRenderer0);
  v.field("meshRenderer1", meshRenderer1);
  v.field("material0", material0);
  v.field("material1", material1);
}

void Room14025::ready() {
  // material0 refers to the renderer itself, not to a separate material object. Without a renderer
  // it keeps the value loaded from the scene.
  if (meshRenderer0) material0 = meshRenderer0;
  if (meshRenderer1) material1 = meshRenderer1;
}

void Room14025::step0(bool isNow) {
  room_script::relay(kTower, 6, isNow);
  room_script::setShown(gaiban0.get(), false);
  room_script::setShown(gaiban1.get(), false);
  // The plates above are hidden in both cases; just the glow is kept for the live solve.
  if (isNow) world().scheduler().start(this, room_script::qiangduGlow(world(), {material0, material1}));
}

void Room14026::step0(bool isNow) { room_script::relay(kTower, 7, isNow); }

void Room14027::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("animator", animator);
  v.field("leftSidePath", leftSidePath);
  v.field("rightSideOpen", rightSideOpen);
}

void Room14027::ready() {
  // Stays off until step2, which turns it on in both the live and the restored case.
  if (animator) animator->setEnabled(false);
  room_script::holdItem(*this, 1);
  room_script::holdItem(*this, 2);
  room_script::endsWith(leftSidePath.get(), this, &Room14027::endCall);
}

void Room14027::step0(bool) { room_script::makeReady(room_script::itemOf(*this, 1)); }
void Room14027::step1(bool) { room_script::makeReady(room_script::itemOf(*this, 2)); }

void Room14027::step2(bool isNow) {
  if (animator) animator->setEnabled(true);
  room_script::relay(kTower, 8, isNow);
  room_script::relay("14_0_5", 0, isNow);
  // A restore plays no flight whose end could call endCall, so 14_0 gets its update 4 from here,
  // with isNow false.
  if (!isNow) {
    room_script::playCurrentStateAtEnd(animator.get());
    room_script::relay("14_0", 4, false);
    return;
  }
  room_script::playTimeline(rightSideOpen.get(), 0, 0, room_script::kSceneSpeed, "Room14027 rightSideOpen");
  room_script::playPath(leftSidePath.get(), room_script::kSceneSpeed, "Room14027 leftSidePath", [this] { endCall(); });
}

// isNow is fixed to true, because this follows the end of the path that step2 plays in its live
// branch.
void Room14027::endCall() { room_script::relay("14_0", 4, true); }
