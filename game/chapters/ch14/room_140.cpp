#include "game/chapters/ch14/room_140.h"

#include "engine/input/finger_input.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "game/chapters/ch14/tower_relays.h"

VEL_REACTIONS(Room140, BaseRoomPart,
              VEL_REACT(update0) VEL_REACT(update1) VEL_REACT(update2) VEL_REACT(update3) VEL_REACT(update4))

void Room140::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("zhongPan", zhongPan);
  v.field("longPan", longPan);
  v.field("zhongPanAn", zhongPanAn);
  v.field("longPanAn", longPanAn);
  v.field("zhongPanPath", zhongPanPath);
  v.field("longPanPath", longPanPath);
  v.field("leftGaiBan", leftGaiBan);
  v.field("rightGaiBan", rightGaiBan);
  v.field("longKakou", longKakou);
  v.field("chengLouAll", chengLouAll);
  v.field("zhongPanAll", zhongPanAll);
  v.field("angZhongPan", angZhongPan);
  v.field("posZhongPan", posZhongPan);
}

void Room140::ready() {
  if (zhongPanAll) {
    angZhongPan = zhongPanAll->localEulerAngles();
    posZhongPan = zhongPanAll->localPosition();
  }
  if (zhongPanAn) zhongPanAn->setEnabled(false);
  if (longPanAn) longPanAn->setEnabled(false);
  for (std::size_t i : {1, 2, 6, 7}) ch14::setGoto(this, i, false);
}

void Room140::update0(bool isNow) {
  ch14::setGoto(this, 0, true);
  ch14::setGoto(this, 1, true);
  if (zhongPanAn) zhongPanAn->setEnabled(true);
  if (!isNow) {
    ch14::playCurrentStateAtEnd(zhongPanAn.get());
    return;
  }
  ch14::playPath(zhongPanPath.get(), 1, "Room140 zhongPanPath");
  world().input().setOff();
  ch14::playTimeline(zhongPan.get(), 0, 0, 1, "Room140 zhongPan");
}

void Room140::update1(bool isNow) {
  ch14::setGoto(this, 1, false);
  ch14::setGoto(this, 2, true);
  ch14::sendUpdate("14_0_2", 0, isNow);
}

void Room140::update2(bool isNow) {
  if (longPanAn) longPanAn->setEnabled(true);
  eng::TweenManager& tw = world().tweens();
  if (longKakou) tw.killAll(longKakou.get());
  if (isNow) {
    world().input().setOff();
    if (longKakou) tw.localMoveAxis(longKakou.get(), 2, kLatchOpenZ, kLatchSeconds);
    ch14::playTimeline(longPan.get(), 0, 0, 1, "Room140 longPan");
    ch14::playPath(longPanPath.get(), 1, "Room140 longPanPath");
  } else {
    ch14::playCurrentStateAtEnd(longPanAn.get());
    if (longKakou) {
      eng::Vec3 p = longKakou->localPosition();
      p.z = kLatchOpenZ;
      longKakou->setLocalPosition(p);
    }
  }
  ch14::setGoto(this, 3, false);
  ch14::setGoto(this, 6, true);
}

void Room140::update3(bool) {
  if (longPanAn) longPanAn->setEnabled(false);
  ch14::setGoto(this, 6, false);
  ch14::setGoto(this, 7, true);
}

void Room140::update4(bool) {
  if (zhongPanAn) zhongPanAn->setEnabled(false);
  if (longPanAn) longPanAn->setEnabled(false);
  ch14::setGoto(this, 2, false);
  ch14::setShown(chengLouAll.get(), false);
  if (eng::SceneObject* dial = zhongPanAll.get()) {
    world().tweens().killAll(dial);
    dial->setLocalEulerAngles(angZhongPan);
    dial->setLocalPosition(posZhongPan);
  }
}
