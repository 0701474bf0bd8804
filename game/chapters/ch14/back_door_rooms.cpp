/*
 * Chains room parts so that finishing an item in one lets the next begin. Each small part's step0
 * relays its index to part 14_1, where the update handler of that index opens or closes go-to
 * parts, moves the camera and, at index 3, opens the door and readies two items. Two file-local
 * helpers keep hook and door in order by starting the second turn from the end of the first. The
 * isNow flag is passed down every path: true plays the movements over time, false sets their end
 * state without camera or sound.
 */
#include "game/chapters/ch14/back_door_rooms.h"

#include "engine/util/log.h"
#include "game/interaction/base_action_item.h"
#include "game/room/kest_camer_manager.h"
#include "game/room/room_script.h"

VEL_REACTIONS(Room141, BaseRoomPart, VEL_REACT(update0) VEL_REACT(update1) VEL_REACT(update2) VEL_REACT(update3))
VEL_REACTIONS(Room1410, BaseRoomPart, )
VEL_REACTIONS(Room1411, BaseRoomPart, )
VEL_REACTIONS(Room1412, BaseRoomPart, )
VEL_REACTIONS(Room1413, BaseRoomPart, )

namespace {
const char* kBackDoor = "14_1";
// Both turns are relative, and closing applies the negated vector, so one close cancels exactly
// one open. A second open would add up: the door would stand at -190 about z.
const eng::Vec3 kHookUp{-90, 0, 0};
const eng::Vec3 kDoorOpen{0, 0, -95};

// The camera to `part` over `seconds` (at once for 0); live moves only.
void cameraTo(BaseRoomPart* part, float seconds) {
  KestCamerManager* rig = KestCamerManager::instance();
  if (!rig || !part) {
    eng::log::warning("chapter 14 back door: ", rig ? "no room part" : "no camera rig", "; the camera stays");
    return;
  }
  if (seconds <= 0)
    rig->gotoRoomOnNow(part);
  else
    rig->gotoRoomOn(part, nullptr, seconds, false, nullptr);
}

// The hook turns up by kHookUp (1 s), then the door swings open by kDoorOpen over
// `doorSeconds` after `doorDelay`, each with its sound. Restored: both at once, silent.
void openHookThenDoor(BaseRoomPart& part, eng::SceneObject* hook, eng::SceneObject* door, float doorSeconds,
                      float doorDelay, bool isNow) {
  if (!isNow) {
    room_script::turnBy(hook, kHookUp, 0, 0, false);
    room_script::turnBy(door, kDoorOpen, 0, 0, false);
    return;
  }
  part.playSnd("varn_metal_rot_seg");
  // The callback runs about a second later, so it holds Refs and checks the part again instead of
  // keeping raw pointers. The door's delay counts from the hook's end: with update3's 1.5 s and
  // 0.15 s it starts at 1.15 s and rests at 2.65 s.
  eng::Ref<BaseRoomPart> self(&part);
  eng::Ref<eng::SceneObject> doorRef(door);
  room_script::then(room_script::turnBy(hook, kHookUp, 1, 0, true), [self, doorRef, doorSeconds, doorDelay] {
    if (!self) return;
    self->playSnd("varn_hit_limit_0");
    room_script::turnBy(doorRef.get(), kDoorOpen, doorSeconds, doorDelay, true);
  });
}

// The door swings shut (by -kDoorOpen over `doorSeconds` after `doorDelay`), then the hook
// goes down (by -kHookUp, 1.15 s after 0.35 s). Restored: both at once.
void closeDoorThenHook(BaseRoomPart& part, eng::SceneObject* door, eng::SceneObject* hook, float doorSeconds,
                       float doorDelay, bool isNow) {
  if (!isNow) {
    room_script::turnBy(door, -kDoorOpen, 0, 0, false);
    room_script::turnBy(hook, -kHookUp, 0, 0, false);
    return;
  }
  eng::Ref<BaseRoomPart> self(&part);
  eng::Ref<eng::SceneObject> hookRef(hook);
  room_script::then(room_script::turnBy(door, -kDoorOpen, doorSeconds, doorDelay, true), [self, hookRef] {
    if (self) room_script::turnBy(hookRef.get(), -kHookUp, 1.15f, 0.35f, true);
  });
}
}  // namespace

