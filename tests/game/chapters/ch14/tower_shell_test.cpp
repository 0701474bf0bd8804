// The tower's shell and piston puzzles of chapter 14, in the hall of the chapter room, through the
// real finger path. The shell: the facings rule, the push button's press and turn, the glide
// to the nearer track end (with its loop sound), a block facing like another one, the hint
// that plays the solution in its order, and the restore. The pistons: the linked piston's
// opposite move inside its range, the snap to steps, solving on step -2, the hint, the
// restore, and a press that reaches the puzzle itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/chapters/ch14/tower_shell_world.h"

namespace {

using shell_test::kIn;
using shell_test::kMetal;
using shell_test::kOut;
using shell_test::kPuzzle;
using shell_test::kStoneSmooth;
using shell_test::pistonPath;
using shell_test::ShellWorld;

class TowerShellTest : public ShellWorld {};
class TowerPistonTest : public ShellWorld {};

const eng::Quat kIdentity(1, 0, 0, 0);
const eng::Vec3 kUp(0, 1, 0);

// ---- the shell ----

// With every block in, the puzzle is solved when each facing is one more than the one before
// it in allItem order (3 wraps to 0). Blocks 0 to 2 are in; block 3 slides in by the finger
// and its arrival runs the win check.
struct FacingCase {
  std::vector<int> dirs;
  bool solved;
};

TEST_F(TowerShellTest, AllInSolvesOnlyWhenTheFacingsCountUpByOne) {
  const FacingCase cases[] = {
      {{2, 3, 0, 1}, true},  {{0, 1, 2, 3}, true},  {{3, 0, 1, 2}, true},  {{1, 2, 3, 0}, true},
      {{2, 3, 1, 0}, false}, {{3, 2, 1, 0}, false}, {{0, 0, 1, 2}, false}, {{0, 2, 1, 3}, false},
  };
  for (const FacingCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dirs[0] << c.dirs[1] << c.dirs[2] << c.dirs[3]);
    EXPECT_EQ(Tower3Game::facingsInOrder(c.dirs), c.solved);
    ASSERT_NO_FATAL_FAILURE(loadShell(c.dirs));
    for (int i = 0; i < 3; ++i) block(i)->isIn = true;
    ASSERT_NO_FATAL_FAILURE(slideIn(3));
    EXPECT_EQ(shell()->hasFinish, c.solved);
    EXPECT_EQ(stepSaved(0), c.solved);
    EXPECT_EQ(shell()->canDown, !c.solved);
    EXPECT_EQ(sceneHitAt(screenPointOf(blockObj(0)->position())) == nullptr, c.solved) << "a solved shell's blocks take no finger";
  }
}

