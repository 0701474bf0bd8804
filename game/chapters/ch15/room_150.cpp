/*
 * Changes what stands in the main hall as its three puzzle steps are solved, by showing or hiding
 * scene objects and opening or closing go-to parts 0 and 1.
 */
#include "game/chapters/ch15/room_150.h"

#include "game/room/room_script.h"

VEL_REACTIONS(Room150, BaseRoomPart, VEL_REACT(update0) VEL_REACT(update1) VEL_REACT(update2))
VEL_INVOKES(Room150, BaseRoomPart, VEL_CALL(boxShow))

void Room150::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("foxiang", foxiang);
  v.field("leizhenzi", leizhenzi);
  v.field("box", box);
}

void Room150::ready() {
  room_script::setShown(leizhenzi.get(), false);
  room_script::setShown(box.get(), false);
  room_script::closeGoto(*this, 1);
}

// The flag is ignored, so a restored step leaves the same parts open as a live one.
void Room150::update0(bool) {
  room_script::closeGoto(*this, 0);
  room_script::openGoto(*this, 1);
}

void Room150::update1(bool) {
  room_script::setShown(foxiang.get(), false);
  room_script::setShown(leizhenzi.get(), true);
  room_script::openGoto(*this, 0);
  room_script::closeGoto(*this, 1);
}

void Room150::update2(bool isNow) {
  if (isNow) {
    // A call still waiting is dropped first, so a repeated relay restarts the wait.
    cancelInvoke("boxShow");
    invoke("boxShow", kBoxDelay);
  } else {
    boxShow();
  }
}

void Room150::boxShow() {
  room_script::setShown(box.get(), true);
  room_script::setShown(leizhenzi.get(), false);
}
