#include "game/chapters/ch14/room_1406.h"

#include "engine/scene/world.h"
#include "game/chapters/ch14/ch14_helpers.h"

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
  for (auto* o : {leftObj.get(), rightObj.get(), leftPlateObj.get(), rightPlateObj.get()}) ch14::setShown(o, false);
  ch14::endsWith(leftPath.get(), this, &Room1406::leftEnd);
  ch14::endsWith(rightPath.get(), this, &Room1406::rightEnd);
  ch14::endsWith(sndPath0.get(), this, &Room1406::sndPath0End);
  ch14::endsWith(sndPath1.get(), this, &Room1406::sndPath1End);
  ch14::holdItem(*this, 0);
}

void Room1406::placeTablet(eng::Timeline* tl, Tesh_CameraPath* path, void (Room1406::*end)(), bool isNow,
                           const char* what) {
  isPlayNow = isNow;
  if (!isNow) {
    ch14::holdTimelineAt(tl, 0, what);
    (this->*end)();
    return;
  }
  ch14::playTimeline(tl, 0, 0, ch14::kSceneSpeed, what);
  const std::string flight = object()->name() + " Room1406 " + what + " flight";
  ch14::playPath(path, ch14::kSceneSpeed, flight.c_str(), [this, end] { (this->*end)(); });
}

void Room1406::update0(bool isNow) { placeTablet(leftBei.get(), leftPath.get(), &Room1406::leftEnd, isNow, "leftBei"); }

void Room1406::update1(bool isNow) {
  placeTablet(rightBei.get(), rightPath.get(), &Room1406::rightEnd, isNow, "rightBei");
}

void Room1406::leftEnd() {
  ch14::setShown(leftPlateStartObj.get(), false);
  // A tablet counts once, however often its scene is sent.
  if (leftPlaced_) return;
  leftPlaced_ = true;
  checkReady();
}

void Room1406::rightEnd() {
  ch14::setShown(rightPlateStartObj.get(), false);
  if (rightPlaced_) return;
  rightPlaced_ = true;
  checkReady();
}

void Room1406::checkReady() {
  if (++readyNum != 2) return;
  ch14::makeReady(ch14::itemOf(*this, 0));
  ch14::setShown(leftObj.get(), true);
  ch14::setShown(rightObj.get(), true);
  ch14::setShown(leftStartObj.get(), false);
  ch14::setShown(rightStartObj.get(), false);
  for (std::size_t i = 0; i < allPath.size(); ++i) {
    eng::SceneObject* carving = allPath[i].get();
    if (!carving) continue;
    const float delay = float(i) * kTurnStagger;
    ch14::turnBy(carving, kTurn, kTurnSeconds, delay, isPlayNow);
    if (isPlayNow) invoke("playRotSnd", delay);
  }
}

void Room1406::playRotSnd() {
  if (isPlayNow) playSnd(kRotSnd);
}

void Room1406::step0(bool isNow) {
  isPlayNow = isNow;
  ch14::relay("14_0_4", 0, isNow);
  if (!isNow) {
    ch14::holdTimelineAt(sndAn.get(), 0, "sndAn");
    sndPath0End();
    return;
  }
  ch14::playTimeline(sndAn.get(), 0, 0, ch14::kSceneSpeed, "sndAn");
  ch14::playPath(sndPath0.get(), ch14::kSceneSpeed, "Room1406 sndPath0", [this] { sndPath0End(); });
}

void Room1406::sndPath0End() {
  ch14::setShown(leftPlateObj.get(), true);
  ch14::setShown(rightPlateObj.get(), true);
  if (isPlayNow)
    ch14::playPath(sndPath1.get(), ch14::kSceneSpeed, "Room1406 sndPath1", [this] { sndPath1End(); });
  else
    sndPath1End();
}

void Room1406::sndPath1End() { ch14::relay("14_0", 3, isPlayNow); }

void Room1406::pathsFollowedByCameraMove(std::vector<const Tesh_CameraPath*>& out) const {
  if (sndPath0) out.push_back(sndPath0.get());
}

// ---- the tablet parts ----

void TabletPart::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("finishStep", finishStep);
}

void TabletPart::countStep(bool isNow) {
  if (++finishStep == 2) ch14::relay("14_0_6", tabletUpdate(), isNow);
}
