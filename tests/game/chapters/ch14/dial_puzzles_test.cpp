// The eight-trigram dials (BaGuaGame) and the turning line tiles (DragLineConnGame) through
// the real finger path: start poses, snaps within one turn, completion at the end of a
// glide and only once, the dials and tiles refusing the finger once solved, clicks, the
// hints (their glides and timers, also against a glide in flight), presses on the line
// puzzle's own object, the restores and the scene checks at start.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "tests/game/chapters/ch14/dial_puzzles_world.h"

VEL_REACTIONS(dialpuzzles::DialPuzzleRoom, BaseRoomPart, )

namespace {

using dialpuzzles::kClick;
using dialpuzzles::kRadius;
using dialpuzzles::quarterPose;
using dialpuzzles::turnedAbout;
using eng::Vec2;

constexpr const char* kWin = "win win win .....";

class BaGuaTest : public dialpuzzles::DialPuzzleTest {
 protected:
  // The dials' scene pose (segment 0).
  static eng::Quat scenePose() { return eng::eulerToQuat(eng::Vec3(90, 0, 0)); }
  // The puzzle's fixed segments, written out here so that a change in the puzzle shows.
  static constexpr std::array<int, 4> kStarts = {4, 6, 5, 1};
  static constexpr std::array<int, 4> kTargets = {2, 1, 0, 5};
  // How far a dial is turned from its scene pose, in (-180, 180].
  float turned(int i) const { return turnedAbout(scenePose(), dial(i)->object()->localRotation(), dial(i)->Axis); }
  // The sweep from each dial's start segment onto its target (eighth turns).
  static constexpr std::array<float, 4> kToTarget = {-90, 135, 135, 180};
  // Turns dials 0 .. n-1 onto their targets by the finger.
  void solveFirst(int n) {
    for (int i = 0; i < n; ++i) turnDial(i, kToTarget[i]);
  }
  bool captured() const { return touch()->hasCapture(); }
};

class LineTilesTest : public dialpuzzles::DialPuzzleTest {
 protected:
  float poseError(int i) const { return eng::quatAngle(tile(i)->object()->localRotation(), quarterPose(tile(i)->curIndex)); }
  bool tweening(int i) const { return world_->tweens().isTweening(tile(i)->object()); }
};

// ---- the dials ----

TEST_F(BaGuaTest, TheDialsStartOnTheirSegmentsTurnedFromTheSceneRestPose) {
  EXPECT_TRUE(bagua()->gameType);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    BaGuaItem* d = dial(i);
    const int start = kStarts[i];
    EXPECT_EQ(d->game.get(), bagua());
    EXPECT_EQ(d->offNum, 8);
    EXPECT_EQ(d->checkIndex, start);
    EXPECT_FLOAT_EQ(d->curRotDis, 45.0f * start);
    EXPECT_NEAR(turned(i), eng::wrap180(45.0f * start), 0.05);
    EXPECT_EQ(d->sndName, kClick);
  }
  EXPECT_TRUE(sounds_.empty());
}

