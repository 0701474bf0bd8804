// The eye dial and its flip tiles (LeiZhenZiGame) through the real finger path: the start
// (the eye's first picture and colour, the dial's loop sound), releases of the dial (the
// position, the parity flip of every tile, the eye's picture, the glow fading out and back),
// the tiles flipped by a tap only while the dial points at them, solved only at a settle or at
// the end of a flip, the hint (also against a glide or a flip in flight) and the step
// completed once, the restore, and scene data that is wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "game/frontend/audio_manager.h"
#include "tests/game/chapters/ch15/eye_dial_world.h"

namespace eye_test {
namespace {

class EyeDialTest : public EyeDialWorld {
 protected:
  // Every press afterwards (the dial dragged, each tile tapped) changes nothing.
  void expectNoMoreChanges() {
    const std::vector<int> before = types();
    const int checkIndex = dial()->checkIndex;
    sounds_.clear();
    tap(screenPointOf(dialPath()));
    drag(screenPointOf(dialPath()), eng::Vec2(90, 0));
    for (int i = 0; i < 4; ++i) tap(screenPointOf(tilePath(i)));
    stepSeconds(2);
    EXPECT_EQ(types(), before);
    EXPECT_EQ(dial()->checkIndex, checkIndex);
    EXPECT_TRUE(sounds_.empty());
    EXPECT_EQ(liveReactions(), 1);
  }
};

TEST_F(EyeDialTest, TheEyeShowsTheFirstPositionAndTheDialsLoopSoundIsRegistered) {
  ASSERT_NO_FATAL_FAILURE(loadEye());
  LeiZhenZiGame* g = eye();
  EXPECT_TRUE(g->gameType);
  EXPECT_EQ(g->material0.get(), eyeRenderer());
  EXPECT_FLOAT_EQ(glow(), 0.1f);
  EXPECT_EQ(eyePicture(), picture(0));
  EXPECT_EQ(eyeColour(), colour(0));
  EXPECT_EQ(dial()->game.get(), g);
  EXPECT_EQ(dial()->offNum, 4);
  EXPECT_EQ(dial()->checkIndex, 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(tile(i)->game.get(), g) << i;
  EXPECT_TRUE(loopRegistered(kLoop)) << "registered when the puzzle was turned on";
  EXPECT_TRUE(g->canDown);
  EXPECT_TRUE(errors().empty()) << log_.joined();
}

// A release settles on the nearest position (halves to even) counted from the last rest; a
// move by an odd number of positions, either way, flips every tile; the eye then shows the
// position's picture and colour. The tiles spin one and a half times as far as the dial.
TEST_F(EyeDialTest, AReleaseSettlesOnAPositionAndAnOddMoveFlipsEveryTile) {
  struct Case {
    const char* what;
    float dx;
    int tempIndex, checkIndex, changeIndex;
  };
  const Case cases[] = {
      {"1.4 positions on", 126, 1, 1, 1},
      {"two positions on", 180, 2, 2, 0},
      {"1.5 positions rounds to the even 2", 135, 2, 2, 0},
      {"one position back", -90, -1, 3, -1},
      {"two turns and one position", 810, 9, 1, 1},
      {"pressed without a move", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(loadEye());
    ASSERT_NO_FATAL_FAILURE(dragDial(c.dx));
    EXPECT_EQ(dial()->tempIndex, c.tempIndex);
    EXPECT_EQ(dial()->checkIndex, c.checkIndex);
    EXPECT_EQ(dial()->changeIndex, c.changeIndex);
    settle();
    EXPECT_FALSE(dial()->isBack);
    EXPECT_FLOAT_EQ(dial()->curRotDis, 90.0f * float(c.tempIndex));
    EXPECT_TRUE(dialAt(90.0f * float(c.tempIndex)));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(tileAt(i, 135.0f * float(c.tempIndex))) << i;
    const int flipped = c.changeIndex != 0 ? 0 : 1;
    EXPECT_EQ(types(), std::vector<int>(4, flipped));
    EXPECT_EQ(eyePicture(), picture(c.checkIndex));
    EXPECT_EQ(eyeColour(), colour(c.checkIndex));
    EXPECT_EQ(played(kLight), 1);
    EXPECT_TRUE(eye()->canDown);
    EXPECT_FALSE(eye()->hasFinish);
    EXPECT_TRUE(errors().empty()) << log_.joined();
  }
}

// Pressed, the eye's glow fades out by the frame time; settled, it is at its hidden strength,
// and 0.05 s later it comes back to its shown strength by the frame time.
TEST_F(EyeDialTest, TheEyeFadesOutWhileTheDialIsHeldAndBackOnceItSettles) {
  ASSERT_NO_FATAL_FAILURE(loadEye());
  ASSERT_NO_FATAL_FAILURE(pressAt(dialPath()));
  EXPECT_EQ(log_.count("hideEye>>>>>>>"), 1);
  EXPECT_FALSE(eye()->canDown);
  moveBy(eng::Vec2(90, 0), 30);
  EXPECT_NEAR(glow(), 0.1f - 31.0f / 60, 0.02f);
  EXPECT_TRUE(loopPlaying()) << "the drag keeps the dial's loop going";
  ASSERT_TRUE(loopRegistered(kLoop));
  EXPECT_EQ(audio()->curLoopSnd, audio()->loopSnd.at(kLoop));
  steps(60);
  EXPECT_FLOAT_EQ(glow(), -1) << "faded out";
  release();
  EXPECT_FALSE(dial()->isBack) << "released on a position, the dial rests at once";
  EXPECT_FLOAT_EQ(glow(), -1);
  steps(2);
  EXPECT_FLOAT_EQ(glow(), -1) << "the glow waits 0.05 s";
  const int frames = framesUntil([this] { return glow() >= 0.1f; }, 200);
  EXPECT_NEAR(frames, 66, 3) << "1.1 units at one a second";
  steps(1);
  EXPECT_FLOAT_EQ(glow(), 0.1f);
  EXPECT_EQ(log_.count("showEye>>>>>>>"), 1);
}

// A tap flips a tile (its state and a half turn in 0.78 s) only while the dial points at it;
// during the flip nothing takes the finger.
TEST_F(EyeDialTest, ATileFlipsOnlyWhileTheDialPointsAtIt) {
  for (int position = 0; position < 4; ++position) {
    SCOPED_TRACE(position);
    ASSERT_NO_FATAL_FAILURE(loadEye({{"passData", {9, 9, 9, 9}}}));
    // Two positions at a time keep the states; an odd target takes one odd move.
    if (position > 0) ASSERT_NO_FATAL_FAILURE(turnDial(90.0f * float(position)));
    const std::vector<int> start = types();
    sounds_.clear();
    for (int i = 0; i < 4; ++i) {
      if (i == position) continue;
      ASSERT_NO_FATAL_FAILURE(tapOn(tilePath(i)));
      EXPECT_FALSE(tile(i)->flipping()) << "tile " << i;
    }
    EXPECT_EQ(types(), start);
    EXPECT_TRUE(sounds_.empty());
    ASSERT_NO_FATAL_FAILURE(tapOn(tilePath(position)));
    EXPECT_EQ(tile(position)->type, 1 - start[std::size_t(position)]);
    EXPECT_EQ(sounds_, std::vector<std::string>{kFlip});
    EXPECT_FALSE(eye()->canDown);
    // During the flip: the same tile again, and the dial (taken by the puzzle and ignored).
    ASSERT_NO_FATAL_FAILURE(tapOn(tilePath(position)));
    ASSERT_NO_FATAL_FAILURE(pressAt(dialPath()));
    EXPECT_EQ(touch()->curTouchObj.get(), eye());
    moveBy(eng::Vec2(90, 0), 4);
    release();
    EXPECT_FALSE(dial()->isBack);
    const int frames = waitFlips();
    EXPECT_NEAR(frames + 9, 47, 3) << "0.78 s";
    EXPECT_EQ(tile(position)->type, 1 - start[std::size_t(position)]);
    EXPECT_TRUE(tileAt(position, 135.0f * float(position) + 180));
    EXPECT_TRUE(eye()->canDown);
    EXPECT_EQ(dial()->checkIndex, position);
    EXPECT_EQ(played(kFlip), 1);
  }
}

// Solved when every tile's state equals passData, tested only when the dial settles and when a
// flip ends: a pattern already matching at the start is not solved, and a one-position move
// then unmatches it.
TEST_F(EyeDialTest, ThePuzzleIsSolvedOnlyAtASettleOrAFlipWithEveryStateOnItsTarget) {
  // A dial move (pixels) or a tap on a tile (tap >= 0).
  struct Act {
    float dx;
    int tap;
  };
  struct Case {
    const char* what;
    std::vector<int> passData;
    std::vector<Act> acts;
  };
  const Case cases[] = {
      {"one tile tapped at position 0", {0, 1, 1, 1}, {{0, 0}}},
      {"one position on flips all four onto the pattern", {0, 0, 0, 0}, {{90, -1}}},
      {"matching from the start: a move unmatches, a second matches", {1, 1, 1, 1}, {{90, -1}, {-90, -1}}},
      {"a move, a flip and a move", {1, 0, 1, 1}, {{90, -1}, {0, 1}, {90, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(loadEye({{"passData", c.passData}}));
    for (std::size_t k = 0; k < c.acts.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_FALSE(eye()->hasFinish) << "not solved before the last act";
      const Act& a = c.acts[k];
      if (a.tap < 0) {
        ASSERT_NO_FATAL_FAILURE(turnDial(a.dx));
        continue;
      }
      ASSERT_NO_FATAL_FAILURE(tapOn(tilePath(a.tap)));
      steps(40);
      EXPECT_FALSE(eye()->hasFinish) << "not before the flip ends";
      waitFlips();
    }
    EXPECT_EQ(types(), c.passData);
    EXPECT_TRUE(eye()->hasFinish);
    EXPECT_EQ(liveReactions(), 1);
    EXPECT_TRUE(stepSaved(0));
    EXPECT_TRUE(input().isOn());
    EXPECT_TRUE(errors().empty()) << log_.joined();
    expectNoMoreChanges();
  }
}

// The hint flips exactly the tiles whose state is wrong (a half turn each in 0.78 s), with
// input off, and completes the step 1 s later, once; then nothing takes a press.
TEST_F(EyeDialTest, TheHintFlipsTheWrongTilesAndCompletesOnce) {
  ASSERT_NO_FATAL_FAILURE(loadEye());
  ASSERT_NO_FATAL_FAILURE(turnDial(90));  // every tile 0: tiles 1 and 2 are wrong
  ASSERT_EQ(types(), (std::vector<int>{0, 0, 0, 0}));
  sounds_.clear();
  eye()->showTip();
  EXPECT_FALSE(input().isOn());
  EXPECT_EQ(types(), kPass);
  EXPECT_EQ(sounds_, std::vector<std::string>{kFlip});
  EXPECT_FALSE(tile(0)->flipping());
  EXPECT_TRUE(tile(1)->flipping());
  EXPECT_TRUE(tile(2)->flipping());
  EXPECT_FALSE(tile(3)->flipping());
  stepSeconds(0.95f);
  EXPECT_FALSE(eye()->hasFinish);
  EXPECT_TRUE(tileAt(1, 135 + 180));
  EXPECT_TRUE(tileAt(0, 135));
  stepSeconds(0.1f);
  EXPECT_TRUE(eye()->hasFinish);
  EXPECT_EQ(liveReactions(), 1);
  EXPECT_TRUE(input().isOn());
  EXPECT_TRUE(errors().empty()) << log_.joined();
  expectNoMoreChanges();
}

// The hint accepted while the dial glides or a tile flips: what is under way ends (the dial on
// its position, the eye showing it; the tile's half turn) but flips and checks nothing, so
// the step completes once, by the hint, with every state on the pattern.
TEST_F(EyeDialTest, TheHintDuringAGlideOrAFlipCompletesOnceWithThePatternRight) {
  struct Case {
    const char* what;
    bool glide;
  };
  for (const Case& c : {Case{"a glide after an odd move", true}, Case{"a tile's flip", false}}) {
    SCOPED_TRACE(c.what);
    // The odd move would flip every tile onto 0, 0, 0, 0, the pattern of this case.
    ASSERT_NO_FATAL_FAILURE(loadEye({{"passData", {0, 0, 0, 0}}}));
    if (c.glide) {
      ASSERT_NO_FATAL_FAILURE(dragDial(126));
      ASSERT_TRUE(dial()->isBack);
    } else {
      ASSERT_NO_FATAL_FAILURE(tapOn(tilePath(0)));
      steps(10);
      ASSERT_TRUE(tile(0)->flipping());
    }
    eye()->showTip();
    EXPECT_EQ(types(), (std::vector<int>{0, 0, 0, 0}));
    settle();
    waitFlips();
    EXPECT_EQ(types(), (std::vector<int>{0, 0, 0, 0})) << "the late settle or flip changed nothing";
    EXPECT_FALSE(eye()->hasFinish) << "only the hint completes the step";
    stepSeconds(1.1f);
    EXPECT_TRUE(eye()->hasFinish);
    EXPECT_EQ(liveReactions(), 1);
    if (c.glide) {
      EXPECT_TRUE(dialAt(90));
      EXPECT_EQ(eyePicture(), picture(1));
    } else {
      EXPECT_TRUE(tileAt(0, 180));
    }
    EXPECT_TRUE(input().isOn());
    expectNoMoreChanges();
  }
}

TEST_F(EyeDialTest, ARestoredPuzzleShowsThePatternAndTakesNoPresses) {
  restoring({1, 0});
  ASSERT_NO_FATAL_FAILURE(loadEye());
  EXPECT_TRUE(eye()->hasFinish);
  EXPECT_EQ(restoredReactions(), 1);
  EXPECT_EQ(types(), kPass);
  EXPECT_TRUE(tileAt(0, 180)) << "turned at once";
  EXPECT_TRUE(tileAt(1, 0));
  EXPECT_TRUE(tileAt(3, 180));
  EXPECT_EQ(log_.count("Need override doSaveFinish"), 0);
  sounds_.clear();
  drag(screenPointOf(dialPath()), eng::Vec2(90, 0));
  tap(screenPointOf(tilePath(0)));
  stepSeconds(1);
  EXPECT_TRUE(sounds_.empty());
  EXPECT_EQ(dial()->checkIndex, 0);
  EXPECT_EQ(liveReactions(), 0);
}

// Wrong scene data is logged naming the puzzle and play goes on: a position without a picture
// or a colour leaves the eye as it is, a missing target leaves a tile unchecked, a bad segment
// falls back to a quarter turn, and a puzzle without its dial or eye still completes.
TEST_F(EyeDialTest, BadSceneDataIsLoggedAndPlayGoesOn) {
  struct Case {
    const char* what;
    nlohmann::json fields;
    std::vector<std::string> logged;
  };
  const Case cases[] = {
      {"two pictures for four positions",
       {{"allTxt", {picture(0), picture(1)}}},
       {"allTxt has 2 pictures for the dial's 4 positions", "no picture for dial position 3 (allTxt has 2)"}},
      {"no colours",
       {{"allCol", nlohmann::json::array()}},
       {"allCol has 0 colours for the dial's 4 positions", "no colour for dial position 0 (allCol has 0)",
        "no colour for dial position 3 (allCol has 0)"}},
      {"three targets for four tiles", {{"passData", {0, 1, 1}}}, {"passData has 3 entries for 4 tiles"}},
      {"no eye", {{"meshRenderer0", nullptr}}, {"meshRenderer0 is not set"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log_.clear();
    ASSERT_NO_FATAL_FAILURE(loadEye(c.fields));
    ASSERT_NO_FATAL_FAILURE(turnDial(-90));  // to position 3
    EXPECT_EQ(dial()->checkIndex, 3);
    EXPECT_EQ(types(), std::vector<int>(4, 0));
    for (const std::string& text : c.logged) EXPECT_EQ(log_.count(text, eng::log::Level::Error), 1) << text << "\n" << log_.joined();
    EXPECT_EQ(errors().size(), c.logged.size()) << log_.joined();
    eye()->showTip();
    stepSeconds(1.1f);
    EXPECT_TRUE(eye()->hasFinish);
    EXPECT_EQ(liveReactions(), 1);
    EXPECT_TRUE(input().isOn());
  }
  // The eye keeps the picture of the last position it had one for.
  ASSERT_NO_FATAL_FAILURE(loadEye({{"allTxt", {picture(0), picture(1)}}}));
  ASSERT_NO_FATAL_FAILURE(turnDial(90));
  EXPECT_EQ(eyePicture(), picture(1));
  ASSERT_NO_FATAL_FAILURE(turnDial(90));
  EXPECT_EQ(eyePicture(), picture(1));
  EXPECT_EQ(eyeColour(), colour(2)) << "the colour still changes";
}

TEST_F(EyeDialTest, ABadSegmentFallsBackToAQuarterTurnAndAMissingDialLeavesTheHint) {
  ASSERT_NO_FATAL_FAILURE(loadEye({}, [](nlohmann::json& doc) {
    nlohmann::json* d = ChapterTest::objectAt(doc, dialPath());
    (*d)["components"][0]["fields"] = {{"Segment", 0}};
  }));
  EXPECT_EQ(log_.count("LeiSliderItem: Segment 0 is not an angle of one position; using 90", eng::log::Level::Error), 1)
      << log_.joined();
  EXPECT_EQ(dial()->offNum, 4);
  ASSERT_NO_FATAL_FAILURE(turnDial(90));
  EXPECT_EQ(dial()->checkIndex, 1);

  log_.clear();
  ASSERT_NO_FATAL_FAILURE(loadEye({{"sliderItem", nullptr}}));
  EXPECT_EQ(log_.count("sliderItem is not set", eng::log::Level::Error), 1) << log_.joined();
  ASSERT_NO_FATAL_FAILURE(tapOn(tilePath(0)));
  EXPECT_FALSE(tile(0)->flipping()) << "no dial points at it";
  eye()->showTip();
  stepSeconds(1.1f);
  EXPECT_TRUE(eye()->hasFinish);
  EXPECT_EQ(types(), kPass);
}

}  // namespace
}  // namespace eye_test
