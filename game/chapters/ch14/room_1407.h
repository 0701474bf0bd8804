#pragma once
// Chapter 14, part 14_0_7: the end of the chapter. The dragon pearl set in place (item 0)
// records the chapter at once (its record is sent and the next chapter opens), then the
// ending plays: the camera flies along endPath, the pearl's renderer glows after 2 s, the
// camera shakes from 4 s for 3 s, and after 6.5 s the game goes back to the menu. A restored
// step plays nothing (the ending runs only live).
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/room/base_room_part.h"
#include "game/room/tesh_camera_path.h"

class Room1407 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room1407)
  VEL_INVOKABLE(Room1407)

 public:
  static constexpr const char* kPearlSnd = "longzhu";
  // The chapter that opens when this one is done.
  static constexpr int kNextLevel = 1;
  static constexpr float kGlowDelay = 2.0f;
  static constexpr float kShakeDelay = 4.0f;
  static constexpr float kShakeSeconds = 3.0f;
  static constexpr float kShakeReach = 0.02f;  // per axis, each frame
  static constexpr float kMenuDelay = 6.5f;

  // ---- scene fields ----
  eng::Ref<Tesh_CameraPath> endPath;
  eng::Ref<eng::MeshRenderer> meshRenderer0;
  eng::Ref<eng::MeshRenderer> material0;  // the glowing material (taken in ready)
  eng::Ref<eng::Camera> cam;              // the main camera, taken when the ending starts

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  void step0(bool isNow) override;
  // The timed parts of the ending.
  void startGlow();
  void startShake();
  void restartGame();

  bool endsChapter() const override { return true; }
  void pathsFollowedByCameraMove(std::vector<const Tesh_CameraPath*>& out) const override;
};
