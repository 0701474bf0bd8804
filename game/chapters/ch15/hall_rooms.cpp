/*
 * Forwards the solved steps of two parts to the hall 15_0, each with the camera path and timeline
 * that relayWithScene is given to play for it.
 */
#include "game/chapters/ch15/hall_rooms.h"

#include "game/chapters/ch15/scene_relay.h"

VEL_REACTIONS(Room1500, BaseRoomPart, )
VEL_REACTIONS(Room1501, BaseRoomPart, )

namespace {
const char* kHall = "15_0";
}  // namespace

// ---- the statue's place ----

void Room1500::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("foxiangTui", foxiangTui);
  v.field("leizhenziTui", leizhenziTui);
  v.field("foxiangTuiPath", foxiangTuiPath);
  v.field("leizhenziPath", leizhenziPath);
}

void Room1500::step0(bool isNow) {
  ch15::relayWithScene(kHall, 0, {foxiangTuiPath.get(), foxiangTui.get(), kSceneSpeed}, isNow,
                       object()->name() + " Room1500 foxiangTui");
}

// Sends 2 rather than 1, because the hall's updates are numbered across both parts and
// Room1501::step0 uses 1.
void Room1500::step1(bool isNow) {
  ch15::relayWithScene(kHall, 2, {leizhenziPath.get(), leizhenziTui.get(), kSceneSpeed}, isNow,
                       object()->name() + " Room1500 leizhenziTui");
}

// ---- the chess board ----

void Room1501::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("qipanTui", qipanTui);
  v.field("qipanTuiPath", qipanTuiPath);
}

// kSceneSpeed is Room1501's own 1.75 here; Room1500 declares a constant of the same name with the
// value 1.
void Room1501::step0(bool isNow) {
  ch15::relayWithScene(kHall, 1, {qipanTuiPath.get(), qipanTui.get(), kSceneSpeed}, isNow,
                       object()->name() + " Room1501 qipanTui");
}
