#pragma once
// Room scripts of the workshop: a small chapter (id "90") that exercises the room tree,
// the restore of saved steps and the reactions by name on real scene data. It is not part
// of the story; tests and the headless run use it.
#include "game/room/base_room_part.h"

// The hall: it selects the workshop's tool table; its switch reveals the shelf.
class Room90 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room90)

 public:
  eng::Ref<BaseRoomPart> shelf;
  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  void step0(bool isNow) override;
};

// The desk: ringing the bell makes the book on the shelf ready (through the shelf's update0);
// its drawer opens the box below it.
class Room900 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room900)

 public:
  eng::Ref<BaseRoomPart> box;
  void fields(eng::FieldVisitor& v) override;
  void step0(bool isNow) override;
  void update1(bool isNow);
};

// The drawer: taking the key tells the desk to open the box.
class Room9000 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room9000)

 public:
  void step0(bool isNow) override;
};

// The shelf: the book is the workshop's last step.
class Room901 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room901)

 public:
  void step0(bool isNow) override;
  void update0(bool isNow);
};

void registerTestRooms();
