/*
 * Waits for two tablets, then opens a last step that shows two plates. update0 and update1 each
 * play one tablet's scene and meet in checkReady, which acts on the second arrival; step0 then
 * runs the plate scene through two flights in a row. These entry points store their isNow in
 * isPlayNow, because the end handlers and the delayed sounds take no argument and must still know
 * whether the scene is live.
 */
#include "game/chapters/ch14/room_1406.h"

#include "engine/scene/world.h"
#include "game/room/room_script.h"

VEL_REACTIONS(Room1406, BaseRoomPart, VEL_REACT(update0) VEL_REACT(update1))
VEL_INVOKES(Room1406, BaseRoomPart, VEL_CALL(playRotSnd))
VEL_REACTIONS(Room14060, BaseRoomPart, )
VEL_REACTIONS(Room14061, BaseRoomPart, )

void Room1406::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("leftBei", leftBei);
  v.field("rightBei", rightBei);
  v.field("sndAn", sndAn);
  v.field("leftPath", leftPath);
  v.field("rightPath", rightPath);
  v.field("sndPath0", sndPath0);
  v.field("sndPath1", sndPath1);
  v.field("leftObj", leftObj);
  v.field("rightObj", rightObj);
  v.field("leftPlateObj", leftPlateObj);
  v.field("rightPlateObj", rightPlateObj);
  v.field("leftStartObj", leftStartObj);
  v.field("rightStartObj", rightStartObj);
  v.field("leftPlateStartObj", leftPlateStartObj);
  v.field("rightPlateStartObj", rightPlateStartObj);
  v.field("allPath", allPath);
  v.field("readyNum", readyNum);
  v.field("isPlayNow", isPlayNow);
}

void Room1406::ready() {
  for (auto* o : {leftObj.get(), rightObj.get(), leftPlateObj.get(), rightPlateObj.get()})
    room_script::setShown(o, false);
  // The end handlers are bound to the paths here and also handed to playScene, so one scene may
  // report its end in more than one way; leftEnd and rightEnd must bear a repeated call.
  room_script::endsWith(leftPath.get(), this, &Room1406::leftEnd);
  room_script::endsWith(rightPath.get(), this, &Room1406::rightEnd);
  room_script::endsWith(sndPath0.get(), this, &Room1406::sndPath0End);
  room_script::endsWith(sndPath1.get(), this, &Room1406::sndPath1End);
  room_script::holdItem(*this, 0);
}

void Room1406::update0(bool isNow) {
  isPlayNow = isNow;
  room_script::playScene({leftPath.get(), leftBei.get()}, isNow, object()->name() + " Room1406 leftBei",
                         [this] { leftEnd(); });
}

void Room1406::update1(bool isNow) {
  isPlayNow = isNow;
  room_script::playScene({rightPath.get(), rightBei.get()}, isNow, object()->name() + " Room1406 rightBei",
                         [this] { rightEnd(); });
}

void Room1406::leftEnd() {
  room_script::setShown(leftPlateStartObj.get(), false);
  // A tablet counts once, however often its scene is sent.
  if (leftPlaced_) return;
  leftPlaced_ = true;
  checkReady();
}

void Room1406::rightEnd() {
  room_script::setShown(rightPlateStartObj.get(), false);
  if (rightPlaced_) return;
  rightPlaced_ = true;
  checkReady();
}

void Room1406::checkReady() {
  if (++readyNum != 2) return;
  room_script::makeReady(room_script::itemOf(*this, 0));
  room_script::setShown(leftObj.get(), true);
  room_script::setShown(rightObj.get(), true);
  room_script::setShown(leftStartObj.get(), false);
  room_script::setShown(rightStartObj.get(), false);
  for (std::size_t i = 0; i < allPath.size(); ++i) {
    eng::SceneObject* carving = allPath[i].get();
    if (!carving) continue;
    // The delay comes from the slot, not from the carvings found: slot 3 starts at 3 x 0.2 = 0.6
    // s, and an empty slot leaves a gap in the row.
    const float delay = float(i) * kTurnStagger;
    room_script::turnBy(carving, kTurn, kTurnSeconds, delay, isPlayNow);
    if (isPlayNow) invoke("playRotSnd", delay);
  }
}

void Room1406::playRotSnd() {
  // Tested again when the delayed call fires, since a restore in the meantime clears isPlayNow and
  // the remaining sounds must stay silent.
  if (isPlayNow) playSnd(kRotSnd);
}

void Room1406::step0(bool isNow) {
  isPlayNow = isNow;
  room_script::relay("14_0_4", 0, isNow);
  room_script::playScene({sndPath0.get(), sndAn.get()}, isNow, object()->name() + " Room1406 sndAn",
                         [this] { sndPath0End(); });
}

void Room1406::sndPath0End() {
  room_script::setShown(leftPlateObj.get(), true);
  room_script::setShown(rightPlateObj.get(), true);
  // A restore has no flight to wait for, so the end handler runs at once and the courtyard still
  // gets its message.
  if (isPlayNow)
    room_script::playPath(sndPath1.get(), room_script::kSceneSpeed, "Room1406 sndPath1", [this] { sndPath1End(); });
  else
    sndPath1End();
}

void Room1406::sndPath1End() { room_script::relay("14_0", 3, isPlayNow); }

void Room1406::pathsFollowedByCameraMove(std::vector<const Tesh_CameraPath*>& out) const {
  if (sndPath0) out.push_back(sndPath0.get());
}

// ---- the tablet parts ----

void TabletPart::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("finishStep", finishStep);
}

void TabletPart::countStep(bool isNow) {
  // The two steps may finish in either order, and the isNow of the second decides whether the
  // tablet's scene plays live. A third call makes finishStep 3 and sends nothing.
  if (++finishStep == 2) room_script::relay("14_0_6", tabletUpdate(), isNow);
}
