// The ring puzzle (the city tower's rings) and its turning layers, in the chapter room,
// through the real finger path: the ring snap (rounding, wrap, the short way round), solving
// on any common step, the hint and the restore, the refused step angle and a press on the
// puzzle itself or during a snap; the layers' solve on the first release.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/puzzles/ring_world.h"

namespace {

using ring_test::kDown;
using ring_test::kPuzzle;
using ring_test::kStone;
using ring_test::ringPath;

class RingPuzzleTest : public ring_test::RingWorld {};

// ---- rings ----

// A ring released after a drag lands on round(disx / 90) (halves to even) reduced into
// 0 .. 3, logs "disx::rounded" and stands on that step absolutely.
struct ReleaseCase {
  int start;
  float dx;
  int rounded;
  int step;
};

TEST_F(RingPuzzleTest, AReleasedRingSnapsToTheRoundedStepReducedIntoOneTurn) {
  const ReleaseCase cases[] = {
      {0, 135, 2, 2},    // 1.5 steps: halves to even
      {0, -90, -1, 3},   // -1 step: the last step of the turn
      {0, 40, 0, 0},     {0, 45, 0, 0},  // half a step from 0: stays
      {1, 45, 2, 2},     // 1.5 from the start's 90
      {2, 225, 4, 0},    // 4.5 -> 4, a whole turn -> 0
      {3, -405, -2, 2},  // -1.5 -> -2 -> 2
      {1, -170, -1, 3},
  };
  for (const ReleaseCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "start " << c.start << ", drag " << c.dx);
    ASSERT_NO_FATAL_FAILURE(loadRings({c.start, 1, 2, 3}));
    ASSERT_TRUE(ringOnStep(0, c.start)) << "the start turns the ring to its scrambled step";
    log_.clear();
    dragRing(0, c.dx, 5);
    EXPECT_EQ(countLines(eng::log::cat(float(c.start * 90) + c.dx, "::", c.rounded)), 1) << log_.joined();
    EXPECT_EQ(rings()->stepIndex, c.step);
    EXPECT_EQ(ring(0)->index, c.step);
    EXPECT_FALSE(rings()->canDown) << "no ring is taken while the snap runs";
    stepSeconds(0.3f);
    EXPECT_TRUE(ringOnStep(0, c.step));
    EXPECT_TRUE(rings()->canDown);
    EXPECT_FALSE(rings()->hasFinish);
  }
}

// The snap tween goes to the absolute step pose the short way round: a ring let go at -1
// step is already there and does not spin three quarters of a turn back.
TEST_F(RingPuzzleTest, TheSnapTakesTheShortWayRound) {
  ASSERT_NO_FATAL_FAILURE(loadRings({0, 1, 2, 3}));
  dragRing(0, -100, 5);  // -100 degrees: step 3, 10 degrees away
  ASSERT_EQ(ring(0)->index, 3);
  const eng::Quat target = eng::angleAxis(270, kDown);
  float worst = eng::quatAngle(obj(ringPath(0))->localRotation(), target);
  for (int f = 0; f < 20; ++f) {
    steps(1);
    worst = std::max(worst, eng::quatAngle(obj(ringPath(0))->localRotation(), target));
  }
  EXPECT_LE(worst, 10.01f) << "the ring never moves farther from its step than where it was let go";
  EXPECT_TRUE(ringOnStep(0, 3));
}

// All rings on one step solve the puzzle, whichever step that is; until the last one
// arrives every win check gives the rings back.
TEST_F(RingPuzzleTest, AllRingsOnAnyCommonStepSolve) {
  for (int common = 0; common < 4; ++common) {
    SCOPED_TRACE(common);
    const std::vector<int> starts = {1, 2, 3, 0};
    ASSERT_NO_FATAL_FAILURE(loadRings(starts));
    ASSERT_TRUE(loopRegistered(kStone)) << "turning the hall on registers the stone loop";
    int turned = 0;
    for (int i = 0; i < 4; ++i) {
      const int need = ((common - starts[std::size_t(i)]) % 4 + 4) % 4;
      if (need == 0) continue;
      EXPECT_FALSE(rings()->hasFinish) << "solved before ring " << i << " was turned";
      turnRing(i, float(need * 90));
      ++turned;
    }
    EXPECT_EQ(turned, 3);
    EXPECT_TRUE(rings()->hasFinish);
    EXPECT_TRUE(stepSaved(0));
    EXPECT_FALSE(loopRegistered(kStone)) << "the loop is released with the step";
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(ringOnStep(i, common)) << i;
    // A solved puzzle's rings are no touch targets: a drag across one takes no finger and
    // turns nothing.
    const eng::Vec2 p = screenPointOf(ringPath(0));
    EXPECT_EQ(sceneHitAt(p), nullptr);
    press(p);
    EXPECT_FALSE(touch()->hasCapture()) << "a solved puzzle takes no finger";
    moveTo(p + eng::Vec2(90, 0));
    release();
    steps(20);
    EXPECT_TRUE(ringOnStep(0, common));
  }
}

