/*
 * Opens and closes the courtyard's go-to parts as its steps are reported, and moves the dials and
 * the latch along with them. ready sets the starting state and stores the great dial's pose, which
 * update4 puts back at the end. Steps 0 and 2 either play live with input switched off or jump to
 * their end pose; steps 3 and 4 do the same work in both cases.
 */
#include "game/chapters/ch14/room_140.h"

#include "engine/input/finger_input.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "game/room/room_script.h"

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
  // Loaded values for these two last only when zhongPanAll is unset, since ready otherwise
  // overwrites them from the scene.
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
  // Parts 0, 3, 4 and 5 are left as the scene has them, which is why update2 has to close part 3
  // itself.
  for (std::size_t i : {1, 2, 6, 7}) room_script::closeGoto(*this, i);
}

void Room140::update0(bool isNow) {
  room_script::openGoto(*this, 0);
  room_script::openGoto(*this, 1);
  if (zhongPanAn) zhongPanAn->setEnabled(true);
  if (!isNow) {
    room_script::playCurrentStateAtEnd(zhongPanAn.get());
    return;
  }
  room_script::playPath(zhongPanPath.get(), 1, "Room140 zhongPanPath");
  world().input().setOff();
  room_script::playTimeline(zhongPan.get(), 0, 0, 1, "Room140 zhongPan");
}

void Room140::update1(bool isNow) {
  room_script::closeGoto(*this, 1);
  room_script::openGoto(*this, 2);
  // Passes isNow on, so the tower rises live or is restored just as this step was.
  room_script::relay("14_0_2", 0, isNow);
}

void Room140::update2(bool isNow) {
  if (longPanAn) longPanAn->setEnabled(true);
  eng::TweenManager& tw = world().tweens();
  // Stops an earlier slide in both cases, so that it cannot pull the latch away from the z set
  // below.
  if (longKakou) tw.killAll(longKakou.get());
  if (isNow) {
    world().input().setOff();
    room_script::moveAxis(longKakou.get(), 2, kLatchOpenZ, kLatchSeconds, 0, true);
    room_script::playTimeline(longPan.get(), 0, 0, 1, "Room140 longPan");
    room_script::playPath(longPanPath.get(), 1, "Room140 longPanPath");
  } else {
    room_script::playCurrentStateAtEnd(longPanAn.get());
    room_script::moveAxis(longKakou.get(), 2, kLatchOpenZ, 0, 0, false);
  }
  room_script::closeGoto(*this, 3);
  room_script::openGoto(*this, 6);
}

void Room140::update3(bool) {
  if (longPanAn) longPanAn->setEnabled(false);
  room_script::closeGoto(*this, 6);
  room_script::openGoto(*this, 7);
}

void Room140::update4(bool) {
  // The animators go off before the pose is written back, as one still running could move the dial
  // again.
  if (zhongPanAn) zhongPanAn->setEnabled(false);
  if (longPanAn) longPanAn->setEnabled(false);
  room_script::closeGoto(*this, 2);
  room_script::setShown(chengLouAll.get(), false);
  if (eng::SceneObject* dial = zhongPanAll.get()) {
    world().tweens().killAll(dial);
    dial->setLocalEulerAngles(angZhongPan);
    dial->setLocalPosition(posZhongPan);
  }
}
