#pragma once
// A display mode that turns an object freely with a finger (like a close-up, but it starts
// from identity each time it is entered and its yaw is not limited).
#include <string>

#include "game/room/base_room_part.h"

class BaseShowMode : public BaseRoomPart {
  VEL_TYPE(BaseShowMode)

 public:
  float xSpeed = 17, ySpeed = 17;
  float yMinLimit = 0, yMaxLimit = 0, xMinLimit = 0, xMaxLimit = 0;
  float x = 0, y = 0;
  float xVelocity = 1.35f, yVelocity = 0.35f;
  float smoothTime = 0.3f;
  float xSmooth = 0, ySmooth = 0;
  std::string info;
  bool isRot = false, isDrag = false;
  float downx = 0, downy = 0;
  float tempx = 0, tempy = 0;
  float rangey = 35;
  eng::Ref<eng::SceneObject> children;
  bool canDrag = true;

  BaseShowMode() { setProcess(kUpdate); }
  void fields(eng::FieldVisitor& v) override;
  void turnOn() override;
  void turnOff() override;
  void onUp(const eng::Finger& f) override;
  void onDrag(const eng::Finger& f) override;
  void update() override;

  void setNewPos(bool needLimit);
};
