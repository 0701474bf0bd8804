#pragma once
// Chapter 14's back door (14_1) and its four parts. Each of 14_1_0 .. 14_1_3 tells the back
// door (update0 .. update3) when its item is done; the back door opens its next part, takes
// the camera along, and at update3 swings open its own door, readying its two items. When
// both of them are finished, in either order, the door closes again.
//
//   Room141   houGouZi (the hook), houMen (the door)
//   Room1410  front hook gouZi turns up, then the front door qianMen swings open
//   Room1411  the drawer chouTi slides out
//   Room1412  the drawer chouTi slides back, then the door men and the hook gouzi close
//   Room1413  a relay
// Restored, every movement jumps to its end at once, without sound.
#include "engine/scene/ref.h"
#include "game/room/base_room_part.h"

class Room141 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room141)

 public:
  // ---- scene fields ----
  eng::Ref<eng::SceneObject> houGouZi;
  eng::Ref<eng::SceneObject> houMen;

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  void update0(bool isNow);
  void update1(bool isNow);
  void update2(bool isNow);
  void update3(bool isNow);
  void step0(bool isNow) override;
  void step1(bool isNow) override;
  // The door has closed (or is closing) after both items.
  bool closed() const { return closed_; }

 private:
  void closeWhenBothDone(bool isNow);
  bool closed_ = false;
};

class Room1410 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room1410)

 public:
  eng::Ref<eng::SceneObject> gouZi;
  eng::Ref<eng::SceneObject> qianMen;

  void fields(eng::FieldVisitor& v) override;
  void step0(bool isNow) override;
};

class Room1411 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room1411)

 public:
  static constexpr float kOutX = 1.45f;
  eng::Ref<eng::SceneObject> chouTi;

  void fields(eng::FieldVisitor& v) override;
  void step0(bool isNow) override;
};

class Room1412 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room1412)

 public:
  eng::Ref<eng::SceneObject> chouTi;
  eng::Ref<eng::SceneObject> men;
  eng::Ref<eng::SceneObject> gouzi;

  void fields(eng::FieldVisitor& v) override;
  void step0(bool isNow) override;
};

class Room1413 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room1413)

 public:
  void step0(bool isNow) override;
};
