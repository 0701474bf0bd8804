#pragma once
// The guide's box (14_2): the first room part the player enters. Item 0 is the catch (a
// tap), item 1 slides the lid's catch (a slide handle), item 2 takes the key (tool 0) that
// the key holder raises. Items 1 and 2 wait for the one before.
//
// The guide in the box: entering at t = 0 makes it 3 ("box entered"); while t <= 4 the box
// shows guide text t and the back action is blocked. At t = 3 the hint of the catch (or of
// the handle once the catch is open) points the way. Sliding the catch makes t 4 at once
// (the key rises for 1.75 s; a stop in between resumes at 4, never locked at 3, and a rise
// cut short by a tween kill still brings the key up and ready); taking the key makes it 6,
// shows text 5 and the finger pointer at the back control, and allows back.
//
// Restores: a save whose guide lags behind the box's steps (the catch slid at t = 3, the key
// taken at t <= 4, as an older build could leave it) is brought forward, so the box can
// always be left once the key is taken.
#include "engine/scene/ref.h"
#include "game/room/base_room_part.h"

class Room142 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room142)
  VEL_INVOKABLE(Room142)

 public:
  static constexpr float kKeyHeight = 1.6f;  // the key holder's local y when raised

  // ---- scene fields ----
  eng::Ref<eng::SceneObject> topC;   // the lid
  eng::Ref<eng::SceneObject> getMc;  // the key holder

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  void turnOn() override;
  void turnOff() override;
  void step0(bool isNow) override;
  void step1(bool isNow) override;
  void step2(bool isNow) override;
  // The lid is up: the key holder rises.
  void moveKey();
  // The key is up: it may be taken.
  void moveKeyEnd();
};
