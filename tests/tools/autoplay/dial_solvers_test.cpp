// The trigram dials solved by their solver through the real finger path in chapter 14 (each
// dial circled round its centre onto the sign the key tablet shows), from the scene's state
// and from other scrambles, one dial a move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/chapters/ch14/ba_gua_game.h"
#include "tests/tools/autoplay/chapter14_solver_run.h"

namespace autoplay_test {
namespace {

class DialSolvers : public Chapter14SolverRun {};

TEST_F(DialSolvers, TheTrigramDialsAreSetOneDialAMoveTheShortWayRound) {
  // The segments each dial is put on (none: the scene's start 4, 6, 5, 1); the targets are 2,
  // 1, 0, 5 (of eight segments).
  const std::vector<Scramble<std::vector<int>>> table = {
      {"the scene's dials", {}, 4},
      {"one dial a segment past its target", {2, 1, 7, 5}, 1},
      {"half a turn from every target", {6, 5, 4, 1}, 4},
      {"all on segment 0", {0, 0, 0, 0}, 3},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(t.name);
    const Solve s = solveStep(kTrigramDials, [&](BaseActionItem& item) {
      const auto dials = dynamic_cast<BaGuaGame&>(item).items();
      for (std::size_t i = 0; i < t.state.size() && i < dials.size(); ++i) dials[i]->ready(t.state[i]);
    });
    expectSolvedIn(s, kTrigramDials, t.moves);
  }
  EXPECT_EQ(log_.errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace autoplay_test
