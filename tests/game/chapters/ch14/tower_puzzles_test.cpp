// The tower puzzles of chapter 14, in the chapter room, through the real finger path: the
// block links and their toggling back and forth, solving from all out, the restore against
// the tower's stage-1 out moves; the lid's stop at the full turn, its one-way drag and a
// restore pose equal to the live one.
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
using tower_test::TowerWorld;

class TowerBlocksTest : public TowerWorld {};
class TowerLidTest : public TowerWorld {};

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
  restoring({1, 0});
  ASSERT_NO_FATAL_FAILURE(loadBlocks());
  EXPECT_TRUE(blocks()->hasFinish);
  EXPECT_EQ(countLines("Puzzle::doSaveFinish"), 1);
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

    restoring({1, 0});
    ASSERT_NO_FATAL_FAILURE(loadLid(fields));
    EXPECT_TRUE(lid()->hasFinish);
    EXPECT_LT(glm::length(obj(kPuzzle)->localPosition() - livePos), 1e-5f);
    EXPECT_LT(eng::quatAngle(obj(kPuzzle)->localRotation(), liveRot), 0.05f);
    EXPECT_EQ(countLines("Puzzle::doSaveFinish"), 1);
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
