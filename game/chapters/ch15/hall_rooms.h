#pragma once
// The parts below chapter 15's main hall (15_0) that tell the hall what was done and play
// its scene (ch15::relayWithScene):
//   Room1500  the statue's place (15_0_0): item 0 (the lotus throne turned) pushes the statue
//             aside (foxiangTuiPath with foxiangTui, at speed 1) and sends the hall update0;
//             item 1 (the thunder god's eye dial) sends the hall update2 and plays
//             leizhenziPath with leizhenziTui, at speed 1. Its item 2 (what the box holds) has
//             no reaction.
//   Room1501  the frog chess board (15_0_1): item 0 solved slides the board away
//             (qipanTuiPath with qipanTui, at the scene speed 1.75) and sends the hall update1.
#include "engine/anim/timeline.h"
#include "engine/scene/ref.h"
#include "game/room/base_room_part.h"
#include "game/room/tesh_camera_path.h"

class Room1500 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room1500)

 public:
  static constexpr float kSceneSpeed = 1;

  // ---- scene fields ----
  eng::Ref<eng::Timeline> foxiangTui, leizhenziTui;
  eng::Ref<Tesh_CameraPath> foxiangTuiPath, leizhenziPath;

  void fields(eng::FieldVisitor& v) override;
  void step0(bool isNow) override;
  void step1(bool isNow) override;
};

class Room1501 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room1501)

 public:
  static constexpr float kSceneSpeed = 1.75f;

  // ---- scene fields ----
  eng::Ref<eng::Timeline> qipanTui;
  eng::Ref<Tesh_CameraPath> qipanTuiPath;

  void fields(eng::FieldVisitor& v) override;
  void step0(bool isNow) override;
};
