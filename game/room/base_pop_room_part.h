#pragma once
// A close-up of a held tool that the player turns with a finger: the part pitches about
// the world left axis, its inner object (children) yaws about its own up axis, both
// following the finger through critically damped smoothing.
#include "game/room/base_room_part.h"

// One frame of the finger turn shared by the close-up parts: the smoothed yaw and pitch
// follow their targets; the part pitches about the world left axis, `children` yaws about
// its own up axis. Returns false once both axes have settled and the finger is up.
bool smoothTurnStep(eng::SceneObject* part, eng::SceneObject* children, float dt, float smoothTime, float x,
                    float y, float& xSmooth, float& ySmooth, float& xVelocity, float& yVelocity, float& tempx,
                    float& tempy, bool isDrag);

class BasePopRoomPart : public BaseRoomPart {
  VEL_TYPE(BasePopRoomPart)

 public:
  float xSpeed = 17, ySpeed = 17;
  float yMinLimit = 0, yMaxLimit = 0, xMinLimit = 0, xMaxLimit = 0;
  bool isXLimit = false;
  float x = 0, y = 0;
  float xVelocity = 0.35f, yVelocity = 0.35f;
  float smoothTime = 0.1f;
  float xSmooth = 0, ySmooth = 0;
  bool isRot = false, isDrag = false;
  float tempx = 0, tempy = 0;
  float rangey = 35, rangex = 0;
  eng::Ref<eng::SceneObject> children;
  bool canDrag = true;
  eng::Vec3 outRot{0.0f}, intRot{0.0f};

  BasePopRoomPart() { setProcess(kUpdate); }
  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  void turnOn() override;
  void turnOff() override;
  void onUp(const eng::Finger& f) override;
  void onDrag(const eng::Finger& f) override;
  void update() override;

  void setNewPos(bool needLimit);
};