TEST_F(BaGuaTest, ADialRestsOnTheSegmentItsTurnSnapsToWithinOneTurn) {
  struct Case {
    const char* what;
    int dial;
    float degrees;
    int segment;
  };
  const Case cases[] = {
      {"item2 a full turn plus 10 from its start 5 lands on 5 again", 2, 370, 5},
      {"item2 a full turn the other way less 10", 2, -350, 5},
      {"item0 80 degrees clockwise: 180 to 100 is segment 2", 0, -80, 2},
      {"item1 22 degrees is less than half a segment", 1, 22, 6},
      {"item1 23 degrees is more", 1, 23, 7},
      {"item1 past a full turn: 410 is segment 1", 1, 140, 1},
      {"item3 below zero: -55 is segment 7", 3, -100, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open();
    BaGuaItem* d = dial(c.dial);
    play(circleTrace(d, c.degrees, 10, /*keepHeld=*/true));
    EXPECT_NEAR(d->curRotDis, 45.0f * kStarts[c.dial] + c.degrees, 1e-2) << "the sweeps add up";
    release();
    // (Every case is released off a segment: released on one, a dial rests in that frame.)
    EXPECT_TRUE(d->isBack) << "it glides";
    settle(d);
    EXPECT_EQ(d->checkIndex, c.segment);
    EXPECT_FLOAT_EQ(d->curRotDis, 45.0f * c.segment) << "kept within one turn";
    EXPECT_NEAR(turned(c.dial), eng::wrap180(45.0f * c.segment), 0.05) << "the pose shows the segment";
    EXPECT_FALSE(bagua()->hasFinish);
    EXPECT_EQ(room()->live[0], 0);
  }
}

TEST_F(BaGuaTest, ADialFollowsTheFingerAroundItsCentre) {
  for (float degrees : {30.0f, -40.0f}) {
    SCOPED_TRACE(degrees);
    open();
    const float before = screenAngleOf(dial(0), eng::Vec3(1, 0, 0));
    play(circleTrace(dial(0), degrees, 10, /*keepHeld=*/true));
    EXPECT_NEAR(eng::wrap180(screenAngleOf(dial(0), eng::Vec3(1, 0, 0)) - before), degrees, 0.5)
        << "a counter-clockwise finger turns the dial counter-clockwise on the screen";
    release();
  }
}

TEST_F(BaGuaTest, ThePuzzleCompletesAtTheEndOfTheGlideThatPutsTheLastDialOnTarget) {
  solveFirst(3);
  EXPECT_FALSE(bagua()->hasFinish);
  BaGuaItem* last = dial(3);
  // Held past its target, the dial is not at rest: nothing is tested.
  play(circleTrace(last, 190, 10, /*keepHeld=*/true));
  steps(20);
  EXPECT_FALSE(bagua()->hasFinish);
  release();
  ASSERT_TRUE(last->isBack);
  int frames = 0;
  while (last->isBack && frames < 600) {
    EXPECT_FALSE(bagua()->hasFinish) << "still gliding at frame " << frames;
    steps(1);
    ++frames;
  }
  EXPECT_GT(frames, 5) << "it glided";
  EXPECT_TRUE(bagua()->hasFinish) << "completed in the frame the glide ended";
  EXPECT_EQ(room()->live[0], 1);
  EXPECT_EQ(countLines(kWin), 1);
  EXPECT_EQ(savedSteps(), (std::vector<int>{1, 0}));
  EXPECT_TRUE(input().isOn());
}

TEST_F(BaGuaTest, ThePuzzleIsSolvedOnlyWithEveryDialOnItsTarget) {
  for (int off = 0; off < 4; ++off) {
    SCOPED_TRACE(off);
    open();
    // Every dial turned onto its target, except `off`, which goes one segment further.
    for (int i = 0; i < 4; ++i) turnDial(i, kToTarget[i] + (i == off ? 45.0f : 0.0f));
    EXPECT_EQ(dial(off)->checkIndex, (kTargets[off] + 1) % 8);
    EXPECT_FALSE(bagua()->hasFinish);
    EXPECT_EQ(room()->live[0], 0);
    turnDial(off, -45);
    EXPECT_TRUE(dial(off)->restsOn(kTargets[off]));
    EXPECT_TRUE(bagua()->hasFinish) << "all four on 2, 1, 0 and 5";
    EXPECT_EQ(room()->live[0], 1);
  }
}

TEST_F(BaGuaTest, APressOnThePuzzlesOwnObjectTurnsNoDial) {
  // A collider on the puzzle's own object (the scene must not have one), between Dial1 and Dial2.
  auto* box = find("Hall/BaGua")->addComponent<eng::BoxCollider>();
  box->size = eng::Vec3(0.3f);
  steps(1);
  const Vec2 at = onScreen(find("Hall/BaGua")->transformPoint(box->center));
  ASSERT_EQ(sceneHitAt(at), find("Hall/BaGua"));
  sounds_.clear();
  log_.clear();
  play(autoplay::circleAround(at - Vec2(kRadius, 0), at, 120));
  play(autoplay::tapAt(at));
  steps(30);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(dial(i)->checkIndex, kStarts[i]);
    EXPECT_FLOAT_EQ(dial(i)->curRotDis, 45.0f * kStarts[i]);
    EXPECT_NEAR(turned(i), eng::wrap180(45.0f * kStarts[i]), 0.05);
    EXPECT_FALSE(dial(i)->isDrag || dial(i)->isBack);
  }
  EXPECT_FALSE(bagua()->hasFinish);
  EXPECT_TRUE(sounds_.empty());
  EXPECT_TRUE(errors().empty());
  solveFirst(4);
  EXPECT_TRUE(bagua()->hasFinish) << "the dials still work";
}

