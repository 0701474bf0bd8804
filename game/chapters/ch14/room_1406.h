#pragma once
// Chapter 14, part 14_0_6: the two carved tablets. Each tablet part below (14_0_6_0 left,
// 14_0_6_1 right) counts its two steps and then sends update0 / update1 here: the tablet is
// set in place (its timeline and flight, live). When both stand, the carvings (allPath) turn
// half round one after another and item 0 becomes ready. Item 0 done: the drawer of 14_0_4
// may open, the plates come up (sndAn with the flight sndPath0, then straight on along
// sndPath1), and the courtyard opens its last part (14_0 update3).
#include <vector>

#include "engine/anim/timeline.h"
#include "game/room/base_room_part.h"
#include "game/room/tesh_camera_path.h"

class Room1406 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room1406)
  VEL_INVOKABLE(Room1406)

 public:
  static constexpr const char* kRotSnd = "varn_stone_fast_rot";
  // The carvings' half turn, and the pause between one carving and the next.
  static constexpr float kTurnSeconds = 0.45f;
  static constexpr float kTurnStagger = 0.2f;
  static inline const eng::Vec3 kTurn{0, 180, 0};

  // ---- scene fields ----
  eng::Ref<eng::Timeline> leftBei, rightBei, sndAn;
  eng::Ref<Tesh_CameraPath> leftPath, rightPath, sndPath0, sndPath1;
  eng::Ref<eng::SceneObject> leftObj, rightObj, leftPlateObj, rightPlateObj;
  eng::Ref<eng::SceneObject> leftStartObj, rightStartObj, leftPlateStartObj, rightPlateStartObj;
  std::vector<eng::Ref<eng::SceneObject>> allPath;  // the carvings that turn

  // ---- state ----
  int readyNum = 0;        // tablets in place
  bool isPlayNow = false;  // the scene running is live

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  void update0(bool isNow);
  void update1(bool isNow);
  void step0(bool isNow) override;

  // Ends of the flights.
  void leftEnd();
  void rightEnd();
  void sndPath0End();
  void sndPath1End();
  // One tablet is in place; with the second the carvings turn and item 0 becomes ready.
  void checkReady();
  void playRotSnd();

  void pathsFollowedByCameraMove(std::vector<const Tesh_CameraPath*>& out) const override;

 private:
  bool leftPlaced_ = false, rightPlaced_ = false;
};

// 14_0_6_0 and 14_0_6_1: the parts of the two tablets; each sends its tablet to 14_0_6 once
// both of its steps are done.
class TabletPart : public BaseRoomPart {
 public:
  int finishStep = 0;  // steps done
  void fields(eng::FieldVisitor& v) override;
  void step0(bool isNow) override { countStep(isNow); }
  void step1(bool isNow) override { countStep(isNow); }

 protected:
  virtual int tabletUpdate() const = 0;

 private:
  void countStep(bool isNow);
};

class Room14060 : public TabletPart {
  VEL_ROOM_SCRIPT(Room14060)

 protected:
  int tabletUpdate() const override { return 0; }
};

class Room14061 : public TabletPart {
  VEL_ROOM_SCRIPT(Room14061)

 protected:
  int tabletUpdate() const override { return 1; }
};
