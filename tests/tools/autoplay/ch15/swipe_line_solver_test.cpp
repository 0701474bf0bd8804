// The lotus pad line solved by its solver through the real finger path, in the chapter room:
// the flower dragged pad by pad onto the last one, from the start and from states the player
// left it in, for the advised periods and for periods that keep the pad ahead in line; and the
// plan on its own.
#include "tools/autoplay/ch15/swipe_line_solvers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/chapters/ch15/swipe_line_world.h"

namespace {

using swipe_line_test::kAdvised;
using swipe_line_test::kPuzzle;

class SwipeLineSolverTest : public swipe_line_test::SwipeLineWorld {
 protected:
  // Plays the solver's traces until it has nothing more to do; the number of traces.
  int solveByTraces(int most = 80) {
    int moves = 0;
    for (; moves < most; ++moves) {
      const autoplay::FingerTrace t = autoplay::leadFlowerToLastPad(contextFor(kPuzzle));
      if (t.empty()) break;
      play(t);
    }
    stepSeconds(0.6f);
    return moves;
  }
};

// From the start and from where drags of the player left the flower, the solver's drags take
// it onto the last pad by a shortest way, one step a drag.
TEST_F(SwipeLineSolverTest, TheFlowerIsLedOntoTheLastPadByAShortestWay) {
  struct Case {
    const char* what;
    std::vector<int> periods;
    std::vector<int> before;  // the player's own drags first
    int moves;                // -1: not counted (the Ahead guard's way forward)
  };
  const Case cases[] = {
      {"the advised periods from the start", kAdvised, {}, 14},
      {"the advised periods after three moves", kAdvised, {1, 2, 1}, 11},
      {"the advised periods after a detour", kAdvised, {1, 0, 1, 2}, 15},
      {"every pad every move", {1, 1, 1, 1, 1, 1, 1, 1, 1}, {}, 8},
      {"the pad ahead kept in line", {2, 2, 3, 3, 2, 2, 3, 3, 2}, {1, 2}, 6},
      {"too long to check", {0, 7, 11, 13, 5, 9, 8, 3, 0}, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(loadLine(c.periods));
    for (int to : c.before) ASSERT_NO_FATAL_FAILURE(dragFlowerTo(to));
    ASSERT_FALSE(line()->hasFinish);
    const int start = line()->moveTimes;
    const auto plan = autoplay::planFlowerSteps(line()->rule(), line()->lineState());
    ASSERT_TRUE(plan);
    const int traces = solveByTraces();
    EXPECT_TRUE(line()->hasFinish) << "the flower on pad " << line()->moveIndex << "\n" << log_.joined();
    EXPECT_EQ(traces, line()->moveTimes - start) << "one step a drag";
    if (c.moves >= 0) {
      EXPECT_EQ(plan->moves, c.moves);
      EXPECT_EQ(traces, c.moves);
    }
    EXPECT_EQ(hall()->live, 1);
    EXPECT_TRUE(autoplay::leadFlowerToLastPad(contextFor(kPuzzle)).empty()) << "nothing more once solved";
  }
}

// While the hint plays the solver waits; a line whose flower has no way to the last pad (a pad
// the scene does not give) gets no move, logged.
TEST_F(SwipeLineSolverTest, ItWaitsForTheHintAndMakesNoMoveWithoutAWay) {
  ASSERT_NO_FATAL_FAILURE(loadLine());
  line()->showTip();
  EXPECT_TRUE(autoplay::leadFlowerToLastPad(contextFor(kPuzzle)).empty());

  ASSERT_NO_FATAL_FAILURE(loadLine(kAdvised, [](nlohmann::json& f, nlohmann::json&) { f["arr"][5] = nullptr; }));
  const int moves = solveByTraces();
  EXPECT_FALSE(line()->hasFinish);
  EXPECT_EQ(moves, 0);
  EXPECT_TRUE(log_.hasAt(eng::log::Level::Warning, "no way of the flower leads from pad 0 to the last pad"))
      << log_.joined();
}

TEST(SwipeLinePlan, ItFindsTheShortestWayAndFallsBackOnGoingForward) {
  const std::uint32_t all = (1u << 9) - 1;
  const SwipeLineRule advised(kAdvised, all, SwipeLineRule::Guard::Sides);
  const auto plan = autoplay::planFlowerSteps(advised, advised.start());
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->move, 1);
  EXPECT_EQ(plan->moves, 14);

  // On the last pad there is nothing to do; with pad 4 missing there is no way.
  SwipeLineState end = advised.start();
  end.moveIndex = 8;
  EXPECT_FALSE(autoplay::planFlowerSteps(advised, end));
  const SwipeLineRule gap(kAdvised, all & ~(1u << 4), SwipeLineRule::Guard::Sides);
  EXPECT_FALSE(autoplay::planFlowerSteps(gap, gap.start()));

  // Too long a cycle to search far: forward when the pad ahead is in, else back.
  const SwipeLineRule longCycle({0, 7, 11, 13, 5, 9, 8, 3, 0}, all, SwipeLineRule::Guard::Ahead);
  EXPECT_EQ(longCycle.cycle(), 0);
  SwipeLineState s = longCycle.start();
  s.moveIndex = 4;
  s.set(5, false);
  const auto back = autoplay::planFlowerSteps(longCycle, s);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->move, 3);
}

}  // namespace