// The button: the blocks that are out advance their facing, the button goes down in 0.35 s
// and back up by 0.6 s, then the shell turns rotV in 1 s, carrying the blocks that are out.
// Meanwhile neither the button nor a block takes the finger.
TEST_F(TowerShellTest, ThePushButtonAdvancesTheOutBlocksAndTurnsTheShellWithThem) {
  ASSERT_NO_FATAL_FAILURE(loadShell());
  EXPECT_TRUE(shell()->gameType);
  ASSERT_TRUE(loopRegistered(kStoneSmooth));
  ASSERT_NO_FATAL_FAILURE(slideIn(0));
  const eng::Vec3 in0 = blockObj(0)->position();
  sounds_.clear();
  ASSERT_NO_FATAL_FAILURE(pressExact(kPuzzle));
  EXPECT_FALSE(touch()->hasCapture()) << "the button captures nothing";
  release();
  EXPECT_EQ(facings(), (std::vector<int>{0, 0, 3, 2})) << "block 0 is in and keeps its facing";
  EXPECT_EQ(played("varn_seg3"), 1);
  EXPECT_FALSE(shell()->canDown);
  // Down by 0.35 s: the highest local y it reaches (one frame of the way back up at most).
  float peak = button()->localPosition().y;
  for (int f = 0; f < 22; ++f) {
    steps(1);
    peak = std::max(peak, button()->localPosition().y);
  }
  EXPECT_NEAR(peak, shell()->downPos, 3e-4f);

  // While it turns, the button and the blocks are refused.
  ASSERT_NO_FATAL_FAILURE(pressExact(kPuzzle));
  release();
  EXPECT_EQ(facings(), (std::vector<int>{0, 0, 3, 2}));
  const eng::Vec3 b2 = blockObj(2)->localPosition();
  ASSERT_NO_FATAL_FAILURE(pressBlock(2));
  EXPECT_EQ(touch()->curTouchObj.get(), shell()) << "the puzzle takes the press and ignores it";
  moveBy(eng::Vec2(40, 0), 4);
  release();
  EXPECT_EQ(blockObj(2)->localPosition(), b2);

  stepSeconds(0.25f);
  EXPECT_NEAR(button()->localPosition().y, shell()->upPos, 1e-6f);
  EXPECT_EQ(played("varn_stone_metal_rot"), 1);
  EXPECT_FALSE(shell()->canDown);
  stepSeconds(1.05f);
  EXPECT_TRUE(shell()->canDown);
  EXPECT_TRUE(turnedBy(shellObj(), kUp, -90, kIdentity));
  EXPECT_TRUE(near(blockObj(0)->position(), in0)) << "the core's block stays";
  for (int i = 1; i < 4; ++i) {
    EXPECT_TRUE(near(blockObj(i)->position(), shellObj()->transformPoint(shell_test::blockDir(i) * kOut))) << i;
    EXPECT_TRUE(near(blockObj(i)->position(), trackPoint(i, 0))) << "block " << i << " rode along, its track too";
  }
  // A quarter turn of -90 about the shell's axis: block 1 now lies in block 2's slot.
  EXPECT_TRUE(near(blockObj(1)->position(),
                   find(std::string(kPuzzle) + "/Tower")->transformPoint(shell_test::blockDir(2) * kOut)));

  // In from the turned shell (block 1 now faces like block 0 and cannot move): block 2 and
  // its track go under the core and keep their world pose.
  const eng::Vec3 in2 = trackPoint(2, 1);
  const eng::Quat rot2 = blockObj(2)->rotation();
  ASSERT_NO_FATAL_FAILURE(slideIn(2));
  EXPECT_EQ(blockObj(2)->parent(), core());
  EXPECT_TRUE(near(blockObj(2)->position(), in2, 1e-5f));
  EXPECT_TRUE(near(trackPoint(2, 1), in2, 1e-5f));
  EXPECT_LT(eng::quatAngle(blockObj(2)->rotation(), rot2), 1e-3f);
}

// With every block in, the button only turns the empty shell.
TEST_F(TowerShellTest, WithEveryBlockInTheButtonOnlyTurnsTheEmptyShell) {
  ASSERT_NO_FATAL_FAILURE(loadShell());
  for (int i = 0; i < 4; ++i) ASSERT_NO_FATAL_FAILURE(slideIn(i));
  ASSERT_FALSE(shell()->hasFinish) << "0, 3, 2, 1 is not in order";
  std::vector<eng::Vec3> at;
  for (int i = 0; i < 4; ++i) at.push_back(blockObj(i)->position());
  ASSERT_NO_FATAL_FAILURE(pushAndWait());
  EXPECT_EQ(facings(), (std::vector<int>{0, 3, 2, 1}));
  EXPECT_TRUE(turnedBy(shellObj(), kUp, -90, kIdentity));
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(near(blockObj(i)->position(), at[std::size_t(i)])) << i;
    EXPECT_EQ(blockObj(i)->parent(), core()) << i;
  }
}

// Let go anywhere on its track, a block glides to the nearer end at autoSpd (0.1 per second),
// the loop sound asked for round(distance / 0.1 x 55) frames unless the glide is 0.01 or
// shorter; at the end it changes parent (the core when in, the shell when out) and keeps its
// place in the world.
struct GlideCase {
  float along;  // 0 out .. 1 in
  bool in;
  int loopFrames;  // 0: no loop sound
};

