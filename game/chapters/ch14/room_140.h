#pragma once
// Chapter 14, part 14_0: the courtyard with the great dial (zhongPan), the dragon dial
// (longPan) and its latch, the city tower and the tablets. Its go-to parts open as the
// courtyard's steps are done:
//   update0 (the clock wound, 14_0_0): parts 0 and 1 open; the great dial turns;
//   update1 (the trigrams, 14_0_1): part 1 closes, the tower (part 2) opens and rises;
//   update2 (14_0_3): the dragon latch slides and the dragon dial turns; part 3 closes, 6 opens;
//   update3 (the tablets, 14_0_6): part 6 closes, 7 opens;
//   update4 (the tower's side door): the tower is put away and the great dial stands as it
//   stood at the start.
// Live the dials' animators play with their camera flights and timelines; restored the
// animators are put at the end of their state at once.
#include "engine/anim/animator.h"
#include "engine/anim/timeline.h"
#include "game/room/base_room_part.h"
#include "game/room/tesh_camera_path.h"

class Room140 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room140)

 public:
  // The dragon latch's local z when open, and its slide.
  static constexpr float kLatchOpenZ = 1.377f;
  static constexpr float kLatchSeconds = 0.35f;

  // ---- scene fields ----
  eng::Ref<eng::Timeline> zhongPan, longPan;
  eng::Ref<eng::Animator> zhongPanAn, longPanAn;
  eng::Ref<Tesh_CameraPath> zhongPanPath, longPanPath;
  eng::Ref<eng::SceneObject> leftGaiBan, rightGaiBan;  // not read
  eng::Ref<eng::SceneObject> longKakou;                // the dragon latch
  eng::Ref<eng::SceneObject> chengLouAll;              // the tower
  eng::Ref<eng::SceneObject> zhongPanAll;              // the great dial
  // The great dial's local angles and position at the start (taken in ready).
  eng::Vec3 angZhongPan{0.0f};
  eng::Vec3 posZhongPan{0.0f};

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  void update0(bool isNow);
  void update1(bool isNow);
  void update2(bool isNow);
  void update3(bool isNow);
  void update4(bool isNow);
};
