#pragma once
// A display mode that turns an object freely with a finger (like a close-up, but it starts
// from identity each time it is entered and its yaw is not limited). Its drag moves the
// targets as they come (no limitTargets()): the pitch keeps to rangey about the entry
// pitch; the yaw turns freely.
#include <string>

#include "game/room/finger_turn_part.h"

class BaseShowMode : public FingerTurnPart {
  VEL_TYPE(BaseShowMode)

 public:
  std::string info;
  float downx = 0, downy = 0;

  BaseShowMode() {
    xVelocity = 1.35f;
    smoothTime = 0.3f;
  }
  void fields(eng::FieldVisitor& v) override;
  void turnOn() override;

  void setNewPos(bool needLimit);
};
