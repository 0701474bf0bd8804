/*
 * Runs the winged doors of the later chapters by comparing curLvlIndex with the highest open level
 * and the waiting-opening flag. ready() sets the wings without animation, and turnOn() then
 * readies the entry, plays the opening, or sends the camera back to the hall. Both open the wings
 * through openWings(), which either jumps or tweens. shut_ is set in ready() and read in turnOn(),
 * so ready() has to come first.
 */
#include "game/frontend/room_door.h"

#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"
#include "game/core/kest_data.h"
#include "game/frontend/goto_level_item.h"
#include "game/room/kest_camer_manager.h"

VEL_INVOKES(RoomDoor, BaseRoomPart, VEL_CALL(playGotoAn))

namespace {
const char* kOpenSound = "varn_hit_limit_3";
}

void RoomDoor::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("leftDoor", leftDoor);
  v.field("rightDoor", rightDoor);
  v.field("curLvlIndex", curLvlIndex);
}

GotoLevelItem* RoomDoor::entry() const { return doorEntryOf(this); }

void RoomDoor::readyEntry() {
  if (GotoLevelItem* in = entry()) in->setReady();
}

void RoomDoor::ready() {
  GotoLevelItem* in = entry();
  shut_ = !in || !in->chapterInGame();
  if (shut_) {
    canOn = false;
    if (in) in->hasReady = false;
    eng::log::info(object()->path(), " ", typeName(), ": the chapter is not in the game; the door stays shut");
    return;
  }
  const KestData* data = KestData::Instance();
  const int maxLevel = data ? data->maxLevel : 0;
  const bool pending = data && data->needShowOpenLvl;
  // With maxLevel 2 and an opening waiting, door 1 stands open while doors 2, 3 and 4 stay closed;
  // once that opening has been shown, door 2 stands open here as well. The entry is not readied
  // yet: turnOn() does that on arrival.
  if (curLvlIndex < maxLevel || (curLvlIndex == maxLevel && !pending))
    openWings(0, false);
  else
    in->hasReady = false;
}

void RoomDoor::turnOn() {
  BaseRoomPart::turnOn();
  KestData* data = KestData::Instance();
  if (!data) return;
  const bool pending = data->needShowOpenLvl;
  if (curLvlIndex == data->maxLevel && pending) {
    // Returning before hasShowOpenLvl() keeps the opening waiting.
    if (shut_) {
      eng::log::warning(object()->path(), " ", typeName(), ": its opening waits, but the chapter is not in the game");
      return;
    }
    playSnd(kOpenSound);
    openWings(kOpenTime, true);
    data->hasShowOpenLvl();
    return;
  }
  // A door without the bounce readies its entry even while another door's opening waits.
  if (!pending || !bounceBack) {
    if (!shut_) readyEntry();
    return;
  }
  setCanotClick();
  invoke("playGotoAn", kBackDelay);
}

// Turns both wings, at once when seconds is 0 or less. With addRotation each call turns them a
// further 90 degrees, so such a door must be opened just once; without it, a repeated call ends at
// the same angles.
void RoomDoor::openWings(float seconds, bool readyWhenOpen) {
  eng::TweenManager& tw = world().tweens();
  auto turn = [&](eng::SceneObject* wing, const eng::Vec3& angles) -> eng::TweenHandle {
    if (!wing) return {};
    if (seconds <= 0) {
      // Multiplying on the right turns the wing about its own axes, starting from the way it
      // stands in the scene.
      if (addRotation)
        wing->setLocalRotation(wing->localRotation() * eng::eulerToQuat(angles));
      else
        wing->setLocalEulerAngles(angles);
      return {};
    }
    return addRotation ? tw.localRotateAdd(wing, angles, seconds) : tw.localRotateTo(wing, angles, seconds);
  };
  if (!leftDoor || !rightDoor)
    eng::log::error(object()->path(), " ", typeName(), ": ", !leftDoor ? "leftDoor" : "rightDoor", " is not set");
  turn(leftDoor.get(), kLeftOpen);
  eng::TweenHandle right = turn(rightDoor.get(), kRightOpen);
  if (!readyWhenOpen) return;
  // Both wings swing for the same time, so the right one's end stands for the whole door. A
  // missing right wing or an instant turn gives an empty handle, and the entry is then readied
  // straight away.
  if (right.valid()) {
    // The callback holds a Ref and checks it, so that a door gone before the swing ends is
    // skipped.
    eng::Ref<RoomDoor> self(this);
    right.onComplete([self] {
      if (RoomDoor* me = self.get()) me->readyEntry();
    });
  } else {
    readyEntry();
  }
}

void RoomDoor::playGotoAn() {
  BaseRoomPart* hall = parentRoomPart.get();
  KestCamerManager* rig = KestCamerManager::instance();
  if (!hall || !rig) {
    eng::log::error(object()->path(), " ", typeName(), ": ", !hall ? "no hall above the door" : "no camera rig",
                    "; the camera stays");
    // turnOn() blocked clicks before the delay; without this the player would be stuck at the
    // door.
    setCanClick();
    return;
  }
  rig->gotoRoomOn(hall, nullptr, kBackMoveTime, true);
}
