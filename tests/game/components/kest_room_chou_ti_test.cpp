// The drawer pulled by its handle, through the fingers and the touch dispatch: travel by
// drag (down and sideways open, up closes, never out of 0..dragDis), the release at half
// its travel and just below, full travel by drag, the handle's pull, return and bounce,
// the locked drawer, its sounds and its restore.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/finger_input.h"
#include "game/components/kest_room_chou_ti.h"
#include "tests/game/components/drag_world.h"

namespace {

using drag_test::around;
using eng::Vec2;

// 64 pixels open the drawer fully: 1/64 of a unit per pixel (exact in binary), travel 1.
constexpr float kPerPixel = 1.0f / 64;

// The paths are relative to the item: the body slides and carries the handle as its child. Neither
// dragDis nor dragDir is set here, so the travel of 1 along -x that the tests expect rests on the
// component's defaults. With `canDrag` false the drawer is locked.
nlohmann::json drawer(bool canDrag = true) {
  return drag_test::itemDoc("KestRoomChouTi",
                            {{"body", "./Body"}, {"bashou", "./Body/Handle"}, {"bashouTar", {-40, 0, 0}},
                             {"Multiplier", kPerPixel}, {"canDrag", canDrag}},
                            nlohmann::json::array({{{"name", "Body"}, {"children", {{{"name", "Handle"}}}}}}));
}

class DrawerTest : public drag_test::DragWorldTest {
 protected:
  // Each test begins with an unlocked, unfinished drawer. A test that needs another one calls
  // startWith again, which builds a new world on an emptied store.
  void SetUp() override {
    DragWorldTest::SetUp();
    startWith(drawer());
  }
  // Looked up on every call, because a pointer kept across startWith would belong to the destroyed
  // world.
  KestRoomChouTi* d() const { return comp<KestRoomChouTi>(); }
  // How far the body has slid along dragDir (-x).
  float travel() const { return -find("Hall/Switch/Body")->localPosition().x; }
  // Wrapped so that a pitch read as 320 compares as -40.
  float handlePitch() const { return around(find("Hall/Switch/Body/Handle")->localEulerAngles().x); }
};

// The bounce direction is the unit vector from rest towards bashouTar: (-40, 0, 0) gives (-1, 0,
// 0).
TEST_F(DrawerTest, ReadyReadsTheHandleAndItsBounceDirection) {
  EXPECT_EQ(d()->handle.bashouInit, eng::Vec3(0.0f));
  EXPECT_EQ(d()->handle.bounceDir, eng::Vec3(-1, 0, 0));
  EXPECT_EQ(loopName(), "varn_stone_slider_loop");
  EXPECT_TRUE(d()->enabled());
}

// travelAtRelease is compared exactly, which holds because each move adds a multiple of 1/64;
// travelAfter gets a tolerance since a glide may have produced it.
struct TravelCase {
  const char* what;
  std::vector<Vec2> moves;  // one per frame
  float travelAtRelease;
  bool doneBeforeRelease;
  bool doneAfter;   // a second after the release
  float travelAfter;
};

// Each move adds its larger component, opening unless dy is positive, and the sum is clamped.
// {-16, -4} then {4, -16} gives 16 + 16 = 32 pixels, or 0.5; 24 down, then 8 and 4 up leaves 12
// pixels, or 0.1875; of three 40-pixel pulls the second already reaches 1.
TEST_F(DrawerTest, TravelFollowsTheFingerWithinItsRangeAndTheReleaseDecidesTheRest) {
  const TravelCase cases[] = {
      {"down to exactly half: glides open and completes", {{0, -8}, {0, -8}, {0, -8}, {0, -8}}, 0.5f, false, true, 1},
      {"just below half: stays where it was left",
       {{0, -8}, {0, -8}, {0, -8}, {0, -7}}, 31 * kPerPixel, false, false, 31 * kPerPixel},
      {"straight sideways (dy = 0) opens like downward", {{8, 0}, {-8, 0}, {8, 0}, {-8, 0}}, 0.5f, false, true, 1},
      {"the larger of dx and dy counts, signed by dy", {{-16, -4}, {4, -16}}, 0.5f, false, true, 1},
      {"upward closes again", {{0, -24}, {0, 8}, {0, 4}}, 0.1875f, false, false, 0.1875f},
      {"upward from closed: stays closed", {{0, 8}, {0, 16}, {-5, 1}}, 0, false, false, 0},
      {"full travel by drag: done at once, more pulling changes nothing",
       {{0, -40}, {0, -40}, {0, -40}}, 1, true, true, 1},
  };
  for (const TravelCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh world and store per case, so a step saved by a completed case can't show up in the
    // next.
    startWith(drawer());
    pressItem();
    for (const Vec2& m : c.moves) {
      moveBy(m);
      ASSERT_GE(d()->curDis, 0.0f);
      ASSERT_LE(d()->curDis, d()->dragDis);
      ASSERT_EQ(travel(), d()->curDis) << "the body follows the travel exactly";
    }
    EXPECT_EQ(d()->curDis, c.travelAtRelease);
    EXPECT_EQ(d()->hasFinish, c.doneBeforeRelease);
    release();
    stepSeconds(1);
    EXPECT_EQ(d()->hasFinish, c.doneAfter);
    EXPECT_EQ(stepSaved(), c.doneAfter);
    EXPECT_NEAR(travel(), c.travelAfter, 1e-5f);
    // Holds for the cases that never glide as well as for those that had input taken away.
    EXPECT_TRUE(input().isOn());
  }
}

TEST_F(DrawerTest, TheGlideTakesInputAwayForItsTimeAndGivesItBackWithTheStep) {
  pressItem();
  for (int i = 0; i < 5; ++i) moveBy(Vec2(0, -8));  // 0.625 open
  release();
  EXPECT_FALSE(input().isOn()) << "input is off while it glides";
  EXPECT_TRUE(d()->gliding());
  // One less than the constant, as the release frame's own count-down has already run.
  EXPECT_EQ(loopFrames(), KestRoomChouTi::kGlideSndFrames - 1);
  EXPECT_FALSE(d()->hasFinish);
  // Stops 0.05 s (three frames) short of the end; the 0.1 s step below then crosses it.
  stepSeconds(KestRoomChouTi::kGlideTime - 0.05f);
  EXPECT_FALSE(d()->hasFinish);
  EXPECT_GT(travel(), 0.625f);
  EXPECT_LT(travel(), 1.0f);
  stepSeconds(0.1f);
  EXPECT_TRUE(d()->hasFinish);
  EXPECT_NEAR(travel(), 1, 1e-5f);
  EXPECT_TRUE(input().isOn());
  EXPECT_EQ(d()->curDis, d()->dragDis);
}

TEST_F(DrawerTest, TheLoopSoundIsKeptAliveByEachMove) {
  pressItem();
  hold(3);
  EXPECT_LT(loopFrames(), 0) << "no move, no sound";
  moveBy(Vec2(0, -8));
  EXPECT_EQ(loopFrames(), audio()->sndTimes - 1) << "a move keeps it the default count";
  // 8 + 60 = 68 pixels is past the 64 of full travel, so this move finishes the drawer and sets
  // the longer count.
  moveBy(Vec2(0, -60));
  EXPECT_EQ(loopFrames(), KestRoomChouTi::kFullTravelSndFrames - 1) << "full travel keeps it 10 frames";
}

TEST_F(DrawerTest, FullTravelLetsTheHandleGoAndItBouncesPastRestOnce) {
  pressItem();
  // Gives the handle time to reach its pulled pitch before the drawer is opened in a single move.
  stepSeconds(0.5f);
  EXPECT_NEAR(handlePitch(), -40, 0.01f) << "pulled while the finger is down";
  moveBy(Vec2(0, -64));
  ASSERT_TRUE(d()->hasFinish);
  EXPECT_FALSE(d()->isBaShouOn) << "let go at once, with the finger still down";
  EXPECT_EQ(heard(KestRoomChouTi::kHandleHitSnd), 0);

  // Back to rest over 0.34 s (the finger still down all the while), then the hit and the kick.
  float least = 0, most = -90;
  // -1 until the hit is heard. Pitches are gathered only from then on, since the way back from -40
  // would otherwise swamp the 7-degree kick.
  int hitAt = -1;
  for (int frame = 0; frame < 90; ++frame) {
    moveTo(fingerAt());
    if (hitAt < 0 && heard(KestRoomChouTi::kHandleHitSnd) == 1) hitAt = frame;
    if (hitAt >= 0) {
      least = std::min(least, handlePitch());
      most = std::max(most, handlePitch());
    }
  }
  release();
  // 0.34 s is 20.4 frames, hence the margin of two.
  EXPECT_NEAR(hitAt, DragHandle::kReleaseTime * 60, 2);
  EXPECT_EQ(heard(KestRoomChouTi::kHandleHitSnd), 1);
  EXPECT_NEAR(least, -DragHandle::kBounceDegrees, 0.3f) << "the kick goes 7 degrees toward the pulled side";
  EXPECT_LE(most, 0.01f) << "and never past rest the other way";
  EXPECT_NEAR(handlePitch(), 0, 1e-3f) << "and comes back to rest";
  EXPECT_EQ(heard(KestRoomChouTi::kHandleHitSnd), 1) << "the release of a finished drawer does nothing more";
}

TEST_F(DrawerTest, ALockedDrawerOnlyTurnsItsHandle) {
  startWith(drawer(false));
  pressItem();
  // 192 pixels, three times what would open an unlocked drawer.
  for (int i = 0; i < 12; ++i) moveBy(Vec2(0, -16));
  hold(12);
  EXPECT_EQ(d()->curDis, 0);
  EXPECT_EQ(travel(), 0);
  EXPECT_NEAR(handlePitch(), -40, 0.01f);
  release();
  stepSeconds(1);
  EXPECT_EQ(heard(KestRoomChouTi::kHandleHitSnd), 1) << "back at rest it bounces";
  EXPECT_NEAR(handlePitch(), 0, 1e-3f);
  EXPECT_FALSE(d()->hasFinish);
  EXPECT_FALSE(stepSaved());
}

TEST_F(DrawerTest, RestoredFinishedItIsFullyOpenAndTakesNoFinger) {
  startWith(drawer(), /*stepDone=*/true);
  EXPECT_TRUE(d()->hasFinish);
  EXPECT_FLOAT_EQ(travel(), 1);
  // Asked directly first, then through a real tap, so both the component's refusal and the touch
  // dispatch are covered.
  EXPECT_EQ(d()->onDown(eng::Finger{}), nullptr) << "a finished drawer captures nothing";
  tap(itemPoint());
  EXPECT_FLOAT_EQ(travel(), 1);
  EXPECT_FALSE(touch()->hasCapture());
}

}  // namespace
