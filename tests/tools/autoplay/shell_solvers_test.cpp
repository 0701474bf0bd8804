// The tower's shell puzzle solved by its solver through the real finger path in chapter 14
// (blocks dragged along their tracks, the push button tapped), from the scene's state and
// from scrambles made by the puzzle's own moves; and its plan on its own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/finger.h"
#include "engine/scene/scene_object.h"
#include "game/chapters/ch14/tower3_game.h"
#include "tests/tools/autoplay/chapter14_solver_run.h"
#include "tools/autoplay/shell_solvers.h"

namespace autoplay_test {
namespace {

using autoplay::ShellBlock;
using autoplay::ShellMove;

class ShellSolver : public Chapter14SolverRun {};

// A block slid in at once, as a finished glide leaves it.
void slideIn(Tower3Game& game, int block) {
  Tower3Item* b = game.allItem[std::size_t(block)].get();
  b->end();
  game.setIn(b);
}

TEST_F(ShellSolver, TheShellIsSolvedByAShortestWayOfSlidesAndButtonPresses) {
  const std::vector<Scramble<std::function<void(Tower3Game&)>>> table = {
      {"the scene's shell", [](Tower3Game&) {}, 6},
      // The press starts the shell's turn (the solver waits for it to end); it turns the
      // scene's shell round a quarter as a whole, so the way is as long.
      {"the button pressed once", [](Tower3Game& g) { g.onDown(eng::Finger{}); }, 6},
      // Facings 0 and 3 next to each other in the core: one of them must come out again.
      {"blocks 0 and 1 in", [](Tower3Game& g) { slideIn(g, 0);
         slideIn(g, 1); }, 6},
      {"blocks 0 and 2 in", [](Tower3Game& g) { slideIn(g, 0);
         slideIn(g, 2); }, 4},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(t.name);
    const Solve s = solveStep(kShell, [&](BaseActionItem& item) { t.state(dynamic_cast<Tower3Game&>(item)); });
    expectSolvedIn(s, kShell, t.moves);
  }
  EXPECT_EQ(log_.errors(), std::vector<std::string>{});
}

// What the player sees on arriving tells the solution: the blocks carry one to four pips in
// their order, and the carved panel beside the shell shows, by the same pips, the way each
// must face; those facings count up in block order, as the puzzle wants them.
TEST_F(ShellSolver, ThePanelBesideTheShellShowsFacingsThatSolveIt) {
  const Solve s = solveStep(kShell, [&](BaseActionItem& item) {
    auto& game = dynamic_cast<Tower3Game&>(item);
    const eng::SceneObject* panel = item.roomPart->object()->findChild("OrderPanel");
    ASSERT_NE(panel, nullptr);
    // Where a mark lies from its piece's centre, across the wall (the panel and the shell face
    // the same way).
    const eng::Vec3 across = panel->forward();
    auto direction = [&](const eng::SceneObject& piece, const char* mark) {
      const eng::SceneObject* m = piece.findChild(mark);
      if (!m) return eng::Vec3(0.0f);
      const eng::Vec3 d = m->position() - piece.position();
      return glm::normalize(d - across * glm::dot(d, across));
    };
    auto pips = [](const eng::SceneObject& piece) {
      const eng::SceneObject* p = piece.findChild("Pips");
      return p ? int(p->childCount()) : 0;
    };
    ASSERT_EQ(game.allItem.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pips(*game.allItem[std::size_t(i)]->object()), i + 1) << "block " << i;
    std::vector<int> shown;
    for (int k = 1; k <= 4; ++k) {
      const eng::SceneObject* icon = panel->findChild("Block" + std::to_string(k));
      ASSERT_NE(icon, nullptr) << k;
      EXPECT_EQ(pips(*icon), k);
      // The facing whose block points the way the panel's mark points (the scene's blocks
      // start facing four different ways).
      const eng::Vec3 want = direction(*icon, "Mark");
      for (const auto& b : game.allItem)
        if (glm::dot(direction(*b->object(), "Arrow"), want) > 0.95f) shown.push_back(b->dirType);
      ASSERT_EQ(shown.size(), std::size_t(k)) << "no block faces the way icon " << k << " does";
    }
    EXPECT_TRUE(Tower3Game::facingsInOrder(shown)) << shown[0] << shown[1] << shown[2] << shown[3];
  });
  EXPECT_TRUE(s.scrambled);
  EXPECT_TRUE(s.solvedOnly(kShell)) << autoplay::formatResult(s.result);
}

TEST(ShellSolverPlan, ItKeepsThePuzzlesRulesAndFindsTheShortestWay) {
  // The scene: all out in places 0..3 facing 0, 3, 2, 1.
  const std::vector<ShellBlock> scene = {{false, 0, 0}, {false, 1, 3}, {false, 2, 2}, {false, 3, 1}};
  const auto plan = autoplay::planShellMoves(scene);
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->moves, 6) << "two slides in, two presses, two slides in";
  EXPECT_FALSE(plan->move.button) << "a press first would turn every block";

  // Solved already: nothing to do.
  EXPECT_FALSE(autoplay::planShellMoves({{true, 0, 2}, {true, 1, 3}, {true, 2, 0}, {true, 3, 1}}));

  // A block facing like another one cannot move: all in and all facing alike, nothing can
  // be done (and the button turns no block).
  EXPECT_FALSE(autoplay::planShellMoves({{true, 0, 0}, {true, 1, 0}, {true, 2, 0}, {true, 3, 0}}));

  // The last block out in front of place 2 of the core, which block 2 holds, and facing like
  // it: the shell carries it round to the free place 3 (facing 3 there), then it goes in.
  const std::vector<ShellBlock> taken = {{true, 0, 0}, {true, 1, 1}, {true, 2, 2}, {false, 2, 2}};
  const auto around = autoplay::planShellMoves(taken);
  ASSERT_TRUE(around);
  EXPECT_TRUE(around->move.button);
  EXPECT_EQ(around->moves, 2);
}

}  // namespace
}  // namespace autoplay_test