TEST_F(BaGuaTest, AnUnsetDialIsReportedAndTheHintStillSolvesThePuzzle) {
  open("", replacing(R"(, "item3": "./Dial3")", ""));
  EXPECT_EQ(log_.count("BaGuaGame: item3 is not set", eng::log::Level::Error), 1);
  EXPECT_EQ(errors().size(), 1u);
  solveFirst(3);
  turnDial(3, 45);  // a dial the puzzle does not know: it turns, nothing is tested
  EXPECT_FALSE(bagua()->hasFinish) << "never solved by the finger without item3";
  bagua()->showTip();
  stepSeconds(1.6f);
  EXPECT_TRUE(bagua()->hasFinish);
  EXPECT_EQ(room()->live[0], 1);
  EXPECT_EQ(errors().size(), 1u);
}

TEST_F(BaGuaTest, ASolvedPuzzlesDialsNoLongerTakeTheFingerAndItCompletesOnce) {
  solveFirst(3);
  turnDial(3, kToTarget[3]);
  ASSERT_TRUE(bagua()->hasFinish);
  ASSERT_EQ(room()->live[0], 1);
  sounds_.clear();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(sceneHitAt(pressPoint(dial(i))), dial(i)->object()) << "its collider is off";
    // Even with its collider on again, a solved puzzle's dial refuses the finger: a tap used to
    // glide 0 degrees and complete the step a second time.
    dial(i)->setTouchable(true);
    ASSERT_EQ(sceneHitAt(pressPoint(dial(i))), dial(i)->object());
    const float shown = dial(i)->curRotDis;
    press(pressPoint(dial(i)));
    EXPECT_FALSE(captured());
    release();
    steps(30);
    EXPECT_FLOAT_EQ(dial(i)->curRotDis, shown);
    EXPECT_FALSE(dial(i)->isDrag || dial(i)->isBack);
  }
  EXPECT_EQ(room()->live[0], 1) << "the room reacted once";
  EXPECT_EQ(countLines(kWin), 1);
  EXPECT_TRUE(sounds_.empty());
  // The completion itself ignores a second call.
  bagua()->finishStep();
  EXPECT_EQ(room()->live[0], 1);
}

