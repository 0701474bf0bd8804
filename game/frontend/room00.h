#pragma once
// The hall of the menu room. Its go-to parts are the five chapter doors in chapter order
// (door 0 is the first chapter's). Doors beyond the highest open one (maxLevel) cannot be
// entered. When the hall is turned on it sends the camera on by itself:
//   1. while the guide still runs (isTStep <= 9), the guide texts are loaded;
//   2. before the guide's door steps (isTStep < 5): to door 0;
//   3. a door opening is waiting (needShowOpenLvl, maxLevel < 5), or the start control asked
//      for the current door (autoGoCurLevel, maxLevel != 5): to door maxLevel;
//   4. otherwise the player looks around the hall.
// Steps 2 and 3 move over autoMoveAnTimes seconds and leave the hall at once; step 3 and 4
// clear autoGoCurLevel. A door whose chapter is not in the game is never moved to.
#include "game/room/base_room_part.h"

class Room00 : public BaseRoomPart {
  VEL_TYPE(Room00)

 public:
  // Door index of the first chapter, where the guide starts.
  static constexpr int kGuideDoor = 0;
  static constexpr int kGuideDoorStepsFrom = 5;
  static constexpr int kGuideLastStep = 9;
  // maxLevel once the last chapter is finished.
  static constexpr int kAllFinished = 5;

  // ---- scene fields ----
  float autoMoveAnTimes = 3;  // seconds

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  void turnOn() override;

  // Door room i, or null.
  BaseRoomPart* door(int i) const;

 private:
  // Door i exists and leads to a chapter of the game.
  bool canMoveTo(int i) const;
  void moveTo(int i);
};
