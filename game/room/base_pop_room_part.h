#pragma once
// A close-up of a held tool that the player turns with a finger: the part pitches about
// the world left axis, its inner object (children) yaws about its own up axis, both
// following the finger through critically damped smoothing. The pitch keeps to rangey
// about the entry pitch, the yaw to ±rangex when rangex is set.
#include "game/room/finger_turn_part.h"

class BasePopRoomPart : public FingerTurnPart {
  VEL_TYPE(BasePopRoomPart)

 public:
  bool isXLimit = false;
  float rangex = 0;
  eng::Vec3 outRot{0.0f}, intRot{0.0f};

  void fields(eng::FieldVisitor& v) override;
  void ready() override;

  void setNewPos(bool needLimit);

 protected:
  void limitTargets() override;
};
