#pragma once
// The door room of the first chapter, where the guide starts. Its door is a panel that slides
// open along its local z. After the guide's first steps (isTStep > 4) the door stands open
// and its entry is ready, unless a door opening is waiting elsewhere: then the camera goes
// back to the hall after half a second, and the hall moves on to that door. During the guide
// the panel slides open with its sound, the first guide caption shows, the entry becomes
// ready after a second and the player cannot go back.
//
// A door whose chapter is not in the game stays shut: panel closed, entry not ready, not
// enterable from the hall.
#include "game/room/base_room_part.h"

class GotoLevelItem;

class Room000 : public BaseRoomPart {
  VEL_TYPE(Room000)
  VEL_INVOKABLE(Room000)

 public:
  static constexpr float kOpenZ = -0.11f;
  static constexpr float kSlideTime = 1.25f;
  static constexpr float kEntryReadyAfter = 1;
  static constexpr float kBackDelay = 0.5f;
  static constexpr float kBackMoveTime = 4;
  static constexpr int kGuideDoorStepsDone = 4;  // isTStep above this: past the guide's door steps

  // ---- scene fields ----
  eng::Ref<eng::SceneObject> door;  // the sliding panel

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  void turnOn() override;

  // The entry item becomes ready.
  void setCanIn();
  // The camera goes back to the hall.
  void playGotoAn();

  GotoLevelItem* entry() const;
  bool shut() const { return shut_; }

 private:
  bool shut_ = false;
};