TEST_F(TowerShellTest, AReleasedBlockGlidesToTheNearerEndAndKeepsItsPlaceWhenReparented) {
  const GlideCase cases[] = {
      {0.04f, false, 0},   // 0.005 from the out end: silent
      {0.3f, false, 21},   // 0.0375 / 0.1 x 55 = 20.6
      {0.45f, false, 31},  // 0.05625: 30.9
      {0.65f, true, 24},   // 0.04375: 24.06
      {0.96f, true, 0},    // 0.005 from the in end: silent
  };
  for (const GlideCase& c : cases) {
    SCOPED_TRACE(c.along);
    ASSERT_NO_FATAL_FAILURE(loadShell());
    const eng::Vec3 p0 = trackPoint(0, 0), p1 = trackPoint(0, 1);
    const eng::Vec3 target = p0 + (p1 - p0) * c.along;
    ASSERT_NO_FATAL_FAILURE(pressBlock(0));
    moveToWorld(target);
    hold(30);
    ASSERT_TRUE(near(blockObj(0)->position(), target, 2e-4f)) << "the block follows the finger along its track";
    ASSERT_EQ(loopAskedThisFrame(), 0) << "the drag loop ran out while held";
    const eng::Quat turned = blockObj(0)->rotation();
    release();
    EXPECT_EQ(loopAskedThisFrame(), c.loopFrames);
    EXPECT_EQ(block(0)->isIn, c.in);
    EXPECT_FALSE(shell()->canDown) << "the button and the blocks wait for the glide";
    const float dist = glm::length(target - (c.in ? p1 : p0));
    int frames = framesUntil([&] { return shell()->canDown; }, 200);
    EXPECT_NEAR(float(frames) * vtest::kDt, dist / 0.1f, 2.5f * vtest::kDt);
    EXPECT_TRUE(near(blockObj(0)->position(), c.in ? p1 : p0, 1e-5f));
    EXPECT_EQ(blockObj(0)->parent(), c.in ? core() : shellObj());
    EXPECT_EQ(block(0)->track()->parent(), c.in ? core() : shellObj()) << "the track goes with it";
    EXPECT_TRUE(near(trackPoint(0, 1), p1, 1e-5f)) << "re-parenting kept the track where it was";
    EXPECT_LT(eng::quatAngle(blockObj(0)->rotation(), turned), 1e-3f) << "and its world rotation";
  }
}

// A block let go exactly halfway glides in (out only when strictly nearer the out end).
TEST_F(TowerShellTest, ABlockExactlyHalfwayGlidesIn) {
  ASSERT_NO_FATAL_FAILURE(loadShell());
  const eng::Vec3 p0 = trackPoint(0, 0), p1 = trackPoint(0, 1);
  const eng::Vec3 mid = (p0 + p1) * 0.5f;
  ASSERT_EQ(glm::length(mid - p0), glm::length(mid - p1)) << "the fixture's track is exact";
  ASSERT_NO_FATAL_FAILURE(pressBlock(0));
  blockObj(0)->setPosition(mid);
  block(0)->onUp(eng::Finger{});
  EXPECT_TRUE(block(0)->isIn);
  release();
  framesUntil([&] { return shell()->canDown; }, 200);
  EXPECT_TRUE(near(blockObj(0)->position(), p1, 1e-5f));
}

// Two blocks facing the same way cannot be dragged: the puzzle takes the press and nothing
// moves; the other blocks still can be. A finger the puzzle holds reads no block.
TEST_F(TowerShellTest, ABlockFacingLikeAnotherOneCannotBeDragged) {
  ASSERT_NO_FATAL_FAILURE(loadShell({1, 3, 1, 0}));
  EXPECT_EQ(shell()->curItem.get(), nullptr);
  for (int i : {0, 2}) {
    SCOPED_TRACE(i);
    const eng::Vec3 at = blockObj(i)->position();
    ASSERT_NO_FATAL_FAILURE(pressBlock(i));
    EXPECT_EQ(touch()->curTouchObj.get(), shell());
    EXPECT_FALSE(block(i)->canMove);
    moveToWorld(trackPoint(i, 1));
    release();
    steps(30);
    EXPECT_TRUE(near(blockObj(i)->position(), at, 1e-6f));
    EXPECT_FALSE(block(i)->isIn);
    EXPECT_TRUE(shell()->canDown);
  }
  shell()->onDrag(eng::Finger{});
  shell()->onUp(eng::Finger{});
  EXPECT_TRUE(shell()->canDown);
  ASSERT_NO_FATAL_FAILURE(slideIn(1));
  EXPECT_TRUE(errors().empty()) << log_.joined();
}

