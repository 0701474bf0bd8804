#include "game/room/finger_turn_part.h"

#include <cmath>

#include "engine/scene/world.h"

void FingerTurnPart::startPitch(bool needLimit) {
  y = ySmooth = tempy = eng::wrapAbove(object()->eulerAngles().x, 300);
  if (needLimit) {
    yMinLimit = y - rangey;
    yMaxLimit = y + rangey;
  }
}

void FingerTurnPart::turnOn() {
  isRot = isDrag = false;
  BaseRoomPart::turnOn();
  setEnabled(canDrag);
}

void FingerTurnPart::turnOff() {
  BaseRoomPart::turnOff();
  isRot = isDrag = false;
  setEnabled(false);
}

void FingerTurnPart::onUp(const eng::Finger&) { isDrag = false; }

void FingerTurnPart::onDrag(const eng::Finger& f) {
  const float dt = world().time().deltaTime;
  x -= f.screenDelta.x * xSpeed * dt;
  y -= f.screenDelta.y * ySpeed * dt;
  limitTargets();
  isRot = true;
  // Held while the finger drags, so the smoothing runs until both axes settle.
  isDrag = true;
}

void FingerTurnPart::update() {
  if (!isRot) return;
  const float dt = world().time().deltaTime;
  xSmooth = eng::smoothDamp(xSmooth, x, xVelocity, smoothTime, dt);
  ySmooth = eng::smoothDamp(ySmooth, y, yVelocity, smoothTime, dt);
  object()->rotate(eng::Vec3(-1, 0, 0), ySmooth - tempy, eng::Space::World);
  if (children) children->rotate(eng::Vec3(0, 1, 0), xSmooth - tempx, eng::Space::Self);
  tempx = xSmooth;
  tempy = ySmooth;
  // Both axes must settle: stopping on the yaw alone leaves a vertical drag short.
  isRot = isDrag || std::abs(x - xSmooth) >= 0.1f || std::abs(y - ySmooth) >= 0.1f;
}
