#pragma once
// Room scripts of the workshop, a small chapter (id "90") that exercises the room tree, the
// restore of saved steps and the reactions by name on real scene data, and of the gallery
// (id "91"), where every interaction component can be tried. They are not part of the story.
#include "game/room/base_room_part.h"

namespace eng {
class Animator;
class Timeline;
}  // namespace eng
class Tesh_CameraPath;

// The hall: it selects the workshop's tool table; its switch reveals the shelf. Reading the
// book on the shelf makes the chest ready (update0); opening the chest is the last step: the
// camera flies to it along a path, the lid opens (the gate closed while it moves), and the
// finale's timeline lights the glow inside and signals the end (finaleDone).
class Room90 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room90)
  VEL_INVOKABLE(Room90)

 public:
  eng::Ref<BaseRoomPart> shelf;
  eng::Ref<Tesh_CameraPath> chestFlight;
  eng::Ref<eng::Animator> chestLid;
  eng::Ref<eng::Timeline> finale;
  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  void step0(bool isNow) override;
  void step4(bool isNow) override;
  void update0(bool isNow);
  // The chest flight ends with the rig gliding back into the hall.
  void pathsFollowedByCameraMove(std::vector<const Tesh_CameraPath*>& out) const override;
  // The lid's animation (the gate closed until it ends), then the finale's timeline.
  void openChestLid();
  // The finale's last signal: the menu room follows after kBackToMenuDelay seconds.
  void finaleDone();
  void backToMenu();
  static constexpr float kBackToMenuDelay = 2.0f;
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

// The shelf: reading the book makes the hall's chest ready.
class Room901 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room901)

 public:
  void step0(bool isNow) override;
  void update0(bool isNow);
};

// The gallery's hall (chapter "91", one of each interaction component on its stands): it
// selects the gallery's tool table.
class Room91 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room91)

 public:
  void ready() override;
};

void registerTestRooms();
