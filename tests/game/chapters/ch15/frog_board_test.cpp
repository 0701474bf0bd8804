// The frog chess board (QingWaQiGame) through the real finger path: the start, a move (its
// model, its timing, its sounds, the placeholder taking the place left), the solution, layouts
// with the empty cell in the middle that are not solved, taps during a move, the hint from a
// half-played board and during each phase of a move, the step completed only once, a restored
// step, and scene data that is wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "tests/game/chapters/ch15/frog_board_world.h"

namespace frog_test {
namespace {

class FrogBoardTest : public FrogBoardWorld {
 protected:
  // The demonstration has run to its end (at most 30 s).
  void waitForHint() { framesUntil([this] { return board()->hasFinish; }, 30 * 60); }
  // The end of the solution: every frog set down on its new cell, the step done once.
  void expectSolvedOnce() {
    EXPECT_TRUE(board()->hasFinish);
    EXPECT_EQ(layout(), "CD_AB");
    EXPECT_EQ(shownLayout(), "CD_AB");
    for (const std::string& n : {"A", "B", "C", "D"}) EXPECT_NEAR(frogObj(n)->localPosition().z, kDownZ, 1e-5f) << n;
    EXPECT_EQ(liveReactions(), 1);
    EXPECT_TRUE(stepSaved(0));
    EXPECT_TRUE(input().isOn());
  }
  // Taps on every frog, and a few seconds: nothing moves, sounds or completes again.
  void expectNoMoreMoves() {
    sounds_.clear();
    for (const std::string& n : {"A", "B", "C", "D"}) {
      tap(screenPointOf(frogObj(n)->position()));
    }
    stepSeconds(3);
    EXPECT_TRUE(sounds_.empty());
    EXPECT_EQ(layout(), "CD_AB");
    EXPECT_EQ(shownLayout(), "CD_AB");
    EXPECT_EQ(liveReactions(), 1);
  }
};

TEST_F(FrogBoardTest, TheBoardStartsWithTheEmptyCellInTheMiddle) {
  ASSERT_NO_FATAL_FAILURE(loadBoard());
  QingWaQiGame* g = board();
  EXPECT_TRUE(g->gameType);
  EXPECT_EQ(layout(), "AB_CD");
  EXPECT_EQ(g->emptyIndex, 2);
  EXPECT_EQ(g->emptyItem.get(), frog("Empty"));
  EXPECT_FALSE(frogObj("Empty")->activeSelf()) << "the placeholder is hidden";
  EXPECT_EQ(g->tempArr, g->arr);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(kStart[std::size_t(i)]);
    QiDownItem* p = frog(kStart[std::size_t(i)]);
    EXPECT_EQ(p->index, i);
    EXPECT_EQ(p->initIndex, i);
    EXPECT_EQ(p->game.get(), g);
    EXPECT_EQ(p->dir, i >= 3 ? -1 : 1);
  }
  EXPECT_FALSE(g->isSolved());
  EXPECT_TRUE(errors().empty()) << log_.joined();
}

// From the start every frog can move: A and D jump over their neighbour into cell 2, B and C
// step into it. The model changes at the tap; the frog lifts, pauses, slides to where the
// empty cell is and is set down, about 2 s in all; then the placeholder takes its old place.
TEST_F(FrogBoardTest, EveryFrogCanMoveIntoTheEmptyCellFromTheStart) {
  struct Case {
    const char* frog;
    int from;
    const char* after;
  };
  const Case cases[] = {{"A", 0, "_BACD"}, {"B", 1, "A_BCD"}, {"C", 3, "ABC_D"}, {"D", 4, "ABDC_"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frog);
    ASSERT_NO_FATAL_FAILURE(loadBoard());
    eng::SceneObject* o = frogObj(c.frog);
    const eng::Vec3 start = o->localPosition();
    ASSERT_NO_FATAL_FAILURE(tapFrog(c.frog));
    EXPECT_EQ(layout(), c.after) << "the model changes at the tap";
    EXPECT_EQ(board()->emptyIndex, c.from);
    EXPECT_EQ(frog(c.frog)->index, 2);
    EXPECT_EQ(frog("Empty")->index, c.from);
    EXPECT_FALSE(board()->canDown);
    EXPECT_EQ(sounds_, std::vector<std::string>{kLift});
    stepSeconds(0.6f);
    EXPECT_NEAR(o->localPosition().z, kUpZ, 1e-4f) << "lifted";
    EXPECT_NEAR(o->localPosition().x, start.x, 1e-5f) << "not yet sliding";
    EXPECT_EQ(played(kSlide), 1);
    const int frames = waitMove();
    EXPECT_NEAR(38 + frames, 120, 6) << "a move takes about 2 s";
    EXPECT_NEAR(o->localPosition().x, cellX(2), 1e-5f);
    EXPECT_NEAR(o->localPosition().z, kDownZ, 1e-5f);
    EXPECT_NEAR(glm::length(frogObj("Empty")->localPosition() - start), 0, 1e-5f) << "the placeholder takes the place left";
    EXPECT_TRUE(board()->canDown);
    EXPECT_FALSE(board()->hasFinish);
    EXPECT_EQ(sounds_, (std::vector<std::string>{kLift, kSlide}));
  }
}

TEST_F(FrogBoardTest, TheEightMovesOfTheSolutionSolveTheBoard) {
  ASSERT_NO_FATAL_FAILURE(loadBoard());
  for (std::size_t i = 0; i + 1 < kSolution.size(); ++i) {
    ASSERT_NO_FATAL_FAILURE(move(kSolution[i]));
    ASSERT_FALSE(board()->hasFinish) << "after move " << i + 1;
  }
  EXPECT_EQ(layout(), "C_DAB");
  ASSERT_NO_FATAL_FAILURE(move(kSolution.back()));
  expectSolvedOnce();
  EXPECT_EQ(played(kLift), 8);
  EXPECT_TRUE(errors().empty()) << log_.joined();
  expectNoMoreMoves();
}

// Moves that bring the empty cell back to the middle without the left-facing frogs on cells 0
// and 1: the board waits for the next tap.
TEST_F(FrogBoardTest, OtherLayoutsWithTheEmptyCellInTheMiddleAreNotSolved) {
  struct Case {
    const char* what;
    std::vector<std::string> moves;
    const char* layout;
  };
  const Case cases[] = {
      {"C there and back", {"C", "C"}, "AB_CD"},
      {"the right-facing pair swapped", {"A", "B", "A"}, "BA_CD"},
      {"the left-facing pair swapped", {"D", "C", "D"}, "AB_DC"},
      {"halfway through the solution", {"C", "B", "A", "C"}, "CA_BD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(loadBoard());
    ASSERT_NO_FATAL_FAILURE(moves(c.moves));
    EXPECT_EQ(layout(), c.layout);
    EXPECT_EQ(shownLayout(), c.layout);
    EXPECT_EQ(board()->emptyIndex, 2);
    EXPECT_FALSE(board()->hasFinish);
    EXPECT_TRUE(board()->canDown);
    EXPECT_EQ(liveReactions(), 0);
  }
}

// During a move, a tap on a frog that could move once it ends (B can jump into cell 3 as soon
// as C has left it) does nothing, in every phase of the move: lifting, the pause before the
// slide, sliding, setting down.
TEST_F(FrogBoardTest, TapsDuringAMoveAreIgnored) {
  ASSERT_NO_FATAL_FAILURE(loadBoard());
  const eng::Vec3 b = frogObj("B")->localPosition();
  ASSERT_NO_FATAL_FAILURE(tapFrog("C"));
  int elapsed = 1;  // frames since the press that started the move
  for (int frame : {10, 36, 70, 110}) {
    SCOPED_TRACE(frame);
    steps(frame - elapsed);
    ASSERT_TRUE(board()->moving());
    ASSERT_NO_FATAL_FAILURE(tapFrog("B"));
    elapsed = frame + 2;
    EXPECT_EQ(layout(), "ABC_D");
    EXPECT_EQ(frog("B")->index, 1);
    EXPECT_NEAR(glm::length(frogObj("B")->localPosition() - b), 0, 1e-6f);
    EXPECT_EQ(played(kLift), 1);
  }
  waitMove();
  ASSERT_NO_FATAL_FAILURE(move("B"));
  EXPECT_EQ(layout(), "A_CBD") << "once the move has ended, B jumps";
}

// A hint on a half-played board puts every frog back on its start cell and plays the eight
// moves of the solution with input off; the board ends solved, once. (A demonstration working
// on the played board instead of a copy of the start finds no move for its fourth step.)
TEST_F(FrogBoardTest, TheHintFromAHalfPlayedBoardSolvesItInEightMoves) {
  ASSERT_NO_FATAL_FAILURE(loadBoard());
  ASSERT_NO_FATAL_FAILURE(moves({"D", "C", "B"}));
  ASSERT_EQ(layout(), "A_DBC");
  sounds_.clear();
  board()->showTip();
  EXPECT_FALSE(input().isOn());
  EXPECT_EQ(layout(), "AB_CD") << "back to the start at once";
  EXPECT_EQ(shownLayout(), "AB_CD");
  EXPECT_EQ(board()->tempArr, board()->arr);
  stepSeconds(0.45f);
  EXPECT_TRUE(sounds_.empty()) << "the first move waits half a second";
  const int frames = framesUntil([this] { return board()->hasFinish; }, 30 * 60);
  EXPECT_NEAR(27 + frames, 60 * 16.5, 40) << "half a second and eight moves of 2 s";
  expectSolvedOnce();
  EXPECT_EQ(played(kLift), 8);
  EXPECT_EQ(played(kSlide), 8);
  EXPECT_TRUE(errors().empty()) << log_.joined();
  expectNoMoreMoves();
}

// The hint accepted while a move is under way stops it, whatever its phase: a move that went
// on (the slide after the pause, above all) would land in the demonstration, count as one of
// its moves and throw it out of step. The demonstration still makes exactly eight moves.
TEST_F(FrogBoardTest, TheHintDuringAMoveStopsItAndStillSolvesInEightMoves) {
  struct Case {
    const char* phase;
    int frames;  // after the press that started C's move
  };
  const Case cases[] = {{"lifting", 10}, {"the pause before the slide", 36}, {"sliding", 70}, {"setting down", 110}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    ASSERT_NO_FATAL_FAILURE(loadBoard());
    ASSERT_NO_FATAL_FAILURE(moves({"C", "B"}));
    eng::SceneObject* a = frogObj("A");
    const eng::Vec3 from = a->localPosition();
    ASSERT_NO_FATAL_FAILURE(tapFrog("A"));
    steps(c.frames - 1);
    ASSERT_TRUE(board()->moving());
    if (c.frames == 36) {
      ASSERT_NEAR(a->localPosition().z, kUpZ, 1e-4f) << "lifted";
      ASSERT_NEAR(a->localPosition().x, from.x, 1e-6f) << "and not yet sliding";
    }
    sounds_.clear();
    board()->showTip();
    EXPECT_FALSE(board()->moving());
    EXPECT_EQ(shownLayout(), "AB_CD");
    EXPECT_NEAR(a->localPosition().z, kDownZ, 1e-6f);
    framesUntil([this] { return board()->hasFinish; }, 30 * 60);
    expectSolvedOnce();
    EXPECT_EQ(played(kLift), 8);
    EXPECT_EQ(played(kSlide), 8);
    EXPECT_TRUE(errors().empty()) << log_.joined();
    ASSERT_NO_FATAL_FAILURE(expectNoMoreMoves());
  }
}

TEST_F(FrogBoardTest, ASecondHintDuringTheDemonstrationChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(loadBoard());
  board()->showTip();
  stepSeconds(3);
  const std::string during = layout();
  board()->showTip();
  EXPECT_EQ(layout(), during);
  framesUntil([this] { return board()->hasFinish; }, 30 * 60);
  expectSolvedOnce();
  EXPECT_EQ(played(kLift), 8);
}

// Restored with its step done, the board stays as the scene lays it out (the room moves it out
// of play) and takes no taps; the restore needs nothing from the base class's warning.
TEST_F(FrogBoardTest, ARestoredBoardTakesNoTaps) {
  restoring({1, 0});
  ASSERT_NO_FATAL_FAILURE(loadBoard());
  EXPECT_TRUE(board()->hasFinish);
  EXPECT_EQ(restoredReactions(), 1);
  EXPECT_EQ(log_.count("Need override doSaveFinish"), 0);
  tap(screenPointOf(frogObj("C")->position()));
  stepSeconds(2.5f);
  EXPECT_TRUE(sounds_.empty());
  EXPECT_EQ(layout(), "AB_CD");
  EXPECT_EQ(shownLayout(), "AB_CD");
  EXPECT_EQ(liveReactions(), 0);
}

// Wrong scene data is logged naming the board, and play goes on: a board that cannot be
// played still completes by its hint, with input back on.
TEST_F(FrogBoardTest, BadSceneDataIsLoggedAndPlayGoesOn) {
  struct Case {
    const char* what;
    nlohmann::json fields;
    const char* logged;
    bool playable;
  };
  const nlohmann::json four = {"./Board/A", "./Board/B", "./Board/Empty", "./Board/C"};
  const nlohmann::json hole = {"./Board/A", "./Board/B", "./Board/Empty", "./Board/C", nullptr};
  const Case cases[] = {
      {"four cells", {{"arr", four}}, "the board has 4 cells, it needs 5", false},
      {"a cell not set", {{"arr", hole}}, "arr[4] is empty", false},
      {"the empty cell off the board", {{"emptyIndex", 7}}, "emptyIndex 7 is not a cell 0..4; using 2", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log_.clear();
    ASSERT_NO_FATAL_FAILURE(loadBoard(c.fields));
    EXPECT_EQ(log_.count(c.logged, eng::log::Level::Error), 1) << log_.joined();
    EXPECT_EQ(board()->playable(), c.playable);
    tap(screenPointOf(frogObj("C")->position()));
    EXPECT_EQ(board()->moving(), c.playable) << "a tap on C";
    waitMove();
    board()->showTip();
    framesUntil([this] { return board()->hasFinish; }, 30 * 60);
    EXPECT_TRUE(board()->hasFinish);
    EXPECT_EQ(liveReactions(), 1);
    EXPECT_TRUE(input().isOn());
  }
}

TEST_F(FrogBoardTest, AFrogWithoutAFacingFacesRight) {
  ASSERT_NO_FATAL_FAILURE(loadBoard({}, [](nlohmann::json& doc) {
    nlohmann::json* c = ChapterTest::objectAt(doc, frogPath("C"));
    (*c)["components"][0]["fields"]["dir"] = 0;
  }));
  EXPECT_EQ(log_.count("QiDownItem: dir 0 is not +1 or -1; using 1", eng::log::Level::Warning), 1) << log_.joined();
  EXPECT_EQ(frog("C")->dir, 1);
  ASSERT_NO_FATAL_FAILURE(move("C"));
  EXPECT_EQ(layout(), "ABC_D") << "it still steps back into the empty cell";
}

// A solution that does not fit the board (here C there and back, then nothing) ends the
// demonstration with the step completed and input back, not with input off for good.
TEST_F(FrogBoardTest, ADemonstrationThatRunsOutOfMovesCompletesTheStep) {
  ASSERT_NO_FATAL_FAILURE(loadBoard({{"passStep", {3, 3}}}));
  board()->showTip();
  framesUntil([this] { return board()->hasFinish; }, 30 * 60);
  EXPECT_TRUE(board()->hasFinish);
  EXPECT_EQ(played(kLift), 2);
  EXPECT_EQ(log_.count("the demonstration ran out of moves after 2 without solving the board", eng::log::Level::Error), 1)
      << log_.joined();
  EXPECT_EQ(liveReactions(), 1);
  EXPECT_TRUE(input().isOn());
}

}  // namespace
}  // namespace frog_test
