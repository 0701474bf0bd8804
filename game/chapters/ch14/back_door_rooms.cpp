#include "game/chapters/ch14/back_door_rooms.h"

#include "engine/util/log.h"
#include "game/chapters/ch14/init_room14.h"
#include "game/interaction/base_action_item.h"
#include "game/room/kest_camer_manager.h"

VEL_REACTIONS(Room141, BaseRoomPart, VEL_REACT(update0) VEL_REACT(update1) VEL_REACT(update2) VEL_REACT(update3))
VEL_INVOKES(Room141, BaseRoomPart, VEL_CALL(openHouMen) VEL_CALL(closeHouGouzi))
VEL_REACTIONS(Room1410, BaseRoomPart, )
VEL_INVOKES(Room1410, BaseRoomPart, VEL_CALL(openDoor))
VEL_REACTIONS(Room1411, BaseRoomPart, )
VEL_REACTIONS(Room1412, BaseRoomPart, )
VEL_INVOKES(Room1412, BaseRoomPart, VEL_CALL(closeMen) VEL_CALL(closeGouzi))
VEL_REACTIONS(Room1413, BaseRoomPart, )

namespace {
const char* kBackDoor = "14_1";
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
}  // namespace

// ---- the back door ----

void Room141::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("houGouZi", houGouZi);
  v.field("houMen", houMen);
}

void Room141::ready() {
  for (std::size_t i : {0u, 1u})
    if (BaseActionItem* a = ch14::itemOf(*this, i)) a->hasReady = false;
  ch14::closeGoto(*this, 1);
  ch14::closeGoto(*this, 2);
}

void Room141::update0(bool isNow) {
  ch14::closeGoto(*this, 0);
  ch14::openGoto(*this, 1);
  if (isNow) cameraTo(this, 2.5f);
}

void Room141::update1(bool isNow) {
  ch14::closeGoto(*this, 1);
  ch14::openGoto(*this, 2);
  if (isNow) cameraTo(ch14::gotoOf(*this, 2), 2);
}

void Room141::update2(bool isNow) {
  ch14::closeGoto(*this, 2);
  if (isNow) cameraTo(this, 0);
}

void Room141::update3(bool isNow) {
  ch14::makeReady(ch14::itemOf(*this, 0));
  ch14::makeReady(ch14::itemOf(*this, 1));
  ch14::closeGoto(*this, 3);
  if (!isNow) {
    ch14::turnBy(houGouZi.get(), kHookUp, 0, 0, false);
    ch14::turnBy(houMen.get(), kDoorOpen, 0, 0, false);
    return;
  }
  cameraTo(this, 2.5f);
  playSnd("varn_metal_rot_seg");
  eng::Ref<Room141> self(this);
  ch14::then(ch14::turnBy(houGouZi.get(), kHookUp, 1, 0, true), [self] {
    if (self) self->openHouMen();
  });
}

void Room141::openHouMen() {
  playSnd("varn_hit_limit_0");
  ch14::turnBy(houMen.get(), kDoorOpen, 1.5f, 0.15f, true);
}

void Room141::step0(bool isNow) { closeWhenBothDone(isNow); }

void Room141::step1(bool isNow) { closeWhenBothDone(isNow); }

void Room141::closeWhenBothDone(bool isNow) {
  const BaseActionItem* a = ch14::itemOf(*this, 0);
  const BaseActionItem* b = ch14::itemOf(*this, 1);
  if (closed_ || !a || !b || !a->hasFinish || !b->hasFinish) return;
  closed_ = true;
  if (!isNow) {
    ch14::turnBy(houMen.get(), -kDoorOpen, 0, 0, false);
    ch14::turnBy(houGouZi.get(), -kHookUp, 0, 0, false);
    return;
  }
  eng::Ref<Room141> self(this);
  ch14::then(ch14::turnBy(houMen.get(), -kDoorOpen, 1.55f, 0.25f, true), [self] {
    if (self) self->closeHouGouzi();
  });
}

void Room141::closeHouGouzi() { ch14::turnBy(houGouZi.get(), -kHookUp, 1.15f, 0.35f, true); }

// ---- the front door ----

void Room1410::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("gouZi", gouZi);
  v.field("qianMen", qianMen);
}

void Room1410::step0(bool isNow) {
  ch14::relay(kBackDoor, 0, isNow);
  if (!isNow) {
    ch14::turnBy(gouZi.get(), kHookUp, 0, 0, false);
    ch14::turnBy(qianMen.get(), kDoorOpen, 0, 0, false);
    return;
  }
  playSnd("varn_metal_rot_seg");
  eng::Ref<Room1410> self(this);
  ch14::then(ch14::turnBy(gouZi.get(), kHookUp, 1, 0, true), [self] {
    if (self) self->openDoor();
  });
}

void Room1410::openDoor() {
  playSnd("varn_hit_limit_0");
  ch14::turnBy(qianMen.get(), kDoorOpen, 3, 0.15f, true);
}

// ---- the drawers ----

void Room1411::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("chouTi", chouTi);
}

void Room1411::step0(bool isNow) {
  ch14::moveAxis(chouTi.get(), 0, kOutX, 1.05f, 0, isNow);
  ch14::relay(kBackDoor, 1, isNow);
}

void Room1412::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("chouTi", chouTi);
  v.field("men", men);
  v.field("gouzi", gouzi);
}

void Room1412::step0(bool isNow) {
  if (!isNow) {
    ch14::moveAxis(chouTi.get(), 0, 0, 0, 0, false);
    ch14::turnBy(men.get(), eng::Vec3(0, 0, 95), 0, 0, false);
    ch14::turnBy(gouzi.get(), eng::Vec3(90, 0, 0), 0, 0, false);
  } else {
    eng::Ref<Room1412> self(this);
    ch14::then(ch14::moveAxis(chouTi.get(), 0, 0, 1.05f, 0.5f, true), [self] {
      if (self) self->closeMen();
    });
  }
  ch14::relay(kBackDoor, 2, isNow);
}

void Room1412::closeMen() {
  eng::Ref<Room1412> self(this);
  ch14::then(ch14::turnBy(men.get(), eng::Vec3(0, 0, 95), 1.15f, 0.35f, true), [self] {
    if (self) self->closeGouzi();
  });
}

void Room1412::closeGouzi() { ch14::turnBy(gouzi.get(), eng::Vec3(90, 0, 0), 1.15f, 0.35f, true); }

void Room1413::step0(bool isNow) { ch14::relay(kBackDoor, 3, isNow); }