// The hint, accepted in the middle of a shell turn with a block in: the turn stops, the
// shell goes back to the identity and every block to its start; blocks 0 and 2 slide in,
// then the shell turns half round, then blocks 1 and 3 slide in, and the step finishes at the
// fourth arrival.
TEST_F(TowerShellTest, TheHintResetsAndPlaysTheSolutionInOrder) {
  ASSERT_NO_FATAL_FAILURE(loadShell());
  std::vector<eng::Vec3> start;
  for (int i = 0; i < 4; ++i) start.push_back(blockObj(i)->localPosition());
  ASSERT_NO_FATAL_FAILURE(slideIn(3));
  ASSERT_NO_FATAL_FAILURE(pressExact(kPuzzle));
  release();
  stepSeconds(0.9f);  // the shell is turning
  ASSERT_FALSE(shell()->canDown);
  sounds_.clear();
  shell()->showTip();
  EXPECT_FALSE(input().isOn());
  EXPECT_EQ(eng::quatAngle(shellObj()->localRotation(), kIdentity), 0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(blockObj(i)->parent(), shellObj()) << i;
    EXPECT_EQ(blockObj(i)->localPosition(), start[std::size_t(i)]) << i;
    EXPECT_FALSE(block(i)->canDrag);
  }
  // The frames at which each block reaches point 1 of its track, and the shell's turn.
  int arrive[4] = {-1, -1, -1, -1};
  int turnStart = -1, turnEnd = -1;
  for (int f = 1; f <= 180 && !shell()->hasFinish; ++f) {
    steps(1);
    for (int i = 0; i < 4; ++i)
      if (arrive[i] < 0 && glm::length(blockObj(i)->position() - trackPoint(i, 1)) < 1e-5f) arrive[i] = f;
    const float turned = eng::quatAngle(shellObj()->localRotation(), kIdentity);
    if (turnStart < 0 && turned > 0) turnStart = f;
    if (turnEnd < 0 && turned > 179.9f) turnEnd = f;
  }
  EXPECT_TRUE(shell()->hasFinish);
  EXPECT_TRUE(stepSaved(0));
  EXPECT_TRUE(input().isOn());
  EXPECT_EQ(arrive[0], arrive[2]);
  EXPECT_EQ(arrive[1], arrive[3]);
  EXPECT_NEAR(float(arrive[0]) * vtest::kDt, 0.45f, 2.5f * vtest::kDt);
  EXPECT_LE(arrive[0], turnStart) << "the shell turns once 0 and 2 are in";
  EXPECT_LT(turnEnd, arrive[1]) << "1 and 3 start after the half turn";
  EXPECT_NEAR(float(turnEnd - turnStart) * vtest::kDt, 1.0f, 2.5f * vtest::kDt);
  EXPECT_NEAR(float(arrive[1] - turnEnd) * vtest::kDt, 0.35f, 2.5f * vtest::kDt);
  EXPECT_TRUE(turnedBy(shellObj(), kUp, -180, kIdentity));
  EXPECT_EQ(played("varn_stone_metal_rot"), 1) << "the stopped turn's sound is not replayed";
  for (int i : {0, 2}) EXPECT_EQ(blockObj(i)->parent(), core()) << i;
  for (int i : {1, 3}) EXPECT_EQ(blockObj(i)->parent(), shellObj()) << i;
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(near(blockObj(i)->position(), trackPoint(i, 1), 1e-5f)) << i;
  steps(120);
  EXPECT_TRUE(turnedBy(shellObj(), kUp, -180, kIdentity)) << "nothing of the stopped turn runs on";
}

