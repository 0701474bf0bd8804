// The turning line tiles solved by their solver through the real finger path in chapter 14
// (each tile circled round onto a quarter where its line joins the ends), from the scene's
// state and from other scrambles, one tile a move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/chapters/ch14/drag_line_conn_game.h"
#include "tests/tools/autoplay/chapter14_solver_run.h"

namespace autoplay_test {
namespace {

class LineSolvers : public Chapter14SolverRun {};

TEST_F(LineSolvers, TheLineTilesAreTurnedOntoTheirLineOneTileAMove) {
  // The quarter each tile is put on (none: the scene's 1, 3, 1). Every tile carries a straight
  // piece: quarters 0 and 2 join the ends.
  const std::vector<Scramble<std::vector<int>>> table = {
      {"the scene's tiles", {}, 3},
      {"one tile across", {0, 1, 2}, 1},
      {"two tiles across", {3, 3, 0}, 2},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(t.name);
    const Solve s = solveStep(kLineTiles, [&](BaseActionItem& item) {
      auto& game = dynamic_cast<DragLineConnGame&>(item);
      for (std::size_t i = 0; i < t.state.size() && i < game.allItem.size(); ++i) {
        LineItem* tile = game.allItem[i].get();
        tile->curIndex = t.state[i];
        tile->object()->setLocalRotation(eng::angleAxis(game.Segment * float(t.state[i]), game.Axis));
      }
    });
    expectSolvedIn(s, kLineTiles, t.moves);
  }
  EXPECT_EQ(log_.errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace autoplay_test