// The hint turns every ring back to step 0 with input off and finishes 0.75 s later; the
// restore puts them there at once, without sound.
TEST_F(RingPuzzleTest, TheHintAndTheRestoreLeaveEveryRingOnStepZero) {
  ASSERT_NO_FATAL_FAILURE(loadRings({1, 2, 3, 0}));
  rings()->showTip();
  EXPECT_FALSE(input().isOn());
  EXPECT_EQ(loopAskedThisFrame(), Tower1Game::kTipLoopFrames + 1) << "asked this frame, counted down at its end";
  stepSeconds(0.5f);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(ringOnStep(i, 0)) << i;
  EXPECT_FALSE(rings()->hasFinish);
  stepSeconds(0.3f);
  EXPECT_TRUE(rings()->hasFinish);
  EXPECT_TRUE(stepSaved(0));
  EXPECT_TRUE(input().isOn());

  restoring({1, 0});
  ASSERT_NO_FATAL_FAILURE(loadRings({1, 2, 3, 0}));
  EXPECT_TRUE(rings()->hasFinish);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(ringOnStep(i, 0)) << i;
    EXPECT_EQ(ring(i)->index, 0);
  }
  EXPECT_EQ(countLines("Puzzle::doSaveFinish"), 1);
  steps(30);
  EXPECT_TRUE(sounds_.empty());
  EXPECT_EQ(sceneHitAt(screenPointOf(ringPath(1))), nullptr) << "a restored puzzle's rings are no touch targets";
}

// A hint accepted while a ring snaps drops the snap and its win check: the rings still end
// on step 0 and the step finishes once.
TEST_F(RingPuzzleTest, AHintDuringASnapStillEndsOnStepZero) {
  ASSERT_NO_FATAL_FAILURE(loadRings({1, 2, 3, 0}));
  pressAt(ringPath(3));
  moveBy(eng::Vec2(95, 0), 3);
  release();
  steps(2);  // mid-snap
  rings()->showTip();
  stepSeconds(1);
  EXPECT_TRUE(rings()->hasFinish);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(ringOnStep(i, 0)) << i;
}

// A segmentAng that leaves no step in a turn is refused at the start: an error naming the
// object, and the rings take no finger (no division by zero on a release).
TEST_F(RingPuzzleTest, AStepAngleWithoutAWholeStepIsRefused) {
  for (const char* type : {"Tower1Game", "ZhuanCengGame"}) {
    for (int seg : {0, 400, -90}) {
      SCOPED_TRACE(::testing::Message() << type << " segmentAng " << seg);
      ASSERT_NO_FATAL_FAILURE(loadRings({0, 1, 2, 3}, {{"segmentAng", seg}}, type));
      EXPECT_EQ(rings()->totalIndex, seg == 0 ? 0 : 360 / seg);
      EXPECT_FALSE(rings()->playable());
      const std::vector<std::string> errs = errors();
      EXPECT_EQ(std::count_if(errs.begin(), errs.end(),
                              [](const std::string& e) {
                                return e.find("Puzzle") != std::string::npos &&
                                       e.find("segmentAng") != std::string::npos;
                              }),
                1)
          << log_.joined();
      EXPECT_FALSE(loopRegistered(kStone));
      EXPECT_EQ(sceneHitAt(screenPointOf(ringPath(0))), nullptr) << "the rings stay off";
      const eng::Quat before = obj(ringPath(0))->localRotation();
      rings()->onUp(eng::Finger{});  // even called directly: nothing
      press(screenPointOf(ringPath(0)));
      moveTo(screenPointOf(ringPath(0)) + eng::Vec2(90, 0));
      release();
      steps(20);
      EXPECT_EQ(eng::quatAngle(obj(ringPath(0))->localRotation(), before), 0);
      EXPECT_FALSE(rings()->hasFinish);
      log_.clear();
    }
  }
}

