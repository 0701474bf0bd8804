#include "game/room/base_show_mode.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "game/room/base_pop_room_part.h"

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
  y = ySmooth = tempy = eng::wrapAbove(object()->eulerAngles().x, 300);
  if (needLimit) {
    yMinLimit = y - rangey;
    yMaxLimit = y + rangey;
  }
}

void BaseShowMode::turnOn() {
  if (canDrag) {
    object()->setRotation(eng::Quat(1, 0, 0, 0));
    if (children) children->setRotation(eng::Quat(1, 0, 0, 0));
    setNewPos(true);
  }
  isRot = isDrag = false;
  BaseRoomPart::turnOn();
  setEnabled(canDrag);
}

void BaseShowMode::turnOff() {
  BaseRoomPart::turnOff();
  isRot = isDrag = false;
  setEnabled(false);
}

void BaseShowMode::onUp(const eng::Finger&) { isDrag = false; }

void BaseShowMode::onDrag(const eng::Finger& f) {
  const float dt = world().time().deltaTime;
  x -= f.screenDelta.x * xSpeed * dt;
  y -= f.screenDelta.y * ySpeed * dt;
  // The pitch keeps to rangey about the entry pitch; the yaw turns freely.
  isRot = true;
  isDrag = true;
}

void BaseShowMode::update() {
  if (!isRot) return;
  isRot = smoothTurnStep(object(), children.get(), world().time().deltaTime, smoothTime, x, y, xSmooth, ySmooth,
                         xVelocity, yVelocity, tempx, tempy, isDrag);
}