// The restore gives the hint's end pose at once, silently, and the blocks take no finger.
TEST_F(TowerShellTest, TheRestoreGivesTheSolvedPoseAtOnce) {
  ASSERT_NO_FATAL_FAILURE(loadShell());
  shell()->showTip();
  stepSeconds(2.2f);
  ASSERT_TRUE(shell()->hasFinish);
  std::vector<eng::Vec3> solved;
  for (int i = 0; i < 4; ++i) solved.push_back(blockObj(i)->position());

  restoring({1, 0});
  ASSERT_NO_FATAL_FAILURE(loadShell());
  EXPECT_TRUE(shell()->hasFinish);
  EXPECT_EQ(countLines("Puzzle::doSaveFinish"), 1);
  EXPECT_TRUE(turnedBy(shellObj(), kUp, -180, kIdentity));
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(block(i)->isIn) << i;
    EXPECT_TRUE(near(blockObj(i)->position(), solved[std::size_t(i)], 1e-5f)) << i;
    EXPECT_EQ(blockObj(i)->parent(), i % 2 == 0 ? core() : shellObj()) << i;
    EXPECT_EQ(sceneHitAt(screenPointOf(blockObj(i)->position())), nullptr) << i;
  }
  steps(30);
  EXPECT_TRUE(sounds_.empty());
}

// A facing outside 0..3 in the scene is named and wrapped into a facing.
TEST_F(TowerShellTest, AFacingOutsideTheFourIsLoggedAndWrapped) {
  ASSERT_NO_FATAL_FAILURE(loadShell({0, 7, 2, -3}));
  EXPECT_EQ(facings(), (std::vector<int>{0, 3, 2, 1}));
  const std::vector<std::string> errs = errors();
  EXPECT_EQ(std::count_if(errs.begin(), errs.end(),
                          [](const std::string& e) { return e.find("dirType") != std::string::npos; }),
            2)
      << log_.joined();
}

// A hint on a puzzle that lost a block cannot count its four arrivals: it is logged and the
// step finishes, input on.
TEST_F(TowerShellTest, AHintWithoutFourBlocksIsLoggedAndFinishes) {
  ASSERT_NO_FATAL_FAILURE(loadShell());
  shell()->allItem[3] = nullptr;
  shell()->showTip();
  EXPECT_TRUE(shell()->hasFinish);
  EXPECT_TRUE(input().isOn());
  const std::vector<std::string> errs = errors();
  EXPECT_EQ(std::count_if(errs.begin(), errs.end(),
                          [](const std::string& e) {
                            return e.find("Puzzle") != std::string::npos && e.find("4 blocks") != std::string::npos;
                          }),
            1)
      << log_.joined();
}

// ---- the pistons ----

// Dragged, a piston takes its linked piston the opposite way by the same height; the linked
// one never leaves local z -0.176 .. 0, so a push past its end is lost. The loop runs while
// they move; the other pair stays.
TEST_F(TowerPistonTest, TheLinkedPistonMovesTheOppositeWayInsideItsRange) {
  ASSERT_NO_FATAL_FAILURE(loadPistons({-0.1f, -0.1f, -0.05f, -0.05f}));
  EXPECT_TRUE(pistons()->gameType);
  ASSERT_TRUE(loopRegistered(kMetal));
  ASSERT_NO_FATAL_FAILURE(pressExact(pistonPath(0)));
  float lowest = 0, highest = -1;
  bool looped = false;
  auto to = [&](float lz) {
    const eng::Vec2 from = at_;
    const eng::Vec2 dest = screenPointOf(pistonAt(0, lz));
    for (int k = 1; k <= 8; ++k) {
      moveTo(from + (dest - from) * (float(k) / 8));
      lowest = std::min(lowest, z(1));
      highest = std::max(highest, z(1));
      looped = looped || loopAskedThisFrame() > 0;
    }
    at_ = dest;
  };
  to(-0.15f);
  EXPECT_NEAR(z(0), -0.15f, 2e-4f);
  EXPECT_NEAR(z(1), -0.05f, 2e-4f) << "0.05 down, 0.05 up";
  EXPECT_TRUE(looped);
  to(-0.3f);  // past the track's end: the piston stops there
  EXPECT_NEAR(z(0), -0.176f, 1e-5f);
  EXPECT_NEAR(z(1), -0.024f, 2e-4f);
  to(0);
  EXPECT_NEAR(z(0), 0, 1e-5f);
  EXPECT_FLOAT_EQ(z(1), -0.176f) << "held at the end of its range";
  to(-0.05f);
  EXPECT_NEAR(z(1), -0.126f, 2e-4f) << "the push past the end was lost";
  release();
  EXPECT_GE(lowest, -0.176f);
  EXPECT_LE(highest, 0.0f);
  EXPECT_FLOAT_EQ(z(2), -0.05f);
  EXPECT_FLOAT_EQ(z(3), -0.05f);
}

