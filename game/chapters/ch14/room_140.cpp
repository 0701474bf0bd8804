#include "game/chapters/ch14/room_140.h"

#include "engine/input/finger_input.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "game/chapters/ch14/ch14_helpers.h"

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
  for (std::size_t i : {1, 2, 6, 7}) ch14::closeGoto(*this, i);
}

void Room140::update0(bool isNow) {
  ch14::openGoto(*this, 0);
  ch14::openGoto(*this, 1);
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
  ch14::closeGoto(*this, 1);
  ch14::openGoto(*this, 2);
  ch14::relay("14_0_2", 0, isNow);
}

void Room140::update2(bool isNow) {
  if (longPanAn) longPanAn->setEnabled(true);
  eng::TweenManager& tw = world().tweens();
  if (longKakou) tw.killAll(longKakou.get());
  if (isNow) {
    world().input().setOff();
    ch14::moveAxis(longKakou.get(), 2, kLatchOpenZ, kLatchSeconds, 0, true);
    ch14::playTimeline(longPan.get(), 0, 0, 1, "Room140 longPan");
    ch14::playPath(longPanPath.get(), 1, "Room140 longPanPath");
  } else {
    ch14::playCurrentStateAtEnd(longPanAn.get());
    ch14::moveAxis(longKakou.get(), 2, kLatchOpenZ, 0, 0, false);
  }
  ch14::closeGoto(*this, 3);
  ch14::openGoto(*this, 6);
}

void Room140::update3(bool) {
  if (longPanAn) longPanAn->setEnabled(false);
  ch14::closeGoto(*this, 6);
  ch14::openGoto(*this, 7);
}

void Room140::update4(bool) {
  if (zhongPanAn) zhongPanAn->setEnabled(false);
  if (longPanAn) longPanAn->setEnabled(false);
  ch14::closeGoto(*this, 2);
  ch14::setShown(chengLouAll.get(), false);
  if (eng::SceneObject* dial = zhongPanAll.get()) {
    world().tweens().killAll(dial);
    dial->setLocalEulerAngles(angZhongPan);
    dial->setLocalPosition(posZhongPan);
  }
}
