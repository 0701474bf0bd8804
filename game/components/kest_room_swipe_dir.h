#pragma once
// Completes its step on a swipe in one direction: one drag frame whose finger delta
// (dx, dy) points that way, by these signed tests:
//   toUp     dy > 0 and dy > dx
//   toDown   dy < 0 and dx > dy   (so a mostly sideways stroke with a little downward counts)
//   toLeft   dx < 0 and dx < dy
//   toRight  dx > 0 and dx > dy
#include "game/interaction/base_action_item.h"

class KestRoomSwipeDir : public BaseActionItem {
  VEL_TYPE(KestRoomSwipeDir)

 public:
  enum class Dir { toUp = 0, toDown = 1, toLeft = 2, toRight = 3 };

  // ---- scene field "dir" (0..3) ----
  Dir dir = Dir::toUp;

  void fields(eng::FieldVisitor& v) override;
  // An unknown direction is logged and becomes toUp.
  void ready() override;
  void onDrag(const eng::Finger& f) override;

  // Whether a frame's finger delta is a swipe in direction d.
  static bool isSwipe(Dir d, eng::Vec2 delta);
};
