// The segmented dials through the real finger path on the dial room: sweeps around the
// dial's screen centre, the release snap (halves to even) and its glide of a fifth per
// frame, segments reduced into one turn, finishing on the solving segment, clicks, the
// knocking dial's sounds, presses during a glide, refused presses, the restore and the hint.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "game/components/dial_math.h"
#include "game/core/kest_data.h"
#include "tests/game/components/dial_world.h"

namespace {

using autoplay::FingerFrame;
using autoplay::FingerTrace;
using dials::kRadius;
using dials::turnedAbout;
using eng::Vec2;

constexpr const char* kClick = "FOY_Box_HoloDial_Vert stop_at_segment";
// Sounds once when a plain dial finishes; the knocking dial has none and knocks instead.
constexpr const char* kPass = "FOY_Box_HoloDial_Vert change_segment_click";
constexpr const char* kDeerClick = "HUB_Urn_DIAL click_08";
constexpr const char* kDeerHit = "HUB_Urn_DIAL hit_limit";

// Most tests follow one path: sweep the finger around a dial, release, let it settle, then compare
// the target angle rotDis, the shown angle curRotDis, and the segment in tempIndex (whole turns
// kept) and checkIndex (within one turn).
class SegmentDialTest : public dials::DialTest {
 protected:
  // A new run of the dial room on an empty store.
  void reload() {
    // The old world goes first, so nothing it might still save reaches the emptied store. watched_
    // pointed to a dial of that world and must not outlive it.
    world_.reset();
    store_.removeAll();
    sounds_.clear();
    watched_ = nullptr;
    world_ = std::make_unique<eng::World>(platform_, &store_);
    load(dials::kDialRoom);
    startChapter();
  }
  // One entry per step: 0 for the dial from dial(), 1 for the knocking dial, 2 for the one from
  // startDial().
  std::vector<int> savedSteps() const { return KestData::Instance()->finishStepArr; }
};

// ---- the snap on release ----

TEST_F(SegmentDialTest, TwoTurnsClockwiseReleasedOnTheSameSpotRestOnSegmentMinusEight) {
  BaseDragRotCircleSeg* d = dial();
  const eng::Quat rest = d->object()->localRotation();
  // The finger stays down so that the summed angle can be read before the release snaps it.
  play(circleTrace(d, -720, 10, /*keepHeld=*/true));
  EXPECT_NEAR(d->curRotDis, -720, 1e-3) << "the sweeps add up";
  EXPECT_NEAR(turnedAbout(rest, d->object()->localRotation(), d->Axis), 0, 0.05);
  release();
  // -720 / 90 is segment -8, and -8 reduced by the 4 segments of a turn is 0.
  EXPECT_EQ(d->tempIndex, -8);
  EXPECT_EQ(d->checkIndex, 0);
  // The target keeps its whole turns. Reduced to 0, it would make the glide unwind two full turns.
  EXPECT_FLOAT_EQ(d->rotDis, -720);
  settle(d);
  EXPECT_FLOAT_EQ(d->curRotDis, -720);
  EXPECT_NEAR(turnedAbout(rest, d->object()->localRotation(), d->Axis), 0, 0.05);
  EXPECT_FALSE(d->hasFinish) << "segment 0 is not its tarIndex 2";
}

// The angles are in degrees and keep their sign and whole turns; restAngle is tempIndex times the
// segment of 90.
struct ReleaseCase {
  const char* what;
  // The finger around the dial's centre (pressed, moved, kept down).
  std::function<FingerTrace(Vec2 centre)> finger;
  float shownAtRelease;
  float restAngle;
  int tempIndex, checkIndex;
  bool finishes;  // the dial is solved on segment 2
};

TEST_F(SegmentDialTest, AReleaseGlidesToTheNearestSegmentWithHalvesToEven) {
  // Quarter and eighth turns between whole-pixel offsets sum exactly: halfway between two
  // segments.
  auto through = [](std::vector<Vec2> offsets) {
    // The offsets are captured by value because the returned function outlives the call that
    // received them.
    return [offsets](Vec2 c) {
      FingerTrace t;
      for (Vec2 o : offsets) t.push_back(FingerFrame::contact(c + o));
      return t;
    };
  };
  const float r = kRadius;
  // From (r, 0) to (0, r) is 90 degrees and on to (-r, r) another 45. 135 / 90 = 1.5 then rounds
  // to 2, so the dial rests at 180.
  auto exactly135 = through({{r, 0}, {0, r}, {-r, r}});
  auto exactly225 = through({{r, 0}, {0, r}, {-r, 0}, {-r, -r}});
  auto exactlyMinus45 = through({{r, 0}, {r, -r}});
  auto circled = [](float degrees) {
    return [degrees](Vec2 c) {
      // The last frame of the circle is dropped to leave the finger down; the test lifts it itself
      // after reading the angle.
      FingerTrace t = autoplay::circleAround(c, c + Vec2(kRadius, 0), degrees, 10);
      t.pop_back();
      return t;
    };
  };
  // For -100 the quotient is about -1.11, which rounds to -1: the dial rests at -90, and
  // checkIndex wraps to 3.
  const ReleaseCase cases[] = {
      {"released at 134", circled(134), 134, 90, 1, 1, false},
      {"released at -100", circled(-100), -100, -90, -1, 3, false},
      {"released at -45: -0.5 rounds to the even 0", exactlyMinus45, -45, 0, 0, 0, false},
      {"released at 225: 2.5 rounds to the even 2", exactly225, 225, 180, 2, 2, true},
      {"released at 135: 1.5 rounds to the even 2", exactly135, 135, 180, 2, 2, true},
  };
  for (const ReleaseCase& c : cases) {
    SCOPED_TRACE(c.what);
    reload();
    BaseDragRotCircleSeg* d = dial();
    const eng::Quat rest = d->object()->localRotation();
    play(c.finger(centreOf(d)));
    ASSERT_NEAR(d->curRotDis, c.shownAtRelease, 1e-3);
    // Picks out the three halfway cases. They need exact equality, because a sum slightly under
    // 135 would round to segment 1 instead of 2 and the case would no longer test the tie.
    if (std::fmod(c.shownAtRelease, 45.0f) == 0) {
      ASSERT_EQ(d->curRotDis, c.shownAtRelease) << "exactly";
    }
    release();
    EXPECT_EQ(d->tempIndex, c.tempIndex);
    EXPECT_EQ(d->checkIndex, c.checkIndex);
    EXPECT_TRUE(d->isBack);
    const int frames = settle(d);
    EXPECT_GT(frames, 10) << "it glides";
    EXPECT_FLOAT_EQ(d->curRotDis, c.restAngle);
    // A rotation cannot show whole turns, so the resting angle is wrapped before the two are
    // compared.
    EXPECT_NEAR(turnedAbout(rest, d->object()->localRotation(), d->Axis), eng::wrap180(c.restAngle), 0.05);
    EXPECT_EQ(d->hasFinish, c.finishes);
    EXPECT_EQ(count(kPass), c.finishes ? 1 : 0);
    EXPECT_EQ(savedSteps(), (std::vector<int>{c.finishes ? 1 : 0, 0, 0}));
  }
}

TEST_F(SegmentDialTest, ADialSolvedWhereItStartsFinishesOnItsFirstReleaseNearTheStart) {
  struct Case {
    const char* what;
    float degrees;  // circled before the release (0: pressed and lifted)
  };
  // The sweeps of 30 and -40 are both less than half a segment from 0, so they glide back to
  // segment 0, which solves this dial.
  for (const Case& c : {Case{"a press without moving", 0}, Case{"turned 30 and back", 30}, Case{"turned -40", -40}}) {
    SCOPED_TRACE(c.what);
    reload();
    BaseDragRotCircleSeg* d = startDial();
    if (c.degrees == 0)
      play(autoplay::tapAt(centreOf(d) + Vec2(kRadius, 0)));
    else
      play(circleTrace(d, c.degrees, 5));
    settle(d);
    EXPECT_TRUE(d->hasFinish);
    EXPECT_FLOAT_EQ(d->curRotDis, 0);
    EXPECT_EQ(count(kPass), 1);
    EXPECT_EQ(savedSteps(), (std::vector<int>{0, 0, 1}));
    EXPECT_TRUE(input().isOn()) << "finishing gives input back";
  }
}

TEST_F(SegmentDialTest, SegmentsPerTurnAreTakenAtStartFromTheSegment) {
  struct Case {
    float segment;
    int offNum;
    bool logged;  // a bad segment, replaced by 90
  };
  // offNum is 360 / Segment rounded to a whole number: 45 gives 8 and 100 gives 3.6, so 4. Zero
  // and negative segments are logged and count as 90.
  const Case cases[] = {{45, 8, false}, {100, 4, false}, {90, 4, false}, {0, 4, true}, {-30, 4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.segment);
    log_.clear();
    eng::SceneObject* o = world_->createObject("ExtraDial");
    auto* d = o->addComponent<BaseDragRotCircleSeg>();
    // The segment has to be set before the first frame, because the start reads it then.
    d->Segment = c.segment;
    steps(1);
    EXPECT_EQ(d->offNum, c.offNum);
    EXPECT_EQ(d->sndName, kClick) << "the click sound is set at start";
    EXPECT_EQ(!errors().empty(), c.logged);
    world_->destroy(o);
  }
}

TEST_F(SegmentDialTest, APressBeforeTheDialsStartHasRunStillTurnsIt) {
  // The room is entered in a frame's delayed calls; the dial's start comes in the next frame,
  // after that frame's touch dispatch.
  BaseDragRotCircleSeg* d = dial();
  // Guards the premise: if the dial had already started, the rest of the test would pass without
  // trying an early press.
  ASSERT_FALSE(d->hasStarted());
  d->Segment = 45;
  // The angles of the clicks are read from the watched dial, so it is set before the finger moves.
  watched_ = d;
  play(circleTrace(d, 100, 10));
  EXPECT_EQ(d->offNum, 8);
  EXPECT_EQ(d->sndName, kClick);
  // 100 / 45 is about 2.2, so segment 2. With the usual 90 it would be 1, which shows that the
  // changed segment was used.
  EXPECT_EQ(d->tempIndex, 2);
  const std::vector<float> clicks = anglesOf(kClick);
  ASSERT_FALSE(clicks.empty());
  EXPECT_NEAR(clicks.front(), 10, 1e-3) << "the first sweep already clicks";
  // Each move of 10 degrees passes two click steps of 5 but need sound only once, so ten moves
  // give at least ten clicks.
  EXPECT_GE(clicks.size(), 10u) << "one click each frame that passes a click step";
  log_.clear();
  steps(1);
  EXPECT_TRUE(d->hasStarted());
  EXPECT_TRUE(errors().empty());
}

// ---- following the finger ----

TEST_F(SegmentDialTest, ASweepShowsInTheFrameOfTheMoveOrEasesInWithDampening) {
  struct Case {
    const char* what;
    float dampening;
    float shareOfFirstFrame;
  };
  // With smoothing, the first frame shows 1 - e^(-10 dt) of the sweep. At 1/60 s that is about
  // 0.15, or 13.8 of the 90 degrees.
  const Case cases[] = {{"no smoothing", -1, 1}, {"Dampening 10", 10, 1 - std::exp(-10 * vtest::kDt)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reload();
    BaseDragRotCircleSeg* d = dial();
    d->Dampening = c.dampening;
    const eng::Quat rest = d->object()->localRotation();
    const Vec2 centre = centreOf(d);
    press(centre + Vec2(kRadius, 0));
    EXPECT_TRUE(touch()->hasCapture());
    EXPECT_TRUE(d->isDrag);
    moveTo(centre + Vec2(0, kRadius));  // a quarter counter-clockwise
    // The target takes the whole sweep at once in both cases; only the shown angle may lag behind
    // it.
    EXPECT_NEAR(d->rotDis, 90, 1e-4);
    EXPECT_NEAR(d->curRotDis, 90 * c.shareOfFirstFrame, 1e-3);
    EXPECT_NEAR(turnedAbout(rest, d->object()->localRotation(), d->Axis), d->curRotDis, 1e-2)
        << "the dial turns about its own axis by the shown angle";
    // Long enough for the smoothed dial to catch up, as the remainder shrinks by the same factor
    // each frame.
    steps(120);  // held still
    EXPECT_NEAR(d->curRotDis, 90, 1e-3);
    EXPECT_NEAR(turnedAbout(rest, d->object()->localRotation(), d->Axis), 90, 0.05);
    release();
    settle(d);
    EXPECT_FLOAT_EQ(d->curRotDis, 90);
    EXPECT_EQ(d->checkIndex, 1);
  }
}

TEST_F(SegmentDialTest, TheCentreIsTakenOnThePressAndKeptForTheDrag) {
  BaseDragRotCircleSeg* d = dial();
  const Vec2 centre = centreOf(d);
  press(centre + Vec2(kRadius, 0));
  EXPECT_NEAR(d->screenCenterPos.x, centre.x, 1e-3);
  EXPECT_NEAR(d->screenCenterPos.y, centre.y, 1e-3);
  // Moving the dial while it is held does not move the centre of the sweep.
  d->object()->setPosition(d->object()->position() + eng::Vec3(0.5f, 0, 0));
  moveTo(centre + Vec2(0, kRadius));
  EXPECT_NEAR(d->rotDis, 90, 1e-4);
  // A frame without movement sweeps nothing, nor does the finger on the centre.
  moveTo(centre + Vec2(0, kRadius));
  EXPECT_NEAR(d->rotDis, 90, 1e-4);
  // On the centre the offset is zero and has no angle. Neither the move onto it nor the one off it
  // counts, although (0, r) to (-r, 0) would otherwise add a quarter turn.
  moveTo(centre);
  moveTo(centre + Vec2(-kRadius, 0));
  EXPECT_NEAR(d->rotDis, 90, 1e-4) << "the offset through the centre gives no sweep";
  release();
}

// ---- the glide ----

TEST_F(SegmentDialTest, TheGlideCoversAFifthOfTheRestEachFrameWhateverTheFrameTime) {
  // Halving the frame rate must change neither the share covered per frame nor the number of
  // frames.
  for (float dt : {1.0f / 60, 1.0f / 30}) {
    SCOPED_TRACE(dt);
    reload();
    BaseDragRotCircleSeg* d = dial();
    const eng::Quat rest = d->object()->localRotation();
    play(circleTrace(d, 30, 5, /*keepHeld=*/true));
    ASSERT_NEAR(d->curRotDis, 30, 1e-3);
    // Lifted directly on the platform, so that the loop below steps the glide from its first frame
    // with its own dt.
    platform_.fingers().release(1);
    float expected = d->curRotDis;
    int frames = 0;
    do {
      world_->step(dt);
      ++frames;
      expected *= 0.8f;
      // In the last frame the dial jumps to its target and clears isBack, so the geometric value
      // no longer applies there.
      if (d->isBack) {
        EXPECT_NEAR(d->curRotDis, expected, 1e-3) << "frame " << frames;
        EXPECT_NEAR(turnedAbout(rest, d->object()->localRotation(), d->Axis), d->curRotDis, 1e-2);
      }
    } while (d->isBack && frames < 100);
    // 30 x 0.8^n first falls below 0.1 at n = 26, and then snaps.
    EXPECT_EQ(frames, 26);
    // After 25 frames about 0.113 degrees are left and after 26 about 0.091, the first value under
    // 0.1.
    EXPECT_FLOAT_EQ(d->curRotDis, 0);
    EXPECT_NEAR(turnedAbout(rest, d->object()->localRotation(), d->Axis), 0, 1e-2);
  }
}

TEST_F(SegmentDialTest, APressDuringTheGlideStopsItWhereItStands) {
  BaseDragRotCircleSeg* d = dial();
  // 60 / 90 rounds to segment 1, so 30 degrees of glide remain to be interrupted.
  play(circleTrace(d, 60, 10));  // released at 60: glides to 90
  steps(3);
  ASSERT_TRUE(d->isBack);
  const float shown = d->curRotDis;
  EXPECT_GT(shown, 60);
  EXPECT_LT(shown, 90);
  const Vec2 centre = centreOf(d);
  // The finger lands on another side of the dial than where it let go. The press only sets a new
  // starting point and must not turn the dial by the difference.
  press(centre + Vec2(0, -kRadius));
  EXPECT_FALSE(d->isBack);
  EXPECT_TRUE(d->isDrag);
  // The target is pulled back to the shown angle; left at 90, it would draw the held dial onward.
  EXPECT_FLOAT_EQ(d->rotDis, shown);
  steps(10);
  EXPECT_FLOAT_EQ(d->curRotDis, shown) << "held still, the dial stays";
  release();
  settle(d);
  // The stopped angle lies between 60 and 90, so releasing it without a move rounds to segment 1
  // again.
  EXPECT_FLOAT_EQ(d->curRotDis, 90);
}

// ---- clicks ----

TEST_F(SegmentDialTest, ClicksSoundEachClickStepTruncatedTowardZero) {
  // A degree wide, because the summed angle may fall a hair short of a whole step and the click
  // then comes one frame later.
  struct Window {
    float lo, hi;  // the shown angle when the click sounds (a degree per frame)
  };
  struct Case {
    const char* what;
    const char* dial;
    std::vector<float> turns;  // circled one after the other, one degree per frame
    const char* sound;
    std::vector<Window> clicks;
  };
  // The click step is the angle divided by 5 with the fraction cut off, so 4 and -4 both give 0
  // and passing zero is silent. Coming back from 11, the step changes only once the angle is below
  // 10 and then below 5.
  const Case cases[] = {
      {"0 to 12", "Dial", {12}, kClick, {{5, 6}, {10, 11}}},
      {"0 to -12", "Dial", {-12}, kClick, {{-6, -5}, {-11, -10}}},
      {"-5 to 5 is one click step", "Dial", {4, -8}, kClick, {}},
      {"out to 11 and back to 0", "Dial", {11, -11}, kClick, {{5, 6}, {10, 11}, {9, 10}, {4, 5}}},
      {"the knocking dial, every 15", "DeerDial", {40}, kDeerClick, {{15, 16}, {30, 31}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reload();
    SegmentDial* d = segDial(c.dial);
    watched_ = d;
    const Vec2 centre = centreOf(d);
    press(centre + Vec2(kRadius, 0));
    float at = 0;
    for (float turn : c.turns) {
      const float a0 = at;
      for (int k = 1; k <= int(std::abs(turn)); ++k) {
        // Counted from the start of each turn, so a second turn carries on where the first ended.
        at = a0 + float(turn > 0 ? k : -k);
        moveTo(centre + kRadius * Vec2(std::cos(at * eng::kDeg2Rad), std::sin(at * eng::kDeg2Rad)));
      }
    }
    EXPECT_NEAR(d->curRotDis, at, 1e-3);
    const std::vector<float> got = anglesOf(c.sound);
    // Fatal on a mismatch, since the loop below indexes both lists by the same i.
    ASSERT_EQ(got.size(), c.clicks.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_GE(got[i], c.clicks[i].lo - 1e-3f) << "click " << i;
      EXPECT_LE(got[i], c.clicks[i].hi + 1e-3f) << "click " << i;
    }
    release();
  }
}

// ---- the knocking dial ----

TEST_F(SegmentDialTest, TheKnockingDialKnocksOnEveryPressAndOnItsSegment) {
  DeerDragRotCircleSeg* d = deer();
  // The sound name, click step and segment count checked next are set by that start.
  steps(1);  // its start runs in the first frame after the room was entered
  EXPECT_EQ(d->sndName, kDeerClick);
  EXPECT_FLOAT_EQ(d->sndSegment, 15);
  EXPECT_EQ(d->offNum, 8);
  const Vec2 at = centreOf(d) + Vec2(kRadius, 0);
  for (int i = 1; i <= 3; ++i) {
    press(at);
    EXPECT_EQ(count(kDeerHit), i) << "press " << i;
    steps(5);
    release();
    // Resting on segment 0 adds no knock, as the dial is solved on 3; the count therefore rises by
    // one per press.
    settle(d);
  }
  EXPECT_FLOAT_EQ(d->curRotDis, 0) << "the finger never moved";
  EXPECT_EQ(count(kDeerClick), 0);
  EXPECT_FALSE(d->hasFinish);

  // Three segments of 45 onto its tarIndex 3: a fourth knock on the press, one on the rest.
  play(circleTrace(d, 135, 5));
  settle(d);
  EXPECT_TRUE(d->hasFinish);
  // Three from the presses above, one for this press and one for coming to rest on the solving
  // segment.
  EXPECT_EQ(count(kDeerHit), 5);
  EXPECT_EQ(count(kPass), 0) << "it has no pass sound";
  // 135 / 15 = 9, and moves of 5 degrees never skip a click step.
  EXPECT_EQ(count(kDeerClick), 9) << "every 15 degrees up to 135";
  EXPECT_EQ(savedSteps(), (std::vector<int>{0, 1, 0}));
}

// ---- refusals, the restore and the hint ----

TEST_F(SegmentDialTest, AFinishedOrDisabledDialDoesNotTakeTheFinger) {
  BaseDragRotCircleSeg* d = startDial();
  const Vec2 at = centreOf(d) + Vec2(kRadius, 0);
  // This dial is solved where it starts, so a tap is enough to finish it before the refusal is
  // tried.
  play(autoplay::tapAt(at));
  settle(d);
  ASSERT_TRUE(d->hasFinish);
  press(at);
  EXPECT_FALSE(touch()->hasCapture()) << "finished";
  release();

  BaseDragRotCircleSeg* other = dial();
  other->setEnabled(false);  // the collider stays on: the ray still finds it
  const Vec2 otherAt = centreOf(other) + Vec2(kRadius, 0);
  // Proves that the ray reaches the dial, so that the missing capture below is the dial's refusal
  // and not a missed touch.
  ASSERT_EQ(sceneHitAt(otherAt), other->object());
  press(otherAt);
  EXPECT_FALSE(touch()->hasCapture()) << "disabled";
  EXPECT_FALSE(other->isDrag);
  release();
}

TEST_F(SegmentDialTest, ARestoredStepLeavesTheDialInItsScenePose) {
  // Copied by value, because the world it is read from is destroyed below.
  const eng::Quat scenePose = dial()->object()->localRotation();
  // Marks only the first step as done. It is written before the new world loads, and the store is
  // not emptied here as reload() would do.
  store_.setString("finishStepArr92", "1|0|0");
  world_.reset();
  world_ = std::make_unique<eng::World>(platform_, &store_);
  load(dials::kDialRoom);
  startChapter();
  BaseDragRotCircleSeg* d = dial();
  EXPECT_TRUE(d->hasFinish);
  // A restored dial is switched off as well as finished, and no angle is applied to it.
  EXPECT_FALSE(d->enabled());
  EXPECT_LT(eng::quatAngle(d->object()->localRotation(), scenePose), 1e-3f);
  EXPECT_FLOAT_EQ(d->curRotDis, 0);
  EXPECT_EQ(countLines("Need override doSaveFinish:Dial"), 1);
}

TEST_F(SegmentDialTest, TheHintPutsTheTapMarkerOnTheFirstDialToSolve) {
  // Nothing is solved in this run, so the first dial is the one the hint has to point at.
  pressHint();
  steps(2);
  ASSERT_TRUE(markerShown());
  const Vec2 at = markerAt();
  const Vec2 centre = centreOf(dial());
  EXPECT_NEAR(at.x, centre.x, 1.0f);
  EXPECT_NEAR(at.y, centre.y, 1.0f);
}

}  // namespace