// On release the dragged piston and its linked one snap in 0.25 s to the nearest step of
// 0.044; a release more than 0.015 off a step asks the loop for 12 frames, a closer one is
// silent. Both take their step number; the pistons wait for the snap.
struct SnapCase {
  float start0, start1, to;
  int f, g;
  bool loud;
};

TEST_F(TowerPistonTest, AReleasedPistonAndItsLinkedOneSnapToSteps) {
  const SnapCase cases[] = {
      {0, -0.088f, -0.02f, 0, -2, true},        // 0.02 off step 0; linked at -0.068
      {0, -0.088f, -0.034f, -1, -1, false},     // 0.01 off step -1; linked at -0.054
      {-0.088f, -0.088f, -0.1f, -2, -2, false}, // 0.012 off; linked at -0.076
      {-0.088f, -0.088f, -0.15f, -3, -1, true}, // 0.018 off; linked at -0.026
  };
  for (const SnapCase& c : cases) {
    SCOPED_TRACE(c.to);
    ASSERT_NO_FATAL_FAILURE(loadPistons({c.start0, c.start1, 0, 0}));
    ASSERT_NO_FATAL_FAILURE(dragPistonTo(0, c.to));
    EXPECT_EQ(loopAskedThisFrame(), c.loud ? Tower4Game::kOffStepLoopFrames : 0);
    EXPECT_EQ(piston(0)->stepNum, c.f);
    EXPECT_EQ(piston(1)->stepNum, c.g);
    EXPECT_EQ(piston(2)->stepNum, 0) << "an untouched piston keeps step 0";
    EXPECT_FALSE(pistons()->canMove);
    ASSERT_NO_FATAL_FAILURE(pressExact(pistonPath(2)));
    EXPECT_FALSE(touch()->hasCapture()) << "no piston is taken while they snap";
    release();
    stepSeconds(0.27f);
    EXPECT_FLOAT_EQ(z(0), 0.044f * float(c.f));
    EXPECT_FLOAT_EQ(z(1), 0.044f * float(c.g));
    EXPECT_TRUE(pistons()->canMove);
    EXPECT_FALSE(pistons()->hasFinish);
  }
}

// Solved when every piston has been snapped onto step -2: two drags from the scene's start;
// and pistons that stand at -0.088 without having been snapped do not count yet.
TEST_F(TowerPistonTest, EveryPistonSnappedOntoStepMinusTwoSolves) {
  ASSERT_NO_FATAL_FAILURE(loadPistons());
  ASSERT_NO_FATAL_FAILURE(movePiston(0, -0.088f));
  EXPECT_FLOAT_EQ(z(1), -0.088f);
  EXPECT_FALSE(pistons()->hasFinish);
  EXPECT_TRUE(pistons()->canMove);
  ASSERT_NO_FATAL_FAILURE(dragPistonTo(3, -0.09f));
  EXPECT_FALSE(pistons()->hasFinish) << "solved when the snap ends";
  stepSeconds(0.27f);
  EXPECT_TRUE(pistons()->hasFinish);
  EXPECT_TRUE(stepSaved(0));
  EXPECT_FALSE(loopRegistered(kMetal)) << "the loop is released with the step";
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(z(i), -0.088f) << i;
  EXPECT_EQ(sceneHitAt(screenPointOf(pistonPath(0))), nullptr) << "a solved puzzle's pistons take no finger";

  ASSERT_NO_FATAL_FAILURE(loadPistons({-0.088f, -0.088f, -0.088f, -0.088f}));
  ASSERT_NO_FATAL_FAILURE(movePiston(0, -0.09f));
  EXPECT_FALSE(pistons()->hasFinish) << "pistons 2 and 3 were never snapped";
  ASSERT_NO_FATAL_FAILURE(movePiston(2, -0.086f));
  EXPECT_TRUE(pistons()->hasFinish);
}

