#pragma once
// Chapter 15, part 15_2: the bell pavilion and the end of the chapter. The bell hammer used
// on the bell (item 0) records the chapter at once: its record is sent and the next chapter
// opens (the number of finished chapters becomes 2); the main hall shows the thunder god
// again (15_0 update1) and the struck bell's inner bell (bellIn) shows. Live, input is off,
// the timeline `end` plays, after 2.75 s the camera flies along endPath, and at the
// flight's end (endCall) the game goes back to the menu. Restored, the step shows its end
// state and records the chapter, but plays no scene and stays in the chapter.
#include <vector>

#include "engine/anim/timeline.h"
#include "engine/scene/ref.h"
#include "game/room/base_room_part.h"
#include "game/room/tesh_camera_path.h"

class Room152 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room152)
  VEL_INVOKABLE(Room152)

 public:
  // The chapter that opens when this one is done (the count of finished chapters).
  static constexpr int kNextLevel = 2;
  static constexpr float kPathDelay = 2.75f;
  static constexpr float kSceneSpeed = 1;

  // ---- scene fields ----
  eng::Ref<eng::Timeline> end;
  eng::Ref<Tesh_CameraPath> endPath;
  eng::Ref<eng::SceneObject> bellIn;

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  void step0(bool isNow) override;
  // The camera's last flight.
  void playPath();
  // The flight has ended: back to the menu.
  void endCall();

  bool endsChapter() const override { return true; }
  void pathsFollowedByCameraMove(std::vector<const Tesh_CameraPath*>& out) const override;
};
