// The swipe that completes a step, through the fingers and the touch dispatch: one drag
// frame's delta decides, by signed comparisons, for each direction.
#include <gtest/gtest.h>

#include "game/components/kest_room_swipe_dir.h"
#include "tests/game/components/drag_world.h"

namespace {

using Dir = KestRoomSwipeDir::Dir;
using eng::Vec2;

// The expected outcome serves twice per case: for the bare comparison and for the same delta sent
// through a real drag.
struct SwipeCase {
  Dir dir;
  Vec2 delta;
  bool completes;
};

class SwipeDirTest : public drag_test::DragWorldTest {};

TEST_F(SwipeDirTest, OneFramesDeltaInItsDirectionCompletesTheStep) {
  // The comparison is signed, not by size: toRight takes (10, -30) because 10 is above -30, yet
  // refuses (5, 10), and (-10, -20) because x must also be positive.
  const SwipeCase cases[] = {
      {Dir::toUp, {0, 10}, true},      {Dir::toUp, {-10, 5}, true},    {Dir::toUp, {10, 5}, false},
      {Dir::toUp, {0, -10}, false},    {Dir::toDown, {0, -10}, true},  {Dir::toDown, {10, -1}, true},
      {Dir::toDown, {-10, -5}, false}, {Dir::toDown, {5, 0}, false},   {Dir::toLeft, {-10, 0}, true},
      {Dir::toLeft, {-10, 5}, true},   {Dir::toLeft, {-5, -10}, false}, {Dir::toLeft, {10, 0}, false},
      {Dir::toRight, {10, 0}, true},   {Dir::toRight, {10, -30}, true}, {Dir::toRight, {5, 10}, false},
      {Dir::toRight, {-10, -20}, false},
  };
  for (const SwipeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "dir " << int(c.dir) << " delta (" << c.delta.x << ", " << c.delta.y << ")");
    EXPECT_EQ(KestRoomSwipeDir::isSwipe(c.dir, c.delta), c.completes);
    // Each case loads its own step, since one already finished would fail the check after the
    // press.
    startWith(drag_test::itemDoc("KestRoomSwipeDir", {{"dir", int(c.dir)}}));
    pressItem();
    EXPECT_FALSE(step()->hasFinish) << "the press alone does nothing";
    moveBy(c.delta);
    EXPECT_EQ(step()->hasFinish, c.completes);
    EXPECT_EQ(stepSaved(), c.completes);
    release();
  }
}

TEST_F(SwipeDirTest, AStillFingerNeverSwipesAndAnUnknownDirectionIsLoggedAsUp) {
  // 7 lies outside 0..3, so the load must log an error and fall back to toUp.
  startWith(drag_test::itemDoc("KestRoomSwipeDir", {{"dir", 7}}));
  EXPECT_GE(log_.count("dir 7 is not 0..3", eng::log::Level::Error), 1);
  EXPECT_EQ(comp<KestRoomSwipeDir>()->dir, Dir::toUp);
  pressItem();
  // Ten held frames have a delta of zero, which satisfies no direction.
  hold(10);
  EXPECT_FALSE(step()->hasFinish);
  moveBy(Vec2(0, 6));
  EXPECT_TRUE(step()->hasFinish);
  release();
}

}  // namespace
