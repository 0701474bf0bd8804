#pragma once
// Chapter 15, part 15_0: the main hall of the temple. Its statue (foxiang) sits on a lotus
// throne over the frog chess board; the thunder god (leizhenzi) and the box he leaves
// behind (box) are hidden at the start. Go-to part 0 (15_0_0) is the statue's place, part 1
// (15_0_1) the chess board, closed until the statue has slid aside:
//   update0 (the statue pushed aside, 15_0_0): part 0 closes, the board (part 1) opens;
//   update1 (the chess solved, 15_0_1; again at the chapter's end): the statue is gone and
//            the thunder god stands in its place; part 0 opens again, the board closes;
//   update2 (the eye dial solved, 15_0_0): 10 s later (at once when restored) the box
//            stands where the thunder god stood (boxShow).
#include "engine/scene/ref.h"
#include "game/room/base_room_part.h"

class Room150 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room150)
  VEL_INVOKABLE(Room150)

 public:
  // The eye dial's reward follows its scene this long after the relay.
  static constexpr float kBoxDelay = 10;

  // ---- scene fields ----
  eng::Ref<eng::SceneObject> foxiang;    // the statue
  eng::Ref<eng::SceneObject> leizhenzi;  // the thunder god
  eng::Ref<eng::SceneObject> box;        // the box

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  void update0(bool isNow);
  void update1(bool isNow);
  void update2(bool isNow);
  // The box shown, the thunder god hidden.
  void boxShow();
};