TEST_F(BaGuaTest, ADialClicksEveryFifteenDegreesCountedFromWhereItRests) {
  struct Turn {
    int dial;
    float degrees;
    int clicks;
  };
  struct Case {
    const char* what;
    std::vector<Turn> turns;
  };
  const Case cases[] = {
      {"item3 from 45 up to 95: 60, 75, 90", {{3, 50, 3}}},
      {"item3 from 45 down to -5: below 45, 30 and 15", {{3, -50, 3}}},
      // The glide's last step stops short of 90 and the snap onto it does not click.
      {"item3 from 45 up to 85: 60 and 75, not the glide up onto 90", {{3, 40, 2}}},
      {"item0 from 180 down to 100, resting on 90", {{0, -80, 6}}},
      // 270 to 410 passes nine steps (285 .. 405); the rest at 405 is kept as 45, and the next
      // turn counts from there: 60, 75 and 90 on the way to 95 (not a click at once).
      {"item1 past a full turn, then on from its reduced angle", {{1, 140, 9}, {1, 50, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open();
    for (const Turn& t : c.turns) {
      sounds_.clear();
      turnDial(t.dial, t.degrees);
      EXPECT_EQ(count(kClick), t.clicks) << "dial " << t.dial << " by " << t.degrees;
      EXPECT_EQ(sounds_.size(), std::size_t(t.clicks)) << "clicks only";
    }
  }
}

// ---- the dials' hint ----

TEST_F(BaGuaTest, TheHintGlidesTheDialsToTheirTargetsAndCompletesFromItsTimer) {
  struct Case {
    const char* what;
    int onTargetFirst;  // dials turned onto their targets before the hint
    int passes;
  };
  for (const Case& c : {Case{"from the start", 0, 4}, Case{"item0 and item1 already on target", 2, 2}}) {
    SCOPED_TRACE(c.what);
    open();
    solveFirst(c.onTargetFirst);
    log_.clear();
    gm()->setAllCanNotClick();  // as the skip offer's OK does
    bagua()->showTip();
    EXPECT_TRUE(bagua()->isPass);
    EXPECT_FALSE(input().isOn());
    EXPECT_EQ(log_.count("  pass:"), c.passes) << "dials on their targets are left alone";
    int frames = framesWhile([this] {
      for (int i = 0; i < 4; ++i)
        if (dial(i)->isBack) return true;
      return false;
    });
    EXPECT_LT(frames, 80) << "the glides end before the timer";
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(dial(i)->restsOn(kTargets[i])) << i;
      EXPECT_FLOAT_EQ(dial(i)->curRotDis, 45.0f * kTargets[i]) << i;
      EXPECT_NEAR(turned(i), eng::wrap180(45.0f * kTargets[i]), 0.05) << i;
    }
    EXPECT_FALSE(bagua()->hasFinish) << "the checks at the glides' ends do nothing";
    EXPECT_EQ(countLines(kWin), 0);
    steps(88 - frames);
    EXPECT_FALSE(bagua()->hasFinish) << "not before 1.5 s";
    steps(4);
    EXPECT_TRUE(bagua()->hasFinish);
    EXPECT_EQ(room()->live[0], 1);
    EXPECT_EQ(savedSteps(), (std::vector<int>{1, 0}));
    EXPECT_TRUE(input().isOn());
    EXPECT_NE(sceneHitAt(pressPoint(dial(0))), dial(0)->object()) << "the dials are off";
  }
}

TEST_F(BaGuaTest, AHintAcceptedWhileTheLastDialGlidesOntoItsTargetCompletesOnce) {
  solveFirst(3);
  play(circleTrace(dial(3), 190));
  steps(2);
  ASSERT_TRUE(dial(3)->isBack);
  bagua()->showTip();
  EXPECT_EQ(log_.count("  pass:"), 0) << "the gliding dial already heads for its target";
  stepSeconds(2);
  EXPECT_TRUE(bagua()->hasFinish);
  EXPECT_EQ(room()->live[0], 1);
  EXPECT_EQ(countLines(kWin), 0) << "completed by the timer, not by the glide";
  EXPECT_TRUE(dial(3)->restsOn(5));
}

TEST_F(BaGuaTest, TheHintTakesOverADialUnderTheFinger) {
  play(circleTrace(dial(2), 100, 10, /*keepHeld=*/true));
  bagua()->showTip();
  steps(1);  // input off lets the finger go
  EXPECT_FALSE(captured());
  release();
  stepSeconds(2);
  EXPECT_TRUE(bagua()->hasFinish);
  EXPECT_TRUE(dial(2)->restsOn(0)) << "the release did not send it back to the finger's segment";
  EXPECT_NEAR(turned(2), 0, 0.05);
}

// ---- the dials restored and checked ----

TEST_F(BaGuaTest, ARestoredPuzzleShowsItsDialsOnTheirStartSegmentsAndTheyStayThere) {
  open("1|0");
  EXPECT_TRUE(bagua()->hasFinish);
  EXPECT_EQ(room()->restored[0], 1);
  EXPECT_EQ(room()->live[0], 0);
  EXPECT_EQ(countLines("Need override doSaveFinish:BaGua"), 1);
  EXPECT_TRUE(sounds_.empty());
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(dial(i)->checkIndex, kStarts[i]);
    EXPECT_NEAR(turned(i), eng::wrap180(45.0f * kStarts[i]), 0.05);
    press(pressPoint(dial(i)));
    EXPECT_FALSE(captured());
    release();
  }
}

TEST_F(BaGuaTest, TooFewSegmentsForTheFixedStartsAndTargetsAreReported) {
  open("", replacing(R"("Segment": 45)", R"("Segment": 90)"));
  EXPECT_EQ(dial(0)->offNum, 4);
  EXPECT_EQ(log_.count("item0 has 4 segments", eng::log::Level::Warning), 1);
  EXPECT_EQ(log_.count("has 8 segments", eng::log::Level::Warning), 0);
  EXPECT_EQ(log_.count("BaGuaGame: item", eng::log::Level::Warning), 1) << "only item0 is set to 90";
}

// ---- the line tiles ----

TEST_F(LineTilesTest, ThePuzzleIsReadyWithItsTilesOnTheirSceneQuarters) {
  DragLineConnGame* g = lines();
  EXPECT_TRUE(g->gameType);
  EXPECT_EQ(g->sndName, kClick);
  EXPECT_EQ(g->offNum, 4);
  EXPECT_TRUE(g->canDrag);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(tile(i)->game.get(), g) << i;
    EXPECT_LT(poseError(i), 0.05) << i;
  }
  EXPECT_EQ(log_.count("does not show its curIndex"), 0);
}

