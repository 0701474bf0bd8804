#pragma once
// The parts of chapter 15's side hall (below 15_1), each gating its items and moving what it
// opens; restored, every movement jumps to its end at once, without sound.
//   Room1510  the ruyi wheel (15_1_0): item 0 (the wheel's handle turned) sends the side hall
//             update0 and plays xuanZhuanPath with xuanZhuan at speed 1 (the hall's panels
//             turn open); live the wheel ruyiZhuan spins on by (0, 0, -720) over 30 s.
//   Room1511  the cabinet (15_1_1): item 1 waits for item 0. Item 0 done swings the flap
//             openDoor down by (-177, 0, 0) over 0.54 s, and it bounces (Bounce): a knock
//             (bashouHitSnd), 7 degrees back up and down again over 0.24 s each, a knock.
//             Item 1, which the flap covered, is ready once the flap is down (at once when
//             restored).
//   Room1512  the lamp niche (15_1_2): item 1 waits for item 0. Item 0 done slides the stone
//             door sliderDoor to local z -0.882 (startMove 0.35 s later, 1.4 s after a
//             further 0.15 s); when it stops (moveEnd) item 1 is ready.
//   Room1513  the round door (15_1_3): items 1 and 2 wait; item 0 done readies item 1; item 1
//             done rolls the door sliderDoor by (0, 0, 44) over 1.4 s after 0.1 s; when it
//             stops (moveEnd) item 2 is ready.
//   Room1514  the lotus basin's lock (15_1_4): item 1 waits for item 0; item 1 done opens
//             the lotus (huaBanPath with huaBan, at the scene speed 1.75) and sends the side
//             hall update1.
//   Room1515  the lotus basin (15_1_5): item 0 done opens the lotus's heart (huaBanWanPath
//             with huaBanWan, at 1.75) and sends the side hall update2.
//   Room1516  the heart of the lotus (15_1_6): a plain part.
#include <cstddef>
#include <string>

#include "engine/anim/timeline.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_manager.h"
#include "game/room/base_room_part.h"
#include "game/room/tesh_camera_path.h"

class Room1510 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room1510)

 public:
  static constexpr float kSceneSpeed = 1;
  static constexpr float kSpinSeconds = 30;
  static constexpr float kSpin = -720;  // degrees about the wheel's own z

  // ---- scene fields ----
  eng::Ref<eng::Timeline> xuanZhuan;
  eng::Ref<Tesh_CameraPath> xuanZhuanPath;
  eng::Ref<eng::SceneObject> ruyiZhuan;  // the wheel, also turned by its handle

  void fields(eng::FieldVisitor& v) override;
  void step0(bool isNow) override;
};

class Room1511 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room1511)

 public:
  static constexpr float kOpen = -177;  // degrees about the flap's own x
  static constexpr float kOpenSeconds = 0.54f;
  static constexpr float kBounce = 7;
  static constexpr float kBounceSeconds = 0.24f;

  // ---- scene fields ----
  eng::Ref<eng::SceneObject> openDoor;       // the flap
  std::string bashouHitSnd = "varn_hit_limit_2";

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  void step0(bool isNow) override;
  // The flap hits its stop and bounces once.
  void Bounce();
};

// A stone door moved by a step that readies a later item when it stops (Room1512, Room1513).
class SliderDoorRoom : public BaseRoomPart {
  VEL_ROOM_SCRIPT(SliderDoorRoom)

 public:
  static constexpr const char* kSlideSnd = "varn_stone_slider_loop";
  static constexpr const char* kStopSnd = "varn_hit_limit_3";
  static constexpr float kMoveSeconds = 1.4f;

  // ---- scene fields ----
  eng::Ref<eng::SceneObject> sliderDoor;

  void fields(eng::FieldVisitor& v) override;
  // The door has stopped: the stop's knock, and the item it uncovers is ready.
  void moveEnd();

 protected:
  // The item the open door uncovers.
  virtual std::size_t uncovered() const = 0;
  // The door's movement: live a tween after `delay`, restored at once (no handle).
  virtual eng::TweenHandle moveDoor(float delay, bool isNow) = 0;
  // Live: the slide's sound, the movement, then moveEnd. Restored: the door open at once and
  // the item ready, silently.
  void openDoor(float delay, bool isNow);
};

class Room1512 : public SliderDoorRoom {
  VEL_ROOM_SCRIPT(Room1512)
  VEL_INVOKABLE(Room1512)

 public:
  static constexpr float kOpenZ = -0.882f;
  static constexpr float kStartDelay = 0.35f;
  static constexpr float kMoveDelay = 0.15f;

  void ready() override;
  void step0(bool isNow) override;
  // The door starts to slide.
  void startMove();

 protected:
  std::size_t uncovered() const override { return 1; }
  eng::TweenHandle moveDoor(float delay, bool isNow) override;
};

class Room1513 : public SliderDoorRoom {
  VEL_ROOM_SCRIPT(Room1513)

 public:
  static constexpr float kRoll = 44;  // degrees about the door's own z
  static constexpr float kMoveDelay = 0.1f;

  void ready() override;
  void step0(bool isNow) override;
  void step1(bool isNow) override;

 protected:
  std::size_t uncovered() const override { return 2; }
  eng::TweenHandle moveDoor(float delay, bool isNow) override;
};

class Room1514 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room1514)

 public:
  static constexpr float kSceneSpeed = 1.75f;

  // ---- scene fields ----
  eng::Ref<eng::Timeline> huaBan;
  eng::Ref<Tesh_CameraPath> huaBanPath;

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  void step0(bool isNow) override;
  void step1(bool isNow) override;
};

class Room1515 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room1515)

 public:
  static constexpr float kSceneSpeed = 1.75f;

  // ---- scene fields ----
  eng::Ref<eng::Timeline> huaBanWan;
  eng::Ref<Tesh_CameraPath> huaBanWanPath;

  void fields(eng::FieldVisitor& v) override;
  void step0(bool isNow) override;
};

class Room1516 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room1516)
};
