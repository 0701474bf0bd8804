// The tower puzzles of chapter 14 (and the turning layers of chapter 15), in the hall of the
// workshop, through the real finger path: the ring snap (rounding, wrap, the short way
// round), solving on any common step, the hint and the restore, the refused step angle and
// a press on the puzzle itself or during a snap; the block links and their toggling back and
// forth, solving from all out, the restore against the tower's stage-1 out moves; the lid's
// stop at the full turn, its one-way drag and a restore pose equal to the live one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "tests/game/chapters/ch14/tower_puzzles_world.h"

namespace {

using tower_test::blockIn;
using tower_test::blockOut;
using tower_test::kDown;
using tower_test::kPuzzle;
using tower_test::kStone;
using tower_test::ringPath;
using tower_test::TowerWorld;

class TowerRingsTest : public TowerWorld {};
class TowerBlocksTest : public TowerWorld {};
class TowerLidTest : public TowerWorld {};

// ---- rings ----

// A ring released after a drag lands on round(disx / 90) (halves to even) reduced into
// 0 .. 3, logs "disx::rounded" and stands on that step absolutely.
struct ReleaseCase {
  int start;
  float dx;
  int rounded;
  int step;
};

TEST_F(TowerRingsTest, AReleasedRingSnapsToTheRoundedStepReducedIntoOneTurn) {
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
TEST_F(TowerRingsTest, TheSnapTakesTheShortWayRound) {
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
TEST_F(TowerRingsTest, AllRingsOnAnyCommonStepSolve) {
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
TEST_F(TowerRingsTest, TheHintAndTheRestoreLeaveEveryRingOnStepZero) {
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

  restoring({1, 0, 0, 0, 0, 0, 0, 0, 0});
  ASSERT_NO_FATAL_FAILURE(loadRings({1, 2, 3, 0}));
  EXPECT_TRUE(rings()->hasFinish);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(ringOnStep(i, 0)) << i;
    EXPECT_EQ(ring(i)->index, 0);
  }
  EXPECT_EQ(countLines("Switch::doSaveFinish"), 1);
  steps(30);
  EXPECT_TRUE(sounds_.empty());
  EXPECT_EQ(sceneHitAt(screenPointOf(ringPath(1))), nullptr) << "a restored puzzle's rings are no touch targets";
}

// A hint accepted while a ring snaps drops the snap and its win check: the rings still end
// on step 0 and the step finishes once.
TEST_F(TowerRingsTest, AHintDuringASnapStillEndsOnStepZero) {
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
TEST_F(TowerRingsTest, AStepAngleWithoutAWholeStepIsRefused) {
  for (const char* type : {"Tower1Game", "ZhuanCengGame"}) {
    for (int seg : {0, 400, -90}) {
      SCOPED_TRACE(::testing::Message() << type << " segmentAng " << seg);
      ASSERT_NO_FATAL_FAILURE(loadRings({0, 1, 2, 3}, {{"segmentAng", seg}}, type));
      EXPECT_EQ(rings()->totalIndex, seg == 0 ? 0 : 360 / seg);
      EXPECT_FALSE(rings()->playable());
      const std::vector<std::string> errs = errors();
      EXPECT_EQ(std::count_if(errs.begin(), errs.end(),
                              [](const std::string& e) {
                                return e.find("Switch") != std::string::npos &&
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
TEST_F(TowerRingsTest, APressOnThePuzzleItselfTurnsNothing) {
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
TEST_F(TowerRingsTest, APressWhileARingSnapsIsIgnored) {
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
TEST_F(TowerRingsTest, RingsWithoutTheirPuzzleInTheSceneAreGivenIt) {
  ASSERT_NO_FATAL_FAILURE(loadRings({0, 1, 2, 3}, {{"segmentAng", 90}}, "Tower1Game", false, /*ringsNameGame=*/false));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ring(i)->game.get(), rings()) << i;
  turnRing(1, -90);
  EXPECT_EQ(ring(1)->index, 0);
}

// The turning layers: not a puzzle for the hint system, and any release solves them, even
// a tap that turns nothing. The hint only points; a restore leaves the layers as they are.
TEST_F(TowerRingsTest, TheTurningLayersSolveOnTheFirstRelease) {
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

  restoring({1, 0, 0, 0, 0, 0, 0, 0, 0});
  ASSERT_NO_FATAL_FAILURE(loadRings({1, 2, 3, 0}, {{"segmentAng", 90}}, "ZhuanCengGame"));
  EXPECT_TRUE(rings()->hasFinish);
  EXPECT_EQ(log_.count("Need override doSaveFinish"), 1);
  EXPECT_TRUE(ringOnStep(0, 1));
}

// ---- blocks ----

// From all out, a tap moves the block and its linked blocks, and only those.
TEST_F(TowerBlocksTest, ATapMovesTheBlockAndItsLinkedBlocksOnly) {
  const std::array<std::set<int>, 8> moves = {{{0, 3, 4}, {1, 2, 5}, {2, 1, 6}, {3, 0, 7}, {4, 5}, {5, 4}, {6, 7}, {7, 6}}};
  for (int b = 0; b < 8; ++b) {
    SCOPED_TRACE(b);
    ASSERT_NO_FATAL_FAILURE(loadBlocks());
    EXPECT_TRUE(blocks()->gameType);
    allOut();
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(blockAt(i, false));
    sounds_.clear();
    tapBlock(b);
    EXPECT_EQ(played(kStone), 1);
    EXPECT_FALSE(blocks()->canDown);
    stepSeconds(1.05f);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(blockAt(i, moves[std::size_t(b)].count(i) > 0));
    EXPECT_TRUE(blocks()->canDown);
    EXPECT_FALSE(blocks()->hasFinish);
  }
}

// Every tap toggles the block and its linked blocks wherever each stands: a block moved in
// goes out again when a tap moves it a second time.
struct ToggleCase {
  std::vector<int> taps;
  std::set<int> in;  // the blocks in afterwards
};

TEST_F(TowerBlocksTest, ATapTogglesTheBlockAndItsLinkedBlocksWhereverTheyStand) {
  const ToggleCase cases[] = {
      {{4, 4}, {}},            // 4 and 5 in, then out again
      {{0, 4}, {0, 3, 5}},     // 4 in with 0, out again with 4; 5 in
      {{1, 2}, {5, 6}},        // 1 and 2 toggled twice
      {{3, 7, 6}, {0, 3, 7}},  // 7 in with 3, out with 7, in with 6; 6 in with 7, out with 6
  };
  for (const ToggleCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.taps));
    ASSERT_NO_FATAL_FAILURE(loadBlocks());
    allOut();
    for (int b : c.taps) {
      ASSERT_NO_FATAL_FAILURE(tapBlock(b));
      stepSeconds(1.05f);
    }
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(blockAt(i, c.in.count(i) > 0));
    EXPECT_FALSE(blocks()->hasFinish);
    EXPECT_TRUE(blocks()->canDown);
  }
}

// A block's isIn flips when its move starts; a tap while a move runs is ignored.
TEST_F(TowerBlocksTest, IsInFlipsAtTheTapAndATapDuringAMoveIsIgnored) {
  ASSERT_NO_FATAL_FAILURE(loadBlocks());
  allOut();
  pressAt(tower_test::blockPath(4));
  EXPECT_TRUE(block(4)->isIn) << "flipped in the frame of the tap";
  EXPECT_TRUE(block(5)->isIn);
  release();
  stepSeconds(0.5f);
  EXPECT_GT(glm::length(obj(tower_test::blockPath(4))->localPosition() - blockIn(4)), 0.01f) << "still moving";
  sounds_.clear();
  tapBlock(0);
  EXPECT_EQ(played(kStone), 0);
  EXPECT_FALSE(block(0)->isIn);
  stepSeconds(0.6f);
  EXPECT_TRUE(blockAt(4, true));
  EXPECT_TRUE(blockAt(0, false));
}

// From all out, blocks 0, 1 and 6 bring every block in, in any order; the step finishes
// with the win check 1.01 s after the last tap.
TEST_F(TowerBlocksTest, BlocksZeroOneAndSixSolveInAnyOrder) {
  std::array<int, 3> order = {0, 1, 6};
  do {
    SCOPED_TRACE(::testing::Message() << order[0] << order[1] << order[2]);
    ASSERT_NO_FATAL_FAILURE(loadBlocks());
    allOut();
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_FALSE(blocks()->hasFinish);
      tapBlock(order[k]);
      stepSeconds(0.95f);
      EXPECT_FALSE(blocks()->hasFinish) << "before the win check";
      stepSeconds(0.1f);
    }
    EXPECT_TRUE(blocks()->hasFinish);
    EXPECT_TRUE(stepSaved(0));
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(blockAt(i, true));
  } while (std::next_permutation(order.begin(), order.end()));
}

// The hint brings the blocks that are out in, with input off, and finishes 1.25 s later.
TEST_F(TowerBlocksTest, TheHintBringsEveryBlockInAndFinishes) {
  ASSERT_NO_FATAL_FAILURE(loadBlocks());
  allOut();
  tapBlock(4);  // 4 and 5 come in; the hint comes before the win check
  steps(10);
  sounds_.clear();
  blocks()->showTip();
  EXPECT_FALSE(input().isOn());
  EXPECT_EQ(played(kStone), 1);
  stepSeconds(1.1f);
  EXPECT_FALSE(blocks()->hasFinish) << "the tap's win check was dropped";
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(blockAt(i, true));
  stepSeconds(0.2f);
  EXPECT_TRUE(blocks()->hasFinish);
  EXPECT_TRUE(input().isOn());
}

// A solved block puzzle restored in the frame the tower's stage-1 restore starts the out
// moves keeps its blocks in; so does the plain restore.
TEST_F(TowerBlocksTest, ARestoreAfterTheStageOneOutMovesKeepsTheBlocksIn) {
  ASSERT_NO_FATAL_FAILURE(loadBlocks());
  blocks()->setInitPos();  // the stage-1 restore
  blocks()->finishStep(false);
  blocks()->doSaveFinish();
  stepSeconds(2);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(blockAt(i, true));

  // In the other order the solved puzzle keeps its blocks in as well.
  blocks()->setInitPos();
  stepSeconds(2);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(blockAt(i, true));

  log_.clear();
  restoring({1, 0, 0, 0, 0, 0, 0, 0, 0});
  ASSERT_NO_FATAL_FAILURE(loadBlocks());
  EXPECT_TRUE(blocks()->hasFinish);
  EXPECT_EQ(countLines("Switch::doSaveFinish"), 1);
  stepSeconds(1.5f);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(blockAt(i, true));
  EXPECT_TRUE(sounds_.empty());
}

// A collider on the puzzle's own object takes no finger; a tap there moves no block.
TEST_F(TowerBlocksTest, ATapOnThePuzzleItselfMovesNothing) {
  ASSERT_NO_FATAL_FAILURE(loadBlocks(/*ownCollider=*/true));
  allOut();
  ASSERT_EQ(sceneHitAt(screenPointOf(kPuzzle)), obj(kPuzzle));
  sounds_.clear();
  pressAt(kPuzzle);
  EXPECT_FALSE(touch()->hasCapture());
  release();
  stepSeconds(1.1f);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(blockAt(i, false));
  EXPECT_TRUE(blocks()->canDown);
  EXPECT_EQ(played(kStone), 0);
}

// ---- the lid ----

// Rightward strokes add up; a frame past the remaining angle stops the lid exactly at the
// full turn, 0.048 lifted; leftward movement does nothing.
struct LidCase {
  const char* what;
  std::vector<std::vector<float>> strokes;  // per stroke, the x movement of each frame
  float disx;
  bool freed;
};

TEST_F(TowerLidTest, TheLidTurnsRightOnlyAndStopsExactlyAtTheFullTurn) {
  const LidCase cases[] = {
      {"two strokes, the second past the end in one frame", {{300, 300}, {500}}, 1035, true},
      {"leftward only", {{-300, -200}}, 0, false},
      {"back and forth", {{100, -60, 40}, {-30}}, 140, false},
      {"exactly the full turn", {{400, 400, 235}}, 1035, true},
      {"one frame far past", {{1200}}, 1035, true},
  };
  for (const LidCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(loadLid());
    EXPECT_FALSE(lid()->gameType) << "the lid is no puzzle for the hint system";
    ASSERT_TRUE(loopRegistered(kStone));
    for (const std::vector<float>& stroke : c.strokes) {
      pressAt(kPuzzle);
      for (float dx : stroke) moveBy(eng::Vec2(dx, 0), 1);
      release();
    }
    EXPECT_FLOAT_EQ(lid()->disx, c.disx);
    EXPECT_EQ(lid()->hasFinish, c.freed);
    EXPECT_EQ(stepSaved(0), c.freed);
    EXPECT_EQ(loopRegistered(kStone), !c.freed);
    EXPECT_TRUE(turnedBy(obj(kPuzzle), kDown, c.disx, eng::Quat(1, 0, 0, 0)));
    const eng::Vec3 lifted = obj(kPuzzle)->localPosition() - lidRestPos_;
    EXPECT_NEAR(lifted.z, -0.048f * c.disx / 1035, 1e-5f);
    EXPECT_NEAR(lifted.x, 0, 1e-6f);
    EXPECT_NEAR(lifted.y, 0, 1e-6f);
    if (c.freed) {
      EXPECT_EQ(sceneHitAt(screenPointOf(kPuzzle)), nullptr) << "a freed lid is no touch target";
    }
  }
}

// The restore gives the pose of a live full turn, for the usual lift-parallel axis and for
// the default one (where a lift along the turning lid's axis would spin away).
TEST_F(TowerLidTest, ARestoredLidStandsWhereALiveFullTurnLeavesIt) {
  for (const eng::Vec3 axis : {eng::Vec3(0, 0, -1), kDown}) {
    SCOPED_TRACE(::testing::Message() << axis.x << "," << axis.y << "," << axis.z);
    const nlohmann::json fields = {{"Axis", tower_test::vec(axis)}};
    log_.clear();
    ASSERT_NO_FATAL_FAILURE(loadLid(fields));
    pressAt(kPuzzle);
    for (int f = 0; f < 40 && !lid()->hasFinish; ++f) moveBy(eng::Vec2(37, 0), 1);
    release();
    ASSERT_TRUE(lid()->hasFinish);
    const eng::Vec3 livePos = obj(kPuzzle)->localPosition();
    const eng::Quat liveRot = obj(kPuzzle)->localRotation();
    EXPECT_NEAR(glm::length(livePos - lidRestPos_), 0.048f, 1e-5f) << "it rose the whole way";

    restoring({1, 0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_NO_FATAL_FAILURE(loadLid(fields));
    EXPECT_TRUE(lid()->hasFinish);
    EXPECT_LT(glm::length(obj(kPuzzle)->localPosition() - livePos), 1e-5f);
    EXPECT_LT(eng::quatAngle(obj(kPuzzle)->localRotation(), liveRot), 0.05f);
    EXPECT_EQ(countLines("Switch::doSaveFinish"), 1);
    EXPECT_TRUE(sounds_.empty());
  }
}

// The lid's hint only points at it: no skip offer, nothing solved.
TEST_F(TowerLidTest, ItsHintIsTheTapMarker) {
  ASSERT_NO_FATAL_FAILURE(loadLid());
  lid()->showTip();
  ASSERT_TRUE(markerShown());
  EXPECT_LT(glm::length(markerAt() - screenPointOf(kPuzzle)), 2.0f);
  EXPECT_FALSE(lid()->hasFinish);
}

}  // namespace
