/*
 * Prepares a close-up for turning by FingerTurnPart: ready() takes the start angles and pitch
 * limits, and limitTargets() keeps each drag inside them.
 */
#include "game/room/base_pop_room_part.h"

#include <algorithm>

#include "engine/scene/world.h"

void BasePopRoomPart::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("xSpeed", xSpeed);
  v.field("ySpeed", ySpeed);
  v.field("smoothTime", smoothTime);
  v.field("rangey", rangey);
  v.field("rangex", rangex);
  v.field("children", children);
  v.field("canDrag", canDrag);
}

// The pitch limits are measured with both rotations at identity, then the saved angles are put
// back. That does not disturb the turn, because update() applies only differences.
void BasePopRoomPart::ready() {
  if (!canDrag) return;
  outRot = object()->localEulerAngles();
  if (children) intRot = children->localEulerAngles();
  object()->setLocalRotation(eng::Quat(1, 0, 0, 0));
  if (children) children->setLocalRotation(eng::Quat(1, 0, 0, 0));
  setNewPos(true);
  object()->setLocalEulerAngles(outRot);
  if (children) children->setLocalEulerAngles(intRot);
  x = xSmooth = tempx = children ? eng::wrapAbove(children->localEulerAngles().y, 300) : 0.0f;
}

void BasePopRoomPart::setNewPos(bool needLimit) {
  startPitch(needLimit);
  // A rangex of 30 keeps the yaw target within -30 to 30.
  if (rangex != 0) {
    isXLimit = true;
    xMinLimit = -rangex;
    xMaxLimit = rangex;
  }
}

void BasePopRoomPart::limitTargets() {
  y = std::clamp(y, yMinLimit, yMaxLimit);
  if (isXLimit) x = std::clamp(x, xMinLimit, xMaxLimit);
}
