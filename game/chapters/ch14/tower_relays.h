#pragma once
// Chapter 14: the scripts of the city tower's sub-parts (14_0_2_0 ... 14_0_2_7 and the
// puzzle parts under 14_0_2_1 ... 14_0_2_3). Each one reports a solved step of its own to the
// tower's stage player (Room1402, "14_0_2") or to the part above it, passing isNow on, and a
// few gate their later items or play a short scene of their own.
// They keep the base room part's close view: the camera 2 units out, pitch up to 40, yaw
// from -45 to 45, both locked.
#include "engine/render/mesh_renderer.h"
#include "engine/scene/ref.h"
#include "game/room/base_room_part.h"

namespace eng {
class Animator;
class Timeline;
}  // namespace eng
class Tesh_CameraPath;

// 14_0_2_0: the ring puzzle solved: tower stage 1.
class Room14020 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room14020)

 public:
  void step0(bool isNow) override;
};

// 14_0_2_1_0: the block puzzle solved: its part 14_0_2_1 takes the camera back.
class Room140210 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room140210)

 public:
  void step0(bool isNow) override;
};

// The parts above the three puzzle parts: on update0 the camera climbs back up to this part
// (live) and then the tower plays its next stage; restored, the stage follows at once.
class TowerClimbBack : public BaseRoomPart {
 protected:
  void climbBack(int towerUpdate, bool isNow);
};

// 14_0_2_1: after the block puzzle, tower stage 2.
class Room14021 : public TowerClimbBack {
  VEL_ROOM_SCRIPT(Room14021)

 public:
  void update0(bool isNow);
};

// 14_0_2_2_0: the shell puzzle solved.
class Room140220 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room140220)

 public:
  void step0(bool isNow) override;
};

// 14_0_2_2: after the shell puzzle, tower stage 3.
class Room14022 : public TowerClimbBack {
  VEL_ROOM_SCRIPT(Room14022)

 public:
  void update0(bool isNow);
};

// 14_0_2_3_0: the piston puzzle solved.
class Room140230 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room140230)

 public:
  void step0(bool isNow) override;
};

// 14_0_2_3: after the piston puzzle, tower stage 4.
class Room14023 : public TowerClimbBack {
  VEL_ROOM_SCRIPT(Room14023)

 public:
  void update0(bool isNow);
};

// 14_0_2_4: item 1 (the screw-top lid) waits for item 0; the lid freed: tower stage 5.
class Room14024 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room14024)

 public:
  void ready() override;
  void step0(bool isNow) override;
  void step1(bool isNow) override;
};

// 14_0_2_5: tower stage 6; the two cover plates go, and live the two renderers glow.
class Room14025 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room14025)

 public:
  eng::Ref<eng::SceneObject> gaiban0, gaiban1;
  // The glowing renderers, and their materials (taken in ready).
  eng::Ref<eng::MeshRenderer> meshRenderer0, meshRenderer1;
  eng::Ref<eng::MeshRenderer> material0, material1;

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  void step0(bool isNow) override;
};

// 14_0_2_6: tower stage 7.
class Room14026 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room14026)

 public:
  void step0(bool isNow) override;
};

// 14_0_2_7: the tower's side door. Items 1 and 2 wait for the one before; the last one
// closes the tower (its update8), opens the drawer of 14_0_5 and, live, flies along the
// left side while the right side opens; at the end of that flight the courtyard puts the
// tower away (14_0 update4).
class Room14027 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room14027)

 public:
  eng::Ref<eng::Animator> animator;
  eng::Ref<Tesh_CameraPath> leftSidePath;
  eng::Ref<eng::Timeline> rightSideOpen;

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  void step0(bool isNow) override;
  void step1(bool isNow) override;
  void step2(bool isNow) override;
  // The end of leftSidePath.
  void endCall();
};
