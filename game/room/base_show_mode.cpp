/*
 * Starts a display mode from the same pose at each entry when it can be dragged; the turning
 * itself is done by FingerTurnPart.
 */
#include "game/room/base_show_mode.h"

void BaseShowMode::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("xSpeed", xSpeed);
  v.field("ySpeed", ySpeed);
  v.field("smoothTime", smoothTime);
  v.field("info", info);
  v.field("rangey", rangey);
  v.field("children", children);
  v.field("canDrag", canDrag);
}

void BaseShowMode::setNewPos(bool needLimit) {
  x = xSmooth = tempx = object()->eulerAngles().y;
  startPitch(needLimit);
}

void BaseShowMode::turnOn() {
  if (canDrag) {
    object()->setRotation(eng::Quat(1, 0, 0, 0));
    if (children) children->setRotation(eng::Quat(1, 0, 0, 0));
    // Must follow the resets above, because it reads the start angles from the object.
    setNewPos(true);
  }
  FingerTurnPart::turnOn();
}
