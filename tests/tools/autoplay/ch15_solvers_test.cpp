// Chapter 15's frog chess board and eye dial solved by their solvers through the real finger
// path: the puzzle in the chapter room (the worlds of tests/game/chapters/ch15), brought into a
// state by the player's own moves, then the autoplayer without skips solves it move by move
// (every press checked by the reach rule) in as many moves as a shortest way has. And the
// plans on their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/chapters/ch15/eye_dial_world.h"
#include "tests/game/chapters/ch15/frog_board_world.h"
#include "tools/autoplay/autoplay.h"
#include "tools/autoplay/ch15/eye_dial_solver.h"
#include "tools/autoplay/ch15/frog_board_solver.h"

namespace autoplay_test {
namespace {

// The autoplayer without skips on the loaded world, stopped once the puzzle's step is done.
autoplay::Result solveHere(eng::World& world, eng::HeadlessPlatform& platform) {
  autoplay::Options o;
  o.noSkip = true;
  o.stopAfterSteps = 1;
  o.stallSeconds = 60;
  autoplay::Autoplayer player(world, platform.fingers(), o);
  return player.run();
}

bool solvedPuzzleOnly(const autoplay::Result& r) {
  return r.outcome == autoplay::Outcome::Stopped && r.finished.size() == 1 && r.finished[0].index == 0;
}

// ---- the frog board ----

class FrogBoardSolver : public frog_test::FrogBoardWorld {};

TEST_F(FrogBoardSolver, TheBoardIsSolvedByAShortestWayOfTaps) {
  struct Case {
    const char* what;
    std::vector<std::string> before;  // the player's own moves first
    int moves;
  };
  const std::vector<std::string>& s = frog_test::kSolution;
  const Case cases[] = {
      {"from the start", {}, 8},
      {"halfway through the solution", {s[0], s[1], s[2], s[3]}, 4},
      {"one move from the end", {s.begin(), s.end() - 1}, 1},
      {"C there and back", {"C", "C"}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(loadBoard());
    ASSERT_NO_FATAL_FAILURE(moves(c.before));
    const autoplay::Result r = solveHere(*world_, platform_);
    EXPECT_TRUE(solvedPuzzleOnly(r)) << autoplay::formatResult(r);
    EXPECT_EQ(r.solverMoves, c.moves);
    EXPECT_EQ(r.passAccepts + r.hintPresses, 0);
    EXPECT_TRUE(board()->hasFinish);
    EXPECT_EQ(layout(), "CD_AB");
    EXPECT_EQ(liveReactions(), 1);
  }
  EXPECT_TRUE(errors().empty()) << log_.joined();
}

TEST(FrogBoardPlan, ItMovesOnlyIntoTheEmptyCellAndFindsTheShortestWay) {
  const auto plan = autoplay::planFrogMoves({1, 1, 0, -1, -1});
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->moves, 8);
  EXPECT_TRUE(plan->move == 1 || plan->move == 3 || plan->move == 0 || plan->move == 4);
  const auto last = autoplay::planFrogMoves({-1, 0, -1, 1, 1});
  ASSERT_TRUE(last);
  EXPECT_EQ(last->moves, 1);
  EXPECT_EQ(last->move, 2) << "the frog on cell 2 steps back";
  EXPECT_FALSE(autoplay::planFrogMoves({-1, -1, 0, 1, 1})) << "solved";
  EXPECT_FALSE(autoplay::planFrogMoves({-1, -1, 1, 1, 1})) << "no empty cell";
  // The empty cell at an end: only its two neighbours can move.
  const auto edge = autoplay::planFrogMoves({0, 1, 1, -1, -1});
  ASSERT_TRUE(edge);
  EXPECT_TRUE(edge->move == 1 || edge->move == 2);
}

// ---- the eye dial ----

class EyeDialSolver : public eye_test::EyeDialWorld {};

TEST_F(EyeDialSolver, TheTilesAreMatchedByAShortestWayOfTapsAndTurns) {
  struct Case {
    const char* what;
    std::vector<int> passData;  // every tile starts in state 1, the dial on position 0
    int moves;
  };
  const Case cases[] = {
      {"the scene's pattern: tiles 0 and 3 alone, the dial there and back", {0, 1, 1, 0}, 4},
      {"the tile under the dial", {0, 1, 1, 1}, 1},
      {"every tile: one position on", {0, 0, 0, 0}, 1},
      {"tile 1 alone: there, a tap, on again", {1, 0, 1, 1}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(loadEye({{"passData", c.passData}}));
    const autoplay::Result r = solveHere(*world_, platform_);
    EXPECT_TRUE(solvedPuzzleOnly(r)) << autoplay::formatResult(r);
    EXPECT_EQ(r.solverMoves, c.moves);
    EXPECT_EQ(r.passAccepts + r.hintPresses, 0);
    EXPECT_TRUE(eye()->hasFinish);
    EXPECT_EQ(types(), c.passData);
    EXPECT_EQ(liveReactions(), 1);
  }
  EXPECT_TRUE(errors().empty()) << log_.joined();
}

// From a state the player left: the dial on another position and a tile flipped.
TEST_F(EyeDialSolver, ItWorksFromTheStateThePlayerLeft) {
  ASSERT_NO_FATAL_FAILURE(loadEye());
  ASSERT_NO_FATAL_FAILURE(turnDial(180));  // position 2, the states kept
  ASSERT_NO_FATAL_FAILURE(tapOn(eye_test::tilePath(2)));
  waitFlips();
  ASSERT_EQ(types(), (std::vector<int>{1, 1, 0, 1}));
  autoplay::EyeTiles s{types(), {0, 1, 2, 3}, eye_test::kPass, 2, 4};
  const auto plan = autoplay::planEyeMoves(s, {-2, -1, 1, 2});
  ASSERT_TRUE(plan);
  const autoplay::Result r = solveHere(*world_, platform_);
  EXPECT_TRUE(solvedPuzzleOnly(r)) << autoplay::formatResult(r);
  EXPECT_EQ(r.solverMoves, plan->moves);
  EXPECT_EQ(types(), eye_test::kPass);
}

TEST(EyeDialPlan, TapsNeedTheDialAndOddTurnsFlipEveryTile) {
  const std::vector<int> turns = {-2, -1, 1, 2};
  // Tile 0 alone is wrong, and no tile is unlocked where the dial points: a turn first (each
  // way takes three moves: an odd turn, a tap on tile 0, an odd turn; or an even turn, a tap
  // on tile 1, an odd turn).
  autoplay::EyeTiles s{{1, 1}, {1, 2}, {0, 1}, 0, 4};
  auto plan = autoplay::planEyeMoves(s, turns);
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->moves, 3);
  EXPECT_EQ(plan->move.tile, -1);
  // Every tile wrong: one odd turn.
  s = {{1, 1, 1}, {0, 1, 2}, {0, 0, 0}, 0, 4};
  plan = autoplay::planEyeMoves(s, turns);
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->moves, 1);
  EXPECT_EQ(std::abs(plan->move.turn) % 2, 1);
  // Without turns, a tile the dial does not point at cannot be flipped.
  s = {{1, 1}, {0, 1}, {1, 0}, 0, 4};
  EXPECT_FALSE(autoplay::planEyeMoves(s, {}));
  // A tile without a target is not looked at; all others right: nothing to do.
  s = {{1, 0}, {0, 1}, {1, -1}, 0, 4};
  EXPECT_FALSE(autoplay::planEyeMoves(s, turns));
}

}  // namespace
}  // namespace autoplay_test
