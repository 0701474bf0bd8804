#pragma once
// The close-up of tool 4, the lacquer casket ("pop4"). Item 0 lifts the three hooks of its
// lid; item 1 (ready once they are up) takes what lies inside, which uses the casket up and
// closes the close-up.
//
// Lifting the hooks, live: input off; the casket (children) turns back to its rest rotation
// in 0.45 s; then (moveBg) the lid slides, bg to local y kBgOpenY over 1.25 s with
// "varn_stone_metal_rot_slider" (openSnd), and the door, men, turns by (90, 0, 0) over 1 s;
// when the lid is in (moveGouzi) its sound ends, "varn_hit_limit_0" plays, every hook of
// allGouzi turns by (-30, 0, 0) over 0.55 s and input comes back. Restored: the end poses.
//
// The rest rotations (outRot (-20, 0, 0), intRot (0, 45, 0)) are set before the close-up's
// own ready, which takes them from the scene instead when the casket can be turned.
#include <memory>
#include <vector>

#include "engine/scene/ref.h"
#include "game/room/base_pop_room_part.h"

class Sound;

class Item4Pop : public BasePopRoomPart {
  VEL_ROOM_SCRIPT(Item4Pop)
  VEL_INVOKABLE(Item4Pop)

 public:
  static constexpr float kBgOpenY = -0.196f;
  static constexpr float kCloseDelay = 0.5f;  // after the casket is used up

  // ---- scene fields ----
  eng::Ref<eng::SceneObject> bg;   // the lid's sliding board
  eng::Ref<eng::SceneObject> men;  // the lid's door
  std::vector<eng::Ref<eng::SceneObject>> allGouzi;  // the hooks
  // ---- state ----
  std::shared_ptr<Sound> openSnd;  // the slide's sound while it plays

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  void step0(bool isNow) override;
  void step1(bool isNow) override;
  void moveBg();
  void moveGouzi();
  // Input back and the close-up closed (when it is still the open one).
  void goBack();
};
