#pragma once
// A puzzle of chapter 14 solved by its solver through the real finger path: the chapter is
// played by the hint up to the puzzle's step on a data folder of the test's own, the game is
// started again on that folder, and the player without skips walks to the puzzle and solves
// it move by move (autoplay.h, puzzle_solvers.h), every press checked by the reach rule. A
// scramble may put the puzzle in another state first: it runs once, the first frame the
// player stands in the puzzle's room part, before its first move.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/util/log.h"
#include "game/core/game_manager.h"
#include "game/frontend/kest_localization.h"
#include "game/interaction/base_action_item.h"
#include "game/register_game.h"
#include "game/room/base_room_part.h"
#include "game/room/kest_room_manager.h"
#include "tests/tools/autoplay/autoplay_run_fixture.h"
#include "tools/autoplay/autoplay.h"

namespace autoplay_test {

inline const std::string kChapter14Scene = std::string(VELLAMAR_SOURCE_DIR) + "/assets/scenes/chapter14.json";

// The chapter's puzzles, by their index in its step list.
enum Chapter14Step { kTrigramDials = 7, kRings = 8, kBlocks = 9, kShell = 10, kPistons = 11, kLineTiles = 14 };

// A row of a test's table: a state to bring the puzzle into, and the moves of a shortest way
// from it.
template <class State>
struct Scramble {
  std::string name;
  State state;
  int moves;
};

class Chapter14SolverRun : public AutoplayRunTest {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kChapter14Scene)) GTEST_SKIP() << kChapter14Scene << " is not there yet";
    eng::log::setMinLevel(eng::log::Level::Warning);
    registerGameTypes();
  }
  void TearDown() override {
    AutoplayRunTest::TearDown();
    eng::log::setMinLevel(eng::log::Level::Info);
  }

  // What solving the step came to.
  struct Solve {
    autoplay::Result result;
    bool scrambled = false;  // the scramble ran before the first move
    int moves() const { return result.solverMoves; }
    // Only the puzzle's step was finished, and the run stopped there.
    bool solvedOnly(int step) const {
      return result.outcome == autoplay::Outcome::Stopped && result.finished.size() == 1 &&
             result.finished[0].index == step;
    }
  };

  // The run solved `step`, from its scramble, in `moves` moves, and stopped there.
  static void expectSolvedIn(const Solve& s, int step, int moves) {
    EXPECT_TRUE(s.scrambled) << "the scramble never ran";
    EXPECT_TRUE(s.solvedOnly(step)) << autoplay::formatResult(s.result);
    EXPECT_EQ(s.moves(), moves);
  }

  // Plays up to step `step` by the hint, then that step without skips, `scramble` (if any)
  // applied to the puzzle when the player first stands in its room part.
  Solve solveStep(int step, const std::function<void(BaseActionItem&)>& scramble = {},
                  const autoplay::Options& noSkip = {}) {
    freshFolder("vel_solver14");
    autoplay::Options hinted;
    hinted.stopAfterSteps = step;
    const autoplay::Result before = run(kChapter14Scene, hinted, [] { KestLocalization::Instance(); });
    EXPECT_EQ(before.outcome, autoplay::Outcome::Stopped) << autoplay::formatResult(before);

    Solve s;
    autoplay::Options o = noSkip;
    o.noSkip = true;
    o.stopAfterSteps = 1;
    bool pending = bool(scramble);
    o.onFrame = [&] {
      if (!pending) return;
      const GameManager* gm = GameManager::instance();
      const KestRoomManager* rooms = KestRoomManager::instance();
      if (!gm || !rooms || std::size_t(step) >= gm->allStepArr.size()) return;
      BaseActionItem* puzzle = gm->allStepArr[std::size_t(step)].get();
      if (!puzzle || puzzle->hasFinish || !puzzle->roomPart || rooms->curRoom.get() != puzzle->roomPart.get()) return;
      pending = false;
      scramble(*puzzle);
      s.scrambled = true;
    };
    s.result = run(kChapter14Scene, o, [] { KestLocalization::Instance(); });
    return s;
  }
};

}  // namespace autoplay_test