TEST_F(LineTilesTest, AStraightTileFitsOnlyAtNinetyAndTwoHundredSeventy) {
  struct Case {
    float degrees;  // Tile0 (accepts {1, 3}) circled from quarter 0
    int quarter;
    bool fits;
    // A click for each 45-degree step the turn passes; a glide that ends on a quarter
    // further out than the release stops short of it, and the snap onto it does not click.
    int clicks;
  };
  // Released off the quarters, so that every case glides.
  const Case cases[] = {
      {95, 1, true, 2},  {185, 2, false, 4}, {265, 3, true, 5}, {-95, 3, true, 2},
      {40, 0, false, 0}, {50, 1, true, 1},   {-140, 2, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    open();
    turnTile(0, c.degrees);
    EXPECT_EQ(tile(0)->curIndex, c.quarter);
    EXPECT_EQ(tile(0)->hasFit(), c.fits);
    EXPECT_LT(poseError(0), 0.05) << "the pose shows the quarter";
    EXPECT_EQ(count(kClick), c.clicks);
    EXPECT_TRUE(lines()->canDrag) << "tested, not solved: the tiles may be pressed again";
    EXPECT_FALSE(lines()->hasFinish);
  }
}

TEST_F(LineTilesTest, ATileFollowsTheFingerAroundItsCentre) {
  for (float degrees : {30.0f, -40.0f}) {
    SCOPED_TRACE(degrees);
    open();
    const float before = screenAngleOf(tile(0), eng::Vec3(1, 0, 0));
    play(circleTrace(tile(0), degrees, 10, /*keepHeld=*/true));
    EXPECT_NEAR(eng::wrap180(screenAngleOf(tile(0), eng::Vec3(1, 0, 0)) - before), degrees, 0.5)
        << "about (0, 0, -1) with the tile's -z away from the camera";
    release();
  }
}

TEST_F(LineTilesTest, AFullTurnLandsOnTheOldQuarterAndThePuzzleIsStillTested) {
  struct Case {
    const char* what;
    std::function<void(std::string&)> edit;
    bool solves;
  };
  // Tile0 a straight line lying the other way ({0, 2}) and Tile2 on its accepted quarter 3 in
  // the scene: every tile fits before anything is turned.
  auto allFit = [](std::string& s) {
    dialpuzzles::DialPuzzleTest::replacing(R"("curIndex": 0, "tarIndex": [1, 3])", R"("curIndex": 0, "tarIndex": [0, 2])")(s);
    dialpuzzles::DialPuzzleTest::replacing(R"("rotation": [0, 0, -90])", R"("rotation": [0, 0, -270])")(s);
    dialpuzzles::DialPuzzleTest::replacing(R"("curIndex": 1, "tarIndex": [3])", R"("curIndex": 3, "tarIndex": [3])")(s);
  };
  const Case cases[] = {{"Tile0 and Tile2 off: not solved", nullptr, false}, {"every tile fits: solved", allFit, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open("", c.edit);
    EXPECT_FALSE(lines()->hasFinish) << "nothing is tested before a tile rests";
    play(circleTrace(tile(1), 365));  // released just past the full turn: it glides back
    EXPECT_FALSE(lines()->canDrag) << "gliding";
    EXPECT_FALSE(lines()->hasFinish);
    settleLines();
    EXPECT_EQ(tile(1)->curIndex, 2);
    EXPECT_LT(poseError(1), 0.05);
    EXPECT_EQ(lines()->hasFinish, c.solves);
    EXPECT_EQ(room()->live[1], c.solves ? 1 : 0);
    EXPECT_EQ(lines()->canDrag, !c.solves) << "the check ran";
  }
}

TEST_F(LineTilesTest, NoTileCanBePressedWhileOneGlides) {
  play(circleTrace(tile(0), 50));
  ASSERT_TRUE(lines()->isBack);
  press(pressPoint(tile(2)));
  EXPECT_FALSE(touch()->hasCapture());
  moveTo(pressPoint(tile(2)) + Vec2(0, kRadius));
  release();
  settleLines();
  EXPECT_EQ(tile(2)->curIndex, 1);
  EXPECT_LT(poseError(2), 0.05);
  EXPECT_EQ(lines()->curItem.get(), tile(0));
  turnTile(2, 90);
  EXPECT_EQ(tile(2)->curIndex, 2) << "after the glide it can";
}

TEST_F(LineTilesTest, SolvingTheTilesCompletesOnceAndSwitchesThemOff) {
  turnTile(0, 90);
  EXPECT_FALSE(lines()->hasFinish);
  play(circleTrace(tile(2), 170));
  while (lines()->isBack) {
    EXPECT_FALSE(lines()->hasFinish);
    steps(1);
  }
  EXPECT_TRUE(lines()->hasFinish) << "at the end of the glide";
  EXPECT_EQ(room()->live[1], 1);
  EXPECT_EQ(savedSteps(), (std::vector<int>{0, 1}));
  sounds_.clear();
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(sceneHitAt(pressPoint(tile(i))), tile(i)->object()) << i;
    tile(i)->setOn();  // even with its collider on, a solved puzzle takes no press
    press(pressPoint(tile(i)));
    EXPECT_FALSE(touch()->hasCapture()) << i;
    release();
  }
  EXPECT_TRUE(sounds_.empty());
  EXPECT_EQ(room()->live[1], 1);
}

TEST_F(LineTilesTest, APressOnThePuzzlesOwnObjectTurnsNothing) {
  // A collider on the puzzle's own object (the scene must not have one) between Tile1 and Tile2.
  auto* box = find("Hall/Lines")->addComponent<eng::BoxCollider>();
  box->center = eng::Vec3(0.7f, 0, 0);
  box->size = eng::Vec3(0.3f);
  steps(1);
  const Vec2 at = onScreen(find("Hall/Lines")->transformPoint(box->center));
  ASSERT_EQ(sceneHitAt(at), find("Hall/Lines"));
  struct Case {
    const char* what;
    bool turnedBefore;  // curItem is the last tile turned
  };
  for (const Case& c : {Case{"no tile turned yet", false}, Case{"after Tile0 was turned", true}}) {
    SCOPED_TRACE(c.what);
    if (c.turnedBefore) turnTile(0, 90);
    const std::array<int, 3> quarters = {tile(0)->curIndex, tile(1)->curIndex, tile(2)->curIndex};
    sounds_.clear();
    log_.clear();
    play(autoplay::circleAround(at - Vec2(kRadius, 0), at, 120));
    play(autoplay::tapAt(at));
    steps(30);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(tile(i)->curIndex, quarters[i]) << i;
      EXPECT_LT(poseError(i), 0.05) << i;
    }
    EXPECT_FALSE(lines()->isDrag || lines()->isBack);
    EXPECT_TRUE(lines()->canDrag);
    EXPECT_TRUE(sounds_.empty());
    EXPECT_TRUE(errors().empty());
  }
  turnTile(2, 180);
  EXPECT_TRUE(lines()->hasFinish) << "the tiles still work";
}

