#pragma once
// A room part that the player turns with a finger, shared by the close-ups (BasePopRoomPart)
// and the display modes (BaseShowMode): a drag moves the target yaw (x) and pitch (y), and
// each frame the smoothed angles follow them through critically damped smoothing, the part
// pitching about the world left axis and its inner object (children) yawing about its own
// up axis. The turn runs on until both axes have settled with the finger up.
#include "game/room/base_room_part.h"

class FingerTurnPart : public BaseRoomPart {
 public:
  float xSpeed = 17, ySpeed = 17;
  float yMinLimit = 0, yMaxLimit = 0, xMinLimit = 0, xMaxLimit = 0;
  float x = 0, y = 0;
  float xVelocity = 0.35f, yVelocity = 0.35f;
  float smoothTime = 0.1f;
  float xSmooth = 0, ySmooth = 0;
  bool isRot = false, isDrag = false;
  float tempx = 0, tempy = 0;
  float rangey = 35;
  eng::Ref<eng::SceneObject> children;
  bool canDrag = true;

  FingerTurnPart() { setProcess(kUpdate); }
  void turnOn() override;
  void turnOff() override;
  void onUp(const eng::Finger& f) override;
  void onDrag(const eng::Finger& f) override;
  void update() override;

 protected:
  // Keeps the targets a drag has moved within the part's limits (a free turn here).
  virtual void limitTargets() {}
  // The part's pitch now is where the turn starts; with `needLimit` the pitch limits are
  // set to rangey about it.
  void startPitch(bool needLimit);
};
