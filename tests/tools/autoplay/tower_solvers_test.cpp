// The tower's ring, block and piston puzzles solved by their solvers through the real finger
// path in chapter 14, from the scene's state and from other scrambles, with no more moves
// than a shortest way has; and the plans of the blocks and the pistons on their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/chapters/ch14/tower2_game.h"
#include "game/chapters/ch14/tower4_game.h"
#include "game/puzzles/tower1_game.h"
#include "tests/tools/autoplay/chapter14_solver_run.h"
#include "tools/autoplay/tower_solvers.h"

namespace autoplay_test {
namespace {

class TowerSolvers : public Chapter14SolverRun {};

TEST_F(TowerSolvers, TheRingsAreAlignedOneRingAMove) {
  // The step each ring is put on (none: the scene's 1, 3, 0, 2, all different, so the lowest,
  // 0, is the goal).
  const std::vector<Scramble<std::vector<int>>> table = {
      {"the scene's rings", {}, 3},
      {"two on step 2", {2, 2, 1, 3}, 2},
      {"one ring off", {0, 0, 0, 1}, 1},
      {"a tie of steps 1 and 3", {3, 1, 3, 1}, 2},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(t.name);
    const Solve s = solveStep(kRings, [&](BaseActionItem& item) {
      auto& game = dynamic_cast<Tower1Game&>(item);
      for (std::size_t i = 0; i < t.state.size() && i < game.allItem.size(); ++i) {
        Tower1Item* ring = game.allItem[i].get();
        ring->index = t.state[i];
        ring->object()->setLocalRotation(eng::angleAxis(float(game.segmentAng * t.state[i]), game.Axis));
      }
    });
    expectSolvedIn(s, kRings, t.moves);
  }
  EXPECT_EQ(log_.errors(), std::vector<std::string>{});
}

TEST_F(TowerSolvers, TheBlocksAreTappedInByAShortestSeriesOfTaps) {
  // From all out (the scene, once the tower's first flight has ended) the state is the
  // blocks still out after the taps given.
  const std::vector<Scramble<std::vector<int>>> table = {
      {"all out", {}, 3},
      {"after a tap on block 4", {4}, 2},
      {"after taps on blocks 0 and 1", {0, 1}, 1},
      {"after taps on blocks 2, 5 and 7", {2, 5, 7}, 2},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(t.name);
    const Solve s = solveStep(kBlocks, [&](BaseActionItem& item) {
      auto& game = dynamic_cast<Tower2Game&>(item);
      for (int tapped : t.state) {
        std::vector<int> moved = Tower2Game::linkedBlocks()[std::size_t(tapped)];
        moved.push_back(tapped);
        for (int b : moved) {
          Tower2Item* block = game.allItem[std::size_t(b)].get();
          if (block->isIn) {
            block->object()->setLocalPosition(block->outPos);
            block->isIn = false;
          } else {
            block->end();
          }
        }
      }
    });
    expectSolvedIn(s, kBlocks, t.moves);
  }
  EXPECT_EQ(log_.errors(), std::vector<std::string>{});
}

TEST_F(TowerSolvers, ThePistonsAreDraggedTwoStepsDownPairByPair) {
  // Pistons 0 and 1 are linked, and 2 and 3; steps 0 (top) .. -4, the goal -2.
  const std::vector<Scramble<std::vector<int>>> table = {
      {"all up (the scene)", {}, 4},
      {"scattered", {-4, -1, 0, -3}, 4},
      {"one pair done", {-2, -2, 0, -4}, 1},
      {"all at the bottom", {-4, -4, -4, -4}, 4},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(t.name);
    const Solve s = solveStep(kPistons, [&](BaseActionItem& item) {
      auto& game = dynamic_cast<Tower4Game&>(item);
      for (std::size_t i = 0; i < t.state.size() && i < game.allItem.size(); ++i) {
        Tower4Item* p = game.allItem[i].get();
        eng::Vec3 local = p->piston()->localPosition();
        local.z = game.offStep * float(t.state[i]);
        p->piston()->setLocalPosition(local);
        p->stepNum = t.state[i];
      }
    });
    expectSolvedIn(s, kPistons, t.moves);
  }
  EXPECT_EQ(log_.errors(), std::vector<std::string>{});
}

// What the player sees tells the goal: beside each piston a yellow mark lies at the height its
// head comes to on the goal step.
TEST_F(TowerSolvers, EachPistonsMarkLiesWhereItsHeadRestsOnTheGoalStep) {
  const Solve s = solveStep(kPistons, [&](BaseActionItem& item) {
    auto& game = dynamic_cast<Tower4Game&>(item);
    const eng::SceneObject* rig = game.allItem[0]->piston()->parent();
    for (std::size_t i = 0; i < game.allItem.size(); ++i) {
      SCOPED_TRACE("piston " + std::to_string(i));
      eng::SceneObject* piston = game.allItem[i]->piston();
      const eng::SceneObject* head = piston->findChild("Head");
      const eng::SceneObject* mark = rig->findChild("Mark" + std::to_string(i));
      ASSERT_TRUE(head && mark);
      const eng::Vec3 start = piston->localPosition();
      piston->setLocalPosition(eng::Vec3(start.x, start.y, game.offStep * float(Tower4Game::kGoalStep)));
      const eng::Vec3 atGoal = head->position();
      piston->setLocalPosition(start);
      EXPECT_NEAR(mark->position().y, atGoal.y, 1e-3f) << "the mark is level with the head on the goal step";
      EXPECT_NEAR(mark->position().x, atGoal.x, 1e-3f) << "the mark is behind its own piston";
      EXPECT_GT(head->position().y, mark->position().y + 0.05f) << "at the start the head stands above its mark";
    }
  });
  expectSolvedIn(s, kPistons, 4);
}

// ---- the plans alone ----

TEST(TowerSolverPlans, BlockTapsFindAShortestSeriesOrNone) {
  const std::vector<std::vector<int>>& links = Tower2Game::linkedBlocks();
  const std::vector<bool> allOut(8, false), allIn(8, true);
  const auto fromOut = autoplay::planBlockTaps(allOut, links);
  ASSERT_TRUE(fromOut);
  EXPECT_EQ(fromOut->moves, 3) << "blocks 0, 1 and 6";
  EXPECT_FALSE(autoplay::planBlockTaps(allIn, links)) << "nothing to do";
  // Blocks 4 and 5 always move together: one of them out alone cannot be brought in.
  std::vector<bool> oneOut = allIn;
  oneOut[4] = false;
  EXPECT_FALSE(autoplay::planBlockTaps(oneOut, links));
}

TEST(TowerSolverPlans, PistonDragsRespectTheLinksAndTheTrack) {
  const std::vector<int> linked = {1, 0, 3, 2};
  const auto fromTop = autoplay::planPistonDrags({0, 0, 0, 0}, linked, -4, 0, -2);
  ASSERT_TRUE(fromTop);
  EXPECT_EQ(fromTop->moves, 4);
  // From the top a piston dragged two down leaves its linked one held at the top, and the
  // linked one dragged down after brings the first back up: the first drag goes to the bottom.
  EXPECT_EQ(fromTop->move.toStep, -4);
  EXPECT_FALSE(autoplay::planPistonDrags({-2, -2, -2, -2}, linked, -4, 0, -2));
  // Unlinked pistons are one drag each.
  const auto alone = autoplay::planPistonDrags({0, -3}, {-1, -1}, -4, 0, -2);
  ASSERT_TRUE(alone);
  EXPECT_EQ(alone->moves, 2);
}

}  // namespace
}  // namespace autoplay_test
