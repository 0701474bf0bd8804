/*
 * Links the side hall's items to the movements they cause. A step takes one of two routes by
 * isNow: live, it starts a tween or scene and lets the completion ready the next item; restored,
 * it sets the end state and readies the item in the same call. The two stone doors share that
 * sequence in SliderDoorRoom and supply only their movement and the index of the item they
 * uncover. Parts that open the way onward report to the hall through relayWithScene.
 */
#include "game/chapters/ch15/side_hall_rooms.h"

#include "game/chapters/ch15/scene_relay.h"
#include "game/room/room_script.h"

VEL_REACTIONS(Room1510, BaseRoomPart, )
VEL_REACTIONS(Room1511, BaseRoomPart, )
VEL_REACTIONS(SliderDoorRoom, BaseRoomPart, )
VEL_REACTIONS(Room1512, SliderDoorRoom, )
VEL_INVOKES(Room1512, SliderDoorRoom, VEL_CALL(startMove))
VEL_REACTIONS(Room1513, SliderDoorRoom, )
VEL_REACTIONS(Room1514, BaseRoomPart, )
VEL_REACTIONS(Room1515, BaseRoomPart, )
VEL_REACTIONS(Room1516, BaseRoomPart, )

namespace {
const char* kSideHall = "15_1";
}  // namespace

// ---- the ruyi wheel ----

void Room1510::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("xuanZhuan", xuanZhuan);
  v.field("xuanZhuanPath", xuanZhuanPath);
  v.field("ruyiZhuan", ruyiZhuan);
}

void Room1510::step0(bool isNow) {
  ch15::relayWithScene(kSideHall, 0, {xuanZhuanPath.get(), xuanZhuan.get(), kSceneSpeed}, isNow,
                       object()->name() + " Room1510 xuanZhuan");
  // Live only, since the turn is decoration and no later step waits for it: -720 degrees over 30 s
  // is two full turns at 24 degrees a second.
  if (isNow) room_script::turnBy(ruyiZhuan.get(), eng::Vec3(0, 0, kSpin), kSpinSeconds, 0, true);
}

// ---- the cabinet ----

void Room1511::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("openDoor", openDoor);
  v.field("bashouHitSnd", bashouHitSnd);
}

void Room1511::ready() { room_script::holdItem(*this, 1); }

void Room1511::step0(bool isNow) {
  const eng::TweenHandle open =
      room_script::turnBy(openDoor.get(), eng::Vec3(kOpen, 0, 0), kOpenSeconds, 0, isNow, eng::Ease::InQuad);
  // Restored, the flap is already at its end, so item 1 is readied here and Bounce, with its
  // knocks, is skipped.
  if (!isNow) {
    room_script::makeReady(room_script::itemOf(*this, 1));
    return;
  }
  // The callback holds a Ref and tests it, because the room may be gone by the time the tween
  // ends.
  eng::Ref<Room1511> self(this);
  room_script::then(open, [self] {
    if (self) self->Bounce();
  });
}

// Readying the item comes before the check for a missing flap, so the item does not depend on the
// bounce. The two yoyo loops go 7 degrees out and 7 back, which leaves the flap at its open angle
// after 0.48 s, when the second knock sounds.
void Room1511::Bounce() {
  // What the flap covered can be taken once it is down.
  room_script::makeReady(room_script::itemOf(*this, 1));
  playSnd(bashouHitSnd);
  eng::SceneObject* flap = openDoor.get();
  if (!flap) return;
  eng::TweenHandle bounce = room_script::turnBy(flap, eng::Vec3(kBounce, 0, 0), kBounceSeconds, 0, true, eng::Ease::OutCirc)
                                .loops(2, eng::LoopType::Yoyo);
  eng::Ref<Room1511> self(this);
  room_script::then(bounce, [self] {
    if (self) self->playSnd(self->bashouHitSnd);
  });
}

// ---- the stone doors ----

void SliderDoorRoom::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("sliderDoor", sliderDoor);
}

void SliderDoorRoom::moveEnd() {
  playSnd(kStopSnd);
  room_script::makeReady(room_script::itemOf(*this, uncovered()));
}

// Restored, the delay is ignored and the item is readied directly, because moveEnd would also play
// the stop sound. Live, the slide sound starts at once, before the delay has passed.
void SliderDoorRoom::openDoor(float delay, bool isNow) {
  if (!isNow) {
    moveDoor(0, false);
    room_script::makeReady(room_script::itemOf(*this, uncovered()));
    return;
  }
  playSnd(kSlideSnd);
  eng::Ref<SliderDoorRoom> self(this);
  room_script::then(moveDoor(delay, true), [self] {
    if (self) self->moveEnd();
  });
}

void Room1512::ready() { room_script::holdItem(*this, 1); }

void Room1512::step0(bool isNow) {
  if (!isNow) {
    openDoor(0, false);
    return;
  }
  // Dropping a pending start first means that a repeated step leaves one slide waiting, not two.
  cancelInvoke("startMove");
  invoke("startMove", kStartDelay);
}

// Counted from the step, the sound comes at 0.35 s, the door moves at 0.5 s and it stops at 1.9 s.
void Room1512::startMove() { openDoor(kMoveDelay, true); }

eng::TweenHandle Room1512::moveDoor(float delay, bool isNow) {
  // Axis 2 is z, and kOpenZ is a position to reach, not a distance to add.
  return room_script::moveAxis(sliderDoor.get(), 2, kOpenZ, kMoveSeconds, delay, isNow);
}

void Room1513::ready() {
  room_script::holdItem(*this, 1);
  room_script::holdItem(*this, 2);
}

void Room1513::step0(bool) { room_script::makeReady(room_script::itemOf(*this, 1)); }

void Room1513::step1(bool isNow) { openDoor(kMoveDelay, isNow); }

eng::TweenHandle Room1513::moveDoor(float delay, bool isNow) {
  // The roll is relative to the door's present angle, unlike the absolute target in Room1512, so
  // running it twice would turn the door twice as far.
  return room_script::turnBy(sliderDoor.get(), eng::Vec3(0, 0, kRoll), kMoveSeconds, delay, isNow);
}

// ---- the lotus basin ----

void Room1514::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("huaBan", huaBan);
  v.field("huaBanPath", huaBanPath);
}

void Room1514::ready() { room_script::holdItem(*this, 1); }

void Room1514::step0(bool) { room_script::makeReady(room_script::itemOf(*this, 1)); }

void Room1514::step1(bool isNow) {
  // The relay goes out before the scene starts, so the hall's go-tos change without waiting for
  // the flight to end.
  ch15::relayWithScene(kSideHall, 1, {huaBanPath.get(), huaBan.get(), kSceneSpeed}, isNow,
                       object()->name() + " Room1514 huaBan");
}

void Room1515::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("huaBanWan", huaBanWan);
  v.field("huaBanWanPath", huaBanWanPath);
}

void Room1515::step0(bool isNow) {
  ch15::relayWithScene(kSideHall, 2, {huaBanWanPath.get(), huaBanWan.get(), kSceneSpeed}, isNow,
                       object()->name() + " Room1515 huaBanWan");
}