// A collider on the puzzle's own object catches the finger before the rings: the press is
// not taken, so the release reads no ring and nothing turns. A release reaching the puzzle
// with no ring pressed yet does nothing either.
TEST_F(RingPuzzleTest, APressOnThePuzzleItselfTurnsNothing) {
  for (const char* type : {"Tower1Game", "ZhuanCengGame"}) {
    SCOPED_TRACE(type);
    ASSERT_NO_FATAL_FAILURE(loadRings({1, 2, 3, 0}, {{"segmentAng", 90}}, type, /*ownCollider=*/true));
    ASSERT_EQ(rings()->curItem.get(), nullptr);
    log_.clear();
    rings()->onDrag(eng::Finger{});
    rings()->onUp(eng::Finger{});
    ASSERT_EQ(sceneHitAt(screenPointOf(ringPath(1))), obj(kPuzzle)) << "the puzzle's collider lies in front";
    pressAt(kPuzzle);
    EXPECT_FALSE(touch()->hasCapture());
    moveBy(eng::Vec2(120, 0), 4);
    release();
    steps(30);
    EXPECT_EQ(rings()->curItem.get(), nullptr);
    EXPECT_TRUE(rings()->canDown);
    EXPECT_FALSE(rings()->hasFinish);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(ringOnStep(i, ring(i)->index)) << i;
    EXPECT_EQ(releaseLines(), 0) << "no release was read: " << log_.joined();
    EXPECT_TRUE(errors().empty()) << log_.joined();
  }
}

// A press on any ring while a snap runs is ignored: no finger taken, nothing turns, and the
// snapping ring still lands on its step.
TEST_F(RingPuzzleTest, APressWhileARingSnapsIsIgnored) {
  ASSERT_NO_FATAL_FAILURE(loadRings({1, 2, 3, 0}));
  dragRing(0, 90, 3);
  ASSERT_FALSE(rings()->canDown);
  steps(2);  // mid-snap
  for (int i : {0, 2}) {
    SCOPED_TRACE(i);
    const eng::Quat before = obj(ringPath(2))->localRotation();
    pressAt(ringPath(i));
    EXPECT_FALSE(touch()->hasCapture());
    moveBy(eng::Vec2(60, 0), 2);
    release();
    if (i == 2) {
      EXPECT_EQ(eng::quatAngle(obj(ringPath(2))->localRotation(), before), 0);
    }
  }
  EXPECT_EQ(rings()->curItem.get(), ring(0));
  stepSeconds(0.3f);
  EXPECT_TRUE(ringOnStep(0, 2));
  EXPECT_TRUE(ringOnStep(2, 3));
  EXPECT_EQ(ring(2)->index, 3);
  EXPECT_TRUE(rings()->canDown);
}

// Rings that leave the puzzle unnamed are given it at the start.
TEST_F(RingPuzzleTest, RingsWithoutTheirPuzzleInTheSceneAreGivenIt) {
  ASSERT_NO_FATAL_FAILURE(loadRings({0, 1, 2, 3}, {{"segmentAng", 90}}, "Tower1Game", false, /*ringsNameGame=*/false));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ring(i)->game.get(), rings()) << i;
  turnRing(1, -90);
  EXPECT_EQ(ring(1)->index, 0);
}

// The turning layers: not a puzzle for the hint system, and any release solves them, even
// a tap that turns nothing. The hint only points; a restore leaves the layers as they are.
TEST_F(RingPuzzleTest, TheTurningLayersSolveOnTheFirstRelease) {
  ASSERT_NO_FATAL_FAILURE(loadRings({1, 2, 3, 0}, {{"segmentAng", 90}}, "ZhuanCengGame"));
  EXPECT_FALSE(rings()->gameType);
  EXPECT_NE(dynamic_cast<ZhuanCengItem*>(ring(0)), nullptr);
  rings()->showTip();
  EXPECT_TRUE(markerShown());
  EXPECT_TRUE(input().isOn());
  stepSeconds(1);
  EXPECT_FALSE(rings()->hasFinish) << "the hint does not solve the layers";
  pressAt(ringPath(2));
  release();
  EXPECT_FALSE(rings()->hasFinish) << "solved when the snap ends, not at the release";
  stepSeconds(0.3f);
  EXPECT_TRUE(rings()->hasFinish);
  EXPECT_TRUE(stepSaved(0));
  EXPECT_FALSE(loopRegistered(kStone));
  EXPECT_TRUE(ringOnStep(2, 3));

  restoring({1, 0});
  ASSERT_NO_FATAL_FAILURE(loadRings({1, 2, 3, 0}, {{"segmentAng", 90}}, "ZhuanCengGame"));
  EXPECT_TRUE(rings()->hasFinish);
  EXPECT_EQ(log_.count("Need override doSaveFinish"), 1);
  EXPECT_TRUE(ringOnStep(0, 1));
}

}  // namespace
