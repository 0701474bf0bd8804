#pragma once
// The door rooms of the chapters after the first (door index curLvlIndex 1 .. 4), with two
// wings. A door below the highest open one (maxLevel), or at it once its opening has been
// shown, stands open and its entry is ready. The door at maxLevel with its opening still to
// show swings open when the camera arrives (1 second, with its sound), its entry becoming
// ready when the right wing is open; the opening counts as shown at once. Any other door
// entered while an opening waits sends the camera back to the hall after half a second (the
// hall then moves on to the waiting door), except where the door has no such bounce.
//
// The wings either turn to (0, 0, -90) and (0, 0, 90) or, for doors built the other way,
// turn by those angles about their own axes.
//
// A door whose chapter is not in the game stays shut: wings closed, entry not ready, not
// enterable from the hall, and its opening never shown (it stays waiting).
//
// Registered as Room001 .. Room004, which differ by the two flags.
#include "engine/math/math.h"
#include "game/room/base_room_part.h"

class GotoLevelItem;

class RoomDoor : public BaseRoomPart {
  VEL_TYPE(RoomDoor)
  VEL_INVOKABLE(RoomDoor)

 public:
  static constexpr float kOpenTime = 1;
  static constexpr float kBackDelay = 0.5f;
  static constexpr float kBackMoveTime = 4;
  static inline const eng::Vec3 kLeftOpen{0, 0, -90};
  static inline const eng::Vec3 kRightOpen{0, 0, 90};

  // ---- scene fields ----
  eng::Ref<eng::SceneObject> leftDoor;
  eng::Ref<eng::SceneObject> rightDoor;
  int curLvlIndex = 1;

  // ---- per registered door ----
  // The wings turn by the angles about their own axes (else they turn to them).
  bool addRotation = false;
  // Entered while another door's opening waits: back to the hall.
  bool bounceBack = true;

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  void turnOn() override;

  // The camera goes back to the hall.
  void playGotoAn();

  GotoLevelItem* entry() const;
  bool shut() const { return shut_; }

 private:
  void openWings(float seconds, bool readyWhenOpen);
  void readyEntry();

  bool shut_ = false;
};

class Room001 : public RoomDoor {
  VEL_TYPE(Room001)
};

class Room002 : public RoomDoor {
  VEL_TYPE(Room002)

 public:
  Room002() { addRotation = true; }
};

class Room003 : public RoomDoor {
  VEL_TYPE(Room003)
};

class Room004 : public RoomDoor {
  VEL_TYPE(Room004)

 public:
  Room004() {
    addRotation = true;
    bounceBack = false;
  }
};