// ---- the back door ----

void Room141::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("houGouZi", houGouZi);
  v.field("houMen", houMen);
}

// Everything closed here has one handler that releases it: go-to 1 waits for update0, go-to 2 for
// update1, and both items for update3.
void Room141::ready() {
  for (std::size_t i : {0u, 1u})
    room_script::holdItem(*this, i);
  room_script::closeGoto(*this, 1);
  room_script::closeGoto(*this, 2);
}

void Room141::update0(bool isNow) {
  room_script::closeGoto(*this, 0);
  room_script::openGoto(*this, 1);
  if (isNow) cameraTo(this, 2.5f);
}

void Room141::update1(bool isNow) {
  room_script::closeGoto(*this, 1);
  room_script::openGoto(*this, 2);
  if (isNow) cameraTo(room_script::gotoOf(*this, 2), 2);
}

void Room141::update2(bool isNow) {
  room_script::closeGoto(*this, 2);
  if (isNow) cameraTo(this, 0);
}

void Room141::update3(bool isNow) {
  room_script::makeReady(room_script::itemOf(*this, 0));
  room_script::makeReady(room_script::itemOf(*this, 1));
  room_script::closeGoto(*this, 3);
  if (isNow) cameraTo(this, 2.5f);
  openHookThenDoor(*this, houGouZi.get(), houMen.get(), 1.5f, 0.15f, isNow);
}

void Room141::step0(bool isNow) { closeWhenBothDone(isNow); }

void Room141::step1(bool isNow) { closeWhenBothDone(isNow); }

// Called from both steps, so the item finished last triggers the closing, whichever it is. An
// item's hasFinish must already be set when its step runs, or the second call would return too.
// closed_ keeps the relative turns from being applied twice when both steps arrive with both items
// finished.
void Room141::closeWhenBothDone(bool isNow) {
  const BaseActionItem* a = room_script::itemOf(*this, 0);
  const BaseActionItem* b = room_script::itemOf(*this, 1);
  if (closed_ || !a || !b || !a->hasFinish || !b->hasFinish) return;
  closed_ = true;
  closeDoorThenHook(*this, houMen.get(), houGouZi.get(), 1.55f, 0.25f, isNow);
}

// ---- the front door ----

void Room1410::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("gouZi", gouZi);
  v.field("qianMen", qianMen);
}

void Room1410::step0(bool isNow) {
  // The relay does not wait for the door: the 2.5 s flight to the back door starts while the front
  // door needs 1 + 0.15 + 3 = 4.15 s.
  room_script::relay(kBackDoor, 0, isNow);
  openHookThenDoor(*this, gouZi.get(), qianMen.get(), 3, 0.15f, isNow);
}

// ---- the drawers ----

void Room1411::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("chouTi", chouTi);
}

void Room1411::step0(bool isNow) {
  room_script::moveAxis(chouTi.get(), 0, kOutX, 1.05f, 0, isNow);
  room_script::relay(kBackDoor, 1, isNow);
}

void Room1412::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("chouTi", chouTi);
  v.field("men", men);
  v.field("gouzi", gouzi);
}

void Room1412::step0(bool isNow) {
  // Live, the drawer ends at 0.5 + 1.05 = 1.55 s, the door at 3.05 s and the hook at 4.55 s. The
  // relay below goes out at once in both branches.
  if (!isNow) {
    room_script::moveAxis(chouTi.get(), 0, 0, 0, 0, false);
    closeDoorThenHook(*this, men.get(), gouzi.get(), 1.15f, 0.35f, false);
  } else {
    eng::Ref<Room1412> self(this);
    room_script::then(room_script::moveAxis(chouTi.get(), 0, 0, 1.05f, 0.5f, true), [self] {
      if (self) closeDoorThenHook(*self, self->men.get(), self->gouzi.get(), 1.15f, 0.35f, true);
    });
  }
  room_script::relay(kBackDoor, 2, isNow);
}

void Room1413::step0(bool isNow) { room_script::relay(kBackDoor, 3, isNow); }