// The hint, accepted while a release snaps: input off, the loop for 24 frames, every piston
// at -0.088 after 0.4 s, the step finishes at 0.65 s and the dropped snap checks nothing.
TEST_F(TowerPistonTest, TheHintSendsEveryPistonToStepMinusTwoAndFinishes) {
  ASSERT_NO_FATAL_FAILURE(loadPistons());
  ASSERT_NO_FATAL_FAILURE(dragPistonTo(2, -0.03f));
  steps(3);  // mid-snap
  pistons()->showTip();
  EXPECT_FALSE(input().isOn());
  EXPECT_EQ(loopAskedThisFrame(), Tower4Game::kTipLoopFrames + 1) << "asked this frame, counted down at its end";
  stepSeconds(0.42f);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(z(i), -0.088f) << i;
    EXPECT_EQ(piston(i)->stepNum, -2) << i;
  }
  EXPECT_FALSE(pistons()->hasFinish);
  stepSeconds(0.25f);
  EXPECT_TRUE(pistons()->hasFinish);
  EXPECT_TRUE(stepSaved(0));
  EXPECT_TRUE(input().isOn());
  steps(30);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(z(i), -0.088f) << i;
}

// The restore puts every piston on step -2 at once, silently; they take no finger.
TEST_F(TowerPistonTest, TheRestorePutsEveryPistonOnStepMinusTwo) {
  restoring({1, 0});
  ASSERT_NO_FATAL_FAILURE(loadPistons());
  EXPECT_TRUE(pistons()->hasFinish);
  EXPECT_EQ(countLines("Puzzle::doSaveFinish"), 1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(z(i), -0.088f) << i;
    EXPECT_EQ(piston(i)->stepNum, -2) << i;
    EXPECT_EQ(sceneHitAt(screenPointOf(pistonPath(i))), nullptr) << i;
  }
  steps(30);
  EXPECT_TRUE(sounds_.empty());
  EXPECT_FALSE(loopPlaying());
}

// A collider on the puzzle's own object catches the finger before the pistons: the press is
// not taken, nothing moves and the puzzle stays ready. A release, a move or a win check that
// reaches the puzzle with no piston pressed changes nothing.
TEST_F(TowerPistonTest, APressOnThePuzzleItselfMovesNoPiston) {
  ASSERT_NO_FATAL_FAILURE(loadPistons({-0.044f, -0.132f, 0, -0.176f}, {1, 0, 3, 2}, /*ownCollider=*/true));
  ASSERT_EQ(pistons()->curItem.get(), nullptr);
  pistons()->checkWin();
  pistons()->updateItem(0.05f);
  pistons()->onUp(eng::Finger{});
  EXPECT_TRUE(pistons()->canMove);
  ASSERT_EQ(sceneHitAt(screenPointOf(pistonPath(1))), find(kPuzzle)) << "the puzzle's collider lies in front";
  ASSERT_NO_FATAL_FAILURE(pressExact(kPuzzle));
  EXPECT_FALSE(touch()->hasCapture());
  moveBy(eng::Vec2(0, -40), 4);
  release();
  steps(20);
  const float starts[4] = {-0.044f, -0.132f, 0, -0.176f};
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(z(i), starts[i]) << i;
  EXPECT_TRUE(pistons()->canMove);
  EXPECT_FALSE(pistons()->hasFinish);
  EXPECT_TRUE(errors().empty()) << log_.joined();
}

// A link that names no piston is logged with the piston's name; that piston moves alone and
// still snaps.
TEST_F(TowerPistonTest, ALinkToNoPistonIsLoggedAndThePistonMovesAlone) {
  ASSERT_NO_FATAL_FAILURE(loadPistons({0, 0, 0, 0}, {1, 0, 7, 2}));
  const std::vector<std::string> errs = errors();
  EXPECT_EQ(std::count_if(errs.begin(), errs.end(),
                          [](const std::string& e) {
                            return e.find("Piston2") != std::string::npos && e.find("connData") != std::string::npos;
                          }),
            1)
      << log_.joined();
  ASSERT_NO_FATAL_FAILURE(movePiston(2, -0.05f));
  EXPECT_EQ(piston(2)->stepNum, -1);
  EXPECT_FLOAT_EQ(z(2), -0.044f);
  for (int i : {0, 1, 3}) EXPECT_FLOAT_EQ(z(i), 0) << i;
  EXPECT_TRUE(pistons()->canMove);
}

}  // namespace
