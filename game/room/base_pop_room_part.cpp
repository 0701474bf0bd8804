#include "game/room/base_pop_room_part.h"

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
  y = ySmooth = tempy = eng::wrapAbove(object()->eulerAngles().x, 300);
  if (needLimit) {
    yMinLimit = y - rangey;
    yMaxLimit = y + rangey;
  }
  if (rangex != 0) {
    isXLimit = true;
    xMinLimit = -rangex;
    xMaxLimit = rangex;
  }
}

void BasePopRoomPart::turnOn() {
  isRot = isDrag = false;
  BaseRoomPart::turnOn();
  setEnabled(canDrag);
}

void BasePopRoomPart::turnOff() {
  BaseRoomPart::turnOff();
  isRot = isDrag = false;
  setEnabled(false);
}

void BasePopRoomPart::onUp(const eng::Finger&) { isDrag = false; }

void BasePopRoomPart::onDrag(const eng::Finger& f) {
  const float dt = world().time().deltaTime;
  x -= f.screenDelta.x * xSpeed * dt;
  y -= f.screenDelta.y * ySpeed * dt;
  y = std::clamp(y, yMinLimit, yMaxLimit);
  if (isXLimit) x = std::clamp(x, xMinLimit, xMaxLimit);
  isRot = true;
  // Held while the finger drags, so the smoothing runs until both axes settle.
  isDrag = true;
}

bool smoothTurnStep(eng::SceneObject* part, eng::SceneObject* children, float dt, float smoothTime, float x,
                    float y, float& xSmooth, float& ySmooth, float& xVelocity, float& yVelocity, float& tempx,
                    float& tempy, bool isDrag) {
  xSmooth = eng::smoothDamp(xSmooth, x, xVelocity, smoothTime, dt);
  ySmooth = eng::smoothDamp(ySmooth, y, yVelocity, smoothTime, dt);
  part->rotate(eng::Vec3(-1, 0, 0), ySmooth - tempy, eng::Space::World);
  if (children) children->rotate(eng::Vec3(0, 1, 0), xSmooth - tempx, eng::Space::Self);
  tempx = xSmooth;
  tempy = ySmooth;
  // Both axes must settle: stopping on the yaw alone leaves a vertical drag short.
  return isDrag || std::abs(x - xSmooth) >= 0.1f || std::abs(y - ySmooth) >= 0.1f;
}

void BasePopRoomPart::update() {
  if (!isRot) return;
  isRot = smoothTurnStep(object(), children.get(), world().time().deltaTime, smoothTime, x, y, xSmooth, ySmooth,
                         xVelocity, yVelocity, tempx, tempy, isDrag);
}