TEST_F(LineTilesTest, AnEmptyTileEntryIsReportedAndTheOtherTilesStillSolveThePuzzle) {
  open("", replacing(R"("allItem": ["./Tile0", "./Tile1", "./Tile2"])",
                     R"("allItem": ["./Tile0", "./Tile9", "./Tile1", "./Tile2"])"));
  EXPECT_EQ(log_.count("DragLineConnGame: allItem[1] is empty", eng::log::Level::Error), 1);
  EXPECT_EQ(errors().size(), 2u) << "the scene loader's line and the puzzle's";
  turnTile(0, 95);
  EXPECT_FALSE(lines()->hasFinish);
  turnTile(2, 185);
  EXPECT_TRUE(lines()->hasFinish);
  EXPECT_EQ(room()->live[1], 1);
}

// ---- the tiles' hint and restore ----

TEST_F(LineTilesTest, TheHintTurnsOnlyTheTilesThatDoNotFitToTheirFirstAcceptedQuarter) {
  struct Case {
    const char* what;
    float tile0Turn;  // before the hint (0: none)
    std::array<int, 3> quarters;
  };
  const Case cases[] = {
      {"from the start", 0, {1, 2, 3}},
      {"Tile0 already fits on its second accepted quarter", 270, {3, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open();
    if (c.tile0Turn != 0) turnTile(0, c.tile0Turn);
    const eng::Quat tile1Pose = tile(1)->object()->localRotation();
    gm()->setAllCanNotClick();
    lines()->showTip();
    EXPECT_FALSE(input().isOn());
    EXPECT_FALSE(tweening(1)) << "Tile1 fits";
    EXPECT_EQ(tweening(0), c.tile0Turn == 0);
    EXPECT_TRUE(tweening(2));
    stepSeconds(0.9f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(tile(i)->curIndex, c.quarters[i]) << i;
      EXPECT_LT(poseError(i), 0.05) << i;
    }
    EXPECT_LT(eng::quatAngle(tile(1)->object()->localRotation(), tile1Pose), 1e-3f);
    EXPECT_FALSE(lines()->hasFinish) << "not before 1 s";
    stepSeconds(0.2f);
    EXPECT_TRUE(lines()->hasFinish);
    EXPECT_EQ(room()->live[1], 1);
    EXPECT_TRUE(input().isOn());
  }
}

TEST_F(LineTilesTest, AHintAcceptedDuringAGlideLandsThatTileOnItsQuarterAndCompletesOnce) {
  play(circleTrace(tile(0), 50));
  steps(1);
  ASSERT_TRUE(lines()->isBack);
  lines()->showTip();
  EXPECT_FALSE(lines()->isBack);
  EXPECT_EQ(tile(0)->curIndex, 1);
  EXPECT_LT(poseError(0), 0.05) << "on its quarter at once";
  EXPECT_FALSE(tweening(0)) << "it fits: left alone";
  stepSeconds(2);
  EXPECT_EQ(room()->live[1], 1);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(tile(i)->hasFit()) << i;
  EXPECT_LT(poseError(0), 0.05);
  EXPECT_LT(poseError(2), 0.05);
}

TEST_F(LineTilesTest, ARestoredPuzzleShowsItsTilesOnTheirFirstAcceptedQuartersAtOnce) {
  open("0|1");
  EXPECT_TRUE(lines()->hasFinish);
  EXPECT_EQ(room()->restored[1], 1);
  EXPECT_EQ(room()->live[1], 0);
  EXPECT_TRUE(sounds_.empty());
  const std::array<int, 3> quarters = {1, 2, 3};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tile(i)->curIndex, quarters[i]);
    EXPECT_LT(poseError(i), 0.05);
    EXPECT_FALSE(tweening(i));
    press(pressPoint(tile(i)));
    EXPECT_FALSE(touch()->hasCapture());
    release();
  }
  EXPECT_EQ(countLines("Need override doSaveFinish:Lines"), 0);
}

TEST_F(LineTilesTest, ATileWhoseSceneRotationDisagreesWithItsQuarterIsReported) {
  open("", replacing(R"("rotation": [0, 0, -90])", R"("rotation": [0, 0, 0])"));
  EXPECT_EQ(log_.count("Tile2's scene rotation does not show its curIndex 1", eng::log::Level::Warning), 1);
  EXPECT_EQ(log_.count("does not show its curIndex"), 1);
}

}  // namespace
