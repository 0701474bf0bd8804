#pragma once
// Room parts of chapter 14's courtyard (below 14_0) that only gate, relay and animate:
//   Room1400  the clock (14_0_0): item 1 (winding it) waits for item 0 (its hand put on);
//             wound, it tells the courtyard (update0) and runs two hours: after 2 s (runAn)
//             item 1's object turns by (0, 0, -360) over 6 s, the minute hand `min` by
//             (0, -720, 0) and the hour hand `hour` by (0, -60, 0) over 12 s. Restored, the
//             hands stand at the later time at once.
//   Room1401  the great dial's stand (14_0_1): its item tells the courtyard (update1).
//   Room1404, Room1405  the two drawers (14_0_4, 14_0_5): item 0 is a drawer that only
//             rattles (canFinish false) until update0 unlocks it (from 14_0_6 and from the
//             tower's last part); item 1 waits for the drawer.
#include "engine/scene/ref.h"
#include "game/room/base_room_part.h"

class Room1400 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room1400)
  VEL_INVOKABLE(Room1400)

 public:
  static constexpr float kRunDelay = 2;

  // ---- scene fields ----
  eng::Ref<eng::SceneObject> min;   // the minute hand
  eng::Ref<eng::SceneObject> hour;  // the hour hand

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  void step0(bool isNow) override;
  void step1(bool isNow) override;
  // The clock runs two hours.
  void runAn();

 private:
  void turnClock(bool isNow);
};

class Room1401 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room1401)

 public:
  void step0(bool isNow) override;
};

// The locked drawer of 14_0_4 and 14_0_5.
class RattlingDrawerRoom : public BaseRoomPart {
  VEL_ROOM_SCRIPT(RattlingDrawerRoom)

 public:
  void ready() override;
  void step0(bool isNow) override;
  // The drawer may open (it takes its full track at its next turn-on, at once when current).
  void update0(bool isNow);
};

class Room1404 : public RattlingDrawerRoom {
  VEL_ROOM_SCRIPT(Room1404)
};

class Room1405 : public RattlingDrawerRoom {
  VEL_ROOM_SCRIPT(Room1405)
};
