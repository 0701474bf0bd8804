// The lotus pad line in the chapter room, through the real finger path: the counter and the
// pads' toggling on arrivals, one stone sound a move, the flower kept to the pads in line, the
// pads kept beside the flower so that it is never shut in (and, for periods that could trap
// it, the pad ahead), searches over every state the flower can walk into for the advised and
// for hostile periods, the end on the last pad, the hint, nothing completing twice, bad scene
// data and the restore.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "tests/game/chapters/ch15/swipe_line_world.h"

namespace {

using swipe_line_test::kAdvised;
using swipe_line_test::kPuzzle;
using swipe_line_test::kLoop;
using swipe_line_test::kStone;
using swipe_line_test::padAt;
using swipe_line_test::SwipeLineWorld;

class SwipeLineTest : public SwipeLineWorld {};

SwipeLineState lineOf(int moveIndex, int moveTimes, const std::string& pads) {
  SwipeLineState s;
  s.moveIndex = moveIndex;
  s.moveTimes = moveTimes;
  for (int i = 0; i < int(pads.size()); ++i) s.set(i, pads[std::size_t(i)] == 'I');
  return s;
}

// ---- moves ----

// Along a shortest way for the advised periods: each arrival raises the counter and toggles the
// pads whose period divides it (not the flower's own pad, nor one the rule keeps beside it),
// with one stone sound when any pad slides; pad 0 and pad 8 (period 0) never leave; pulled
// back onto the pad it came from, the flower has made a move like any other.
TEST_F(SwipeLineTest, ArrivalsRaiseTheCounterAndToggleThePadsWhosePeriodDividesIt) {
  struct Move {
    int to;
    std::string line;  // the pads in line afterwards
    bool stone;        // a stone sound for the move
  };
  const Move way[] = {
      {1, "III.I.I.I", true},  {2, "III.....I", true}, {1, "IIII.I.II", true},  // back onto pad 1
      {2, "IIII.I.II", false}, {3, "I.III.I.I", true}, {2, "I.III.I.I", false}, {3, "IIIIIIIII", true},
      {4, "II.III.II", true},  {5, "I...II..I", true}, {4, "I...II..I", false}, {5, "IIIIIIIII", true},
      {6, "IIIIIIIII", false}, {7, "I.I.I.III", true},
  };
  ASSERT_NO_FATAL_FAILURE(loadLine());
  EXPECT_TRUE(line()->gameType);
  EXPECT_EQ(line()->rule().guard(), SwipeLineRule::Guard::Sides);
  EXPECT_TRUE(loopRegistered(kLoop));
  int moves = 1;
  for (const Move& m : way) {
    SCOPED_TRACE(::testing::Message() << "move " << moves << " onto pad " << m.to);
    sounds_.clear();
    ASSERT_NO_FATAL_FAILURE(dragFlowerTo(m.to));
    EXPECT_EQ(line()->moveIndex, m.to);
    EXPECT_EQ(line()->moveTimes, ++moves);
    EXPECT_EQ(inLine(), m.line);
    EXPECT_EQ(played(kStone), m.stone ? 1 : 0);
    EXPECT_TRUE(flowerOn(m.to));
    EXPECT_FALSE(line()->hasFinish);
  }
  // The pads have slid to their sides of the line.
  stepSeconds(0.5f);
  for (int i = 0; i < 9; ++i)
    EXPECT_NEAR(obj(swipe_line_test::padPath(i))->localPosition().x, pad(i)->canPass ? 0.054f : 0.1f, 1e-4f) << i;
  EXPECT_EQ(hall()->live, 0);
}

// The flower travels over the pads in line around it and no further: pulled toward a pad out of
// line, it stops at the end of its run and no move is counted.
TEST_F(SwipeLineTest, TheFlowerOnlyTravelsOverThePadsInLine) {
  ASSERT_NO_FATAL_FAILURE(loadLine());
  ASSERT_NO_FATAL_FAILURE(dragFlowerTo(1));
  ASSERT_NO_FATAL_FAILURE(dragFlowerTo(2));
  ASSERT_EQ(inLine(), "III.....I");  // pad 3 ahead is out
  ASSERT_NO_FATAL_FAILURE(pressAndPull(padWorld(3)));
  EXPECT_EQ(line()->moveIndex, 2);
  EXPECT_EQ(line()->moveTimes, 3);
  EXPECT_LT(glm::length(obj(swipe_line_test::flowerPath())->localPosition() - padAt(2)), 2e-3f)
      << "held at pad 2, the end of the run";
  release();
  // Its track is the run of pads in line: 0, 1, 2.
  const std::vector<eng::Vec3> track = line()->path.points;
  ASSERT_EQ(track.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_LT(glm::length(track[std::size_t(i)] - padAt(i)), 1e-5f) << i;
}

// A quick finger does not carry the flower over a pad: the flower goes at most kMaxStep a frame
// and arrives on every pad on its way.
TEST_F(SwipeLineTest, AQuickFingerCannotCarryTheFlowerOverAPad) {
  ASSERT_NO_FATAL_FAILURE(loadLine({0, 0, 0, 0, 0, 0, 0, 0, 0}));
  ASSERT_NO_FATAL_FAILURE(pressAt(swipe_line_test::flowerPath()));
  moveBy(screenPointOf(padWorld(2)) - at_, 1);  // two pads in one frame
  steps(20);
  release();
  EXPECT_EQ(line()->moveIndex, 2);
  EXPECT_EQ(line()->moveTimes, 3) << "an arrival on pad 1, then on pad 2";
}

// What keeps a pad beside the flower in line when its period comes round: the pad behind stays
// while the one ahead is out; the pad ahead stays while the one behind is out, also on pad 1,
// and on pad 0, which has nothing behind it. Without the last two the flower would be shut in.
TEST_F(SwipeLineTest, APadBesideTheFlowerStaysWhileTheOtherSideIsOut) {
  struct Case {
    const char* what;
    std::vector<int> periods;
    SwipeLineState before;
    int to;
    std::string after;
  };
  const Case cases[] = {
      {"on pad 4 with pad 3 gone first, pad 5 ahead stays", {0, 0, 0, 2, 0, 2, 0, 0, 0}, lineOf(3, 1, "IIIIIIIII"), 4,
       "III.IIIII"},
      {"on pad 4 with pad 5 out, pad 3 behind stays (and pad 5 comes back)", {0, 0, 0, 2, 0, 2, 0, 0, 0},
       lineOf(3, 1, "IIIII.III"), 4, "IIIIIIIII"},
      {"on pad 1, pad 0 goes and pad 2 ahead stays", {1, 1, 1, 1, 1, 1, 1, 1, 1}, lineOf(0, 1, "IIIIIIIII"), 1,
       ".II......"},
      {"back on pad 0, pad 1 ahead stays", {0, 3, 0, 0, 0, 0, 0, 0, 0}, lineOf(1, 2, "IIIIIIIII"), 0, "IIIIIIIII"},
      {"on pad 4, the pads further away go", {0, 2, 2, 2, 0, 2, 2, 2, 0}, lineOf(3, 1, "IIIIIIIII"), 4, "I...II..I"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(loadLine(c.periods));
    ASSERT_EQ(line()->rule().guard(), SwipeLineRule::Guard::Sides) << log_.joined();
    setLine(c.before);
    const SwipeLineState after = arriveOn(c.to);
    EXPECT_EQ(after.moveIndex, c.to);
    EXPECT_EQ(after.moveTimes, c.before.moveTimes + 1);
    EXPECT_EQ(inLine(), c.after);
    EXPECT_FALSE(line()->rule().steps(after).empty()) << "the flower can step on";
  }
}

// ---- every state the flower can walk into ----

// For the advised periods and for periods that try to shut the flower in or lead it into a loop
// away from the last pad: from every state the flower can walk into, some step is open and some
// way leads to the last pad; the puzzle moves as its rule says. Periods that the puzzle's own
// rule would let trap the flower are logged, and the pad ahead of the flower then stays.
TEST_F(SwipeLineTest, NoStateTheFlowerCanWalkIntoShutsItInOrKeepsItFromTheEnd) {
  struct Case {
    const char* what;
    std::vector<int> periods;
    SwipeLineRule::Guard guard;
  };
  const Case cases[] = {
      {"the advised periods", kAdvised, SwipeLineRule::Guard::Sides},
      // Periods with which a pad beside the flower would leave while the other side is out.
      {"every pad every move", {1, 1, 1, 1, 1, 1, 1, 1, 1}, SwipeLineRule::Guard::Sides},
      {"pad 1 every move", {0, 1, 0, 0, 0, 0, 0, 0, 0}, SwipeLineRule::Guard::Sides},
      {"every pad every third move", {3, 3, 3, 3, 3, 3, 3, 3, 3}, SwipeLineRule::Guard::Sides},
      {"pads 0 and 2 out together on pad 1", {0, 3, 2, 3, 2, 3, 2, 3, 2}, SwipeLineRule::Guard::Sides},
      // Periods with which the flower, never shut in, could still never reach the last pad.
      {"pad 2 out whenever the flower is on pad 1", {0, 0, 1, 0, 0, 0, 0, 0, 0}, SwipeLineRule::Guard::Ahead},
      {"the last pad out whenever the flower is on pad 7", {0, 0, 0, 0, 0, 0, 0, 0, 1}, SwipeLineRule::Guard::Ahead},
      {"odd pads every move", {0, 2, 1, 2, 1, 2, 1, 2, 1}, SwipeLineRule::Guard::Ahead},
      {"loops away from the end", {2, 2, 3, 3, 2, 2, 3, 3, 2}, SwipeLineRule::Guard::Ahead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log_.clear();
    ASSERT_NO_FATAL_FAILURE(loadLine(c.periods));
    EXPECT_EQ(line()->rule().guard(), c.guard);
    const bool logged = log_.countAt(eng::log::Level::Error, "the pad ahead of the flower stays in line") > 0;
    EXPECT_EQ(logged, c.guard == SwipeLineRule::Guard::Ahead) << log_.joined();
    const swipe_line_test::LineSearch s = searchLine();
    ASSERT_LT(s.states, 20000u);
    EXPECT_GT(s.states, 1u);
    EXPECT_TRUE(s.solvable);
    EXPECT_TRUE(s.shutIn.empty()) << swipe_line_test::describe(s.shutIn.front());
    EXPECT_TRUE(s.trapped.empty()) << s.trapped.size() << " states, e.g. " << swipe_line_test::describe(s.trapped.front());
    EXPECT_TRUE(s.mismatches.empty()) << s.mismatches.front();
    EXPECT_FALSE(line()->hasFinish) << "the search made no move onto the last pad";
  }
}

// Periods whose pattern repeats only after too many moves to follow are not checked: the pad
// ahead of the flower stays in line, which never needs the check.
TEST_F(SwipeLineTest, PeriodsTooLongToCheckKeepThePadAheadInLine) {
  ASSERT_NO_FATAL_FAILURE(loadLine({0, 7, 11, 13, 5, 9, 8, 3, 0}));
  EXPECT_EQ(line()->rule().guard(), SwipeLineRule::Guard::Ahead);
  EXPECT_TRUE(log_.hasAt(eng::log::Level::Error, "repeats over too many moves to check")) << log_.joined();
  // The flower on pad 4 with the pad ahead due: it stays.
  setLine(lineOf(3, 44, "IIIIIIIII"));
  arriveOn(4);
  EXPECT_TRUE(pad(5)->canPass);
}

// ---- the end ----

// Onto the last pad: the stone sound, every pad back in view, the flower gliding onto the pad,
// the step finished (once) and the flower taking no finger afterwards.
TEST_F(SwipeLineTest, ReachingTheLastPadSolvesIt) {
  ASSERT_NO_FATAL_FAILURE(loadLine());
  for (int to : {1, 2, 1, 2, 3, 2, 3, 4, 5, 4, 5, 6}) ASSERT_NO_FATAL_FAILURE(dragFlowerTo(to)) << to;
  ASSERT_NO_FATAL_FAILURE(dragFlowerTo(7));
  ASSERT_EQ(inLine(), "I.I.I.III");
  sounds_.clear();
  ASSERT_NO_FATAL_FAILURE(pressAt(swipe_line_test::flowerPath()));
  moveBy(screenPointOf(padWorld(8)) - at_, 8);
  EXPECT_TRUE(line()->hasFinish);
  EXPECT_TRUE(stepSaved(0));
  EXPECT_EQ(played(kStone), 1);
  EXPECT_EQ(line()->moveTimes, 15);
  moveBy(screenPointOf(padWorld(6)) - at_, 8);  // the finger goes on: the flower does not
  release();
  stepSeconds(0.6f);
  EXPECT_LT(glm::length(obj(swipe_line_test::flowerPath())->localPosition() - padAt(8)), 1e-4f);
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(obj(swipe_line_test::padPath(i))->localPosition().x, 0.054f, 1e-4f) << i;
  EXPECT_EQ(hall()->live, 1);
  EXPECT_EQ(sceneHitAt(screenPointOf(swipe_line_test::flowerPath())), nullptr) << "the flower is off";
  EXPECT_TRUE(input().isOn());
}

// ---- the hint ----

// The hint: input off, the pads slide back into view, after 1 s the flower hops on from its pad,
// 0.35 s a pad, and the step finishes when it is on the last one.
TEST_F(SwipeLineTest, TheHintBringsThePadsBackAndHopsTheFlowerToTheEnd) {
  ASSERT_NO_FATAL_FAILURE(loadLine());
  ASSERT_NO_FATAL_FAILURE(dragFlowerTo(1));
  ASSERT_NO_FATAL_FAILURE(dragFlowerTo(2));
  ASSERT_EQ(inLine(), "III.....I");
  sounds_.clear();
  line()->showTip();
  EXPECT_FALSE(input().isOn());
  stepSeconds(0.6f);
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(obj(swipe_line_test::padPath(i))->localPosition().x, 0.054f, 1e-4f) << i;
  EXPECT_TRUE(flowerOn(2)) << "still on its pad before 1 s";
  // The frame (from the hint) on which the flower reaches each pad ahead: 1 s, then 0.35 s a pad.
  int frames = 36;
  for (int k = 3; k <= 8; ++k) {
    const int more = framesUntil([&] { return glm::length(flowerObj()->localPosition() - padAt(k)) < 1e-4f; }, 120);
    ASSERT_GT(more, 0) << "never reached pad " << k;
    frames += more;
    EXPECT_NEAR(frames, 60 + 21 * (k - 2), 2) << "pad " << k;
    EXPECT_EQ(line()->hasFinish, k == 8) << "pad " << k;
  }
  EXPECT_LT(glm::length(obj(swipe_line_test::flowerPath())->localPosition() - padAt(8)), 1e-4f);
  EXPECT_TRUE(stepSaved(0));
  EXPECT_EQ(hall()->live, 1);
  EXPECT_TRUE(input().isOn());
  EXPECT_EQ(played(kStone), 0) << "the last move slid pads, so its sound was played then";
}

// A step completes once, whatever comes after or in between: a drag after the hint's solve, a
// hint after a live solve, a hint while the flower is dragged, a second hint.
TEST_F(SwipeLineTest, NothingCompletesTwice) {
  // By the hint, then the flower pressed and dragged.
  ASSERT_NO_FATAL_FAILURE(loadLine());
  line()->showTip();
  stepSeconds(4.2f);
  ASSERT_TRUE(line()->hasFinish);
  const eng::Vec3 rest = flowerObj()->localPosition();
  const eng::Vec2 p = screenPointOf(swipe_line_test::flowerPath());
  press(p);
  moveTo(screenPointOf(padWorld(7)));
  steps(10);
  release();
  EXPECT_LT(glm::length(flowerObj()->localPosition() - rest), 1e-6f);
  EXPECT_EQ(line()->moveTimes, 1);
  EXPECT_EQ(hall()->live, 1);

  // Solved live, then the hint.
  ASSERT_NO_FATAL_FAILURE(loadLine({0, 0, 0, 0, 0, 0, 0, 0, 0}));
  for (int to = 1; to <= 8; ++to) ASSERT_NO_FATAL_FAILURE(dragFlowerTo(to));
  ASSERT_TRUE(line()->hasFinish);
  line()->showTip();
  EXPECT_TRUE(input().isOn()) << "the hint does nothing on a solved line";
  stepSeconds(4.2f);
  EXPECT_EQ(hall()->live, 1);

  // The hint while the flower is dragged, and a second hint: the drag is let go, the flower
  // follows the finger no more, and one hop sequence plays.
  ASSERT_NO_FATAL_FAILURE(loadLine({0, 0, 0, 0, 0, 0, 0, 0, 0}));
  ASSERT_NO_FATAL_FAILURE(pressAt(swipe_line_test::flowerPath()));
  moveBy((screenPointOf(padWorld(1)) - at_) * 0.4f, 4);
  line()->showTip();
  line()->showTip();
  moveBy(screenPointOf(padWorld(2)) - at_, 8);
  EXPECT_EQ(line()->moveTimes, 1) << "no move from the drag";
  release();
  stepSeconds(1.0f + 7 * 0.35f);
  EXPECT_FALSE(line()->hasFinish);
  stepSeconds(0.4f);
  EXPECT_TRUE(line()->hasFinish);
  stepSeconds(2.0f);
  EXPECT_EQ(hall()->live, 1);
  EXPECT_EQ(line()->moveIndex, 8);
}

// ---- bad scene data ----

// A missing pad, a missing flower, arrays of the wrong length, a scene start off pad 0: logged
// (naming the puzzle), no crash, and the hint still solves the line.
TEST_F(SwipeLineTest, BadSceneDataIsLoggedAndTheHintStillSolves) {
  using Edit = std::function<void(nlohmann::json&, nlohmann::json&)>;
  struct Case {
    const char* what;
    Edit edit;
    const char* logged;
  };
  const Case cases[] = {
      {"a pad missing", [](nlohmann::json& f, nlohmann::json&) { f["arr"][4] = nullptr; }, "arr[4] is empty"},
      {"no pads", [](nlohmann::json& f, nlohmann::json&) { f["arr"] = nlohmann::json::array(); }, "the line has 0 pads"},
      {"no periods", [](nlohmann::json& f, nlohmann::json&) { f["segNumArr"] = nlohmann::json::array(); },
       "segNumArr has 0 periods for 9 pads"},
      {"too many periods", [](nlohmann::json& f, nlohmann::json&) { f["segNumArr"] = std::vector<int>(12, 2); },
       "segNumArr has 12 periods for 9 pads"},
      {"no flower", [](nlohmann::json& f, nlohmann::json&) { f.erase("curItem"); }, "curItem (the flower) is missing"},
      {"started off pad 0", [](nlohmann::json& f, nlohmann::json&) { f["moveIndex"] = 12; },
       "the scene starts the flower on pad 12"},
      {"a pad out of line", [](nlohmann::json&, nlohmann::json& pool) {
         pool[1]["components"][0]["fields"] = {{"canPass", false}};
       }, "pad 1 starts out of line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log_.clear();
    ASSERT_NO_FATAL_FAILURE(loadLine(kAdvised, c.edit));
    ASSERT_NE(line(), nullptr);
    EXPECT_TRUE(log_.has(c.logged, eng::log::Level::Warning)) << log_.joined();
    EXPECT_TRUE(log_.has(kPuzzle, eng::log::Level::Warning)) << "names the puzzle";
    EXPECT_EQ(line()->moveIndex, 0);
    EXPECT_EQ(line()->moveTimes, 1);
    if (flowerObj() && line()->flower()) {
      ASSERT_NO_FATAL_FAILURE(pressAt(swipe_line_test::flowerPath()));
      moveBy(screenPointOf(padWorld(1)) - at_, 8);
      steps(10);
      release();
    }
    line()->showTip();
    stepSeconds(4.5f);
    EXPECT_TRUE(line()->hasFinish);
    EXPECT_TRUE(stepSaved(0));
    EXPECT_EQ(hall()->live, 1);
    EXPECT_TRUE(input().isOn());
  }
}

// ---- the restore ----

// Restored at chapter start: the flower on the last pad at once, silently, taking no finger.
TEST_F(SwipeLineTest, TheRestoreSetsTheFlowerOnTheLastPad) {
  restoring({1, 0});
  ASSERT_NO_FATAL_FAILURE(loadLine());
  EXPECT_TRUE(line()->hasFinish);
  EXPECT_EQ(line()->moveIndex, 8);
  EXPECT_LT(glm::length(flowerObj()->localPosition() - padAt(8)), 1e-6f);
  EXPECT_EQ(hall()->restored, 1);
  EXPECT_EQ(hall()->live, 0);
  EXPECT_TRUE(sounds_.empty());
  EXPECT_EQ(sceneHitAt(screenPointOf(swipe_line_test::flowerPath())), nullptr);
}

}  // namespace
