/*
 * Drives the finger tracker frame by frame and checks the fingers, tap counts and callbacks that
 * come out. A test changes the scripted source, then calls update, which polls the source, brings
 * the finger list up to date and runs the subscribers; a change has no effect until the tracker
 * polls again. The fixture's subscribers record copies of what they receive, while tests with
 * special callbacks build a tracker of their own on the same source. Time runs in fixed frames of
 * 0.05 s, and tap distances follow from the screen height.
 */
#include "engine/input/finger_input.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/scripted_fingers.h"
#include "engine/util/log.h"
#include "tests/support/log_capture.h"

namespace eng {
namespace {

// A source that reports whatever list it is given, for input a ScriptedFingers cannot make.
struct ListSource : FingerSource {
  // The throw comes before out is written, so a failing poll delivers no touches. Otherwise the
  // list goes through unchecked, repeats and NaN included.
  void poll(std::vector<RawTouch>& out) override {
    if (fail) throw std::runtime_error("device lost");
    out = touches;
  }
  std::vector<RawTouch> touches;
  bool fail = false;
};

// The tap table counts in frames, so changing this moves its cases across the time limits.
constexpr float kDt = 0.05f;
constexpr float kHeight = 1000.0f;  // the tap distance is then 50 px
const Vec2 kP(400, 300);

class FingerInputTest : public ::testing::Test {
 protected:
  // Also called by reset, which needs the same source and subscribers on a new tracker. The
  // fingers are copied because the tracker's own list changes with the next frame.
  void SetUp() override {
    input.setSource(&src);
    input.addOnFingers([this](const std::vector<Finger>& fs) { frames.push_back(fs); });
    input.addOnFingerDown([this](const Finger& f) { downs.push_back(f); });
    input.addOnFingerUp([this](const Finger& f) { ups.push_back(f); });
  }
  void step(float dt = kDt) { input.update(dt, kHeight); }
  // The reference points into the tracker's list, so fetch it again after each step. With no
  // finger it fails the check and returns an empty one, because front() on an empty list is
  // undefined.
  const Finger& only() {
    EXPECT_EQ(input.fingers().size(), 1u);
    static const Finger none;
    return input.fingers().empty() ? none : input.fingers().front();
  }
  // Press, hold for `holdFrames` extra frames while moving linearly to `releaseAt`,
  // release, and step the release frame. Returns the tap count the finger went down with.
  int tap(int id, Vec2 at, Vec2 releaseAt, int holdFrames) {
    src.press(id, at);
    step();
    // -1 marks that no finger went down. Only a finger with its down flag set is read, so one held
    // in another slot does not confuse the count.
    int count = -1;
    for (const Finger& f : input.fingers())
      if (f.down) count = f.tapCount;
    EXPECT_NE(count, -1) << "no finger went down";
    // With holdFrames 2 and a path of 60 px the finger is at 30, then 60. With 0 the loop never
    // runs and releaseAt is never reached, so such a press must have both points equal.
    for (int k = 1; k <= holdFrames; ++k) {
      src.move(id, at + (releaseAt - at) * (float(k) / float(holdFrames)));
      step();
    }
    src.release(id);
    step();
    // The lifted finger is still listed on its release frame, so its count can be compared with
    // the one from the down frame.
    for (const Finger& f : input.fingers()) {
      if (f.up) {
        EXPECT_EQ(f.tapCount, count) << "the tap count is fixed at down";
      }
    }
    return count;
  }
  int tap(Vec2 at) { return tap(1, at, at, 0); }
  // A new FingerInput with the recording subscribers, for tables that need a clean start.
  void reset() {
    // The old tracker goes with its subscriptions and tap history. src is left as it is, so each
    // case must release what it pressed.
    input = FingerInput();
    frames.clear();
    downs.clear();
    ups.clear();
    SetUp();
  }

  // Declared before input, which holds a pointer to it, and so destroyed after it.
  ScriptedFingers src;
  FingerInput input;
  std::vector<std::vector<Finger>> frames;  // what onFingers received, a frame each
  std::vector<Finger> downs;
  std::vector<Finger> ups;
};

TEST_F(FingerInputTest, FlagsAndAgeOverTheLifeOfAFinger) {
  step();
  EXPECT_TRUE(input.fingers().empty());

  src.press(1, kP);
  step();
  {
    const Finger& f = only();
    EXPECT_TRUE(f.down);
    EXPECT_FALSE(f.up);
    EXPECT_TRUE(f.set);
    EXPECT_EQ(f.index, 0);
    EXPECT_FLOAT_EQ(f.age, 0.0f);
    EXPECT_EQ(f.tapCount, 0);
    EXPECT_EQ(f.screenPosition, kP);
    // There is no earlier position on the down frame, so the last and start positions equal the
    // current one and the delta is zero.
    EXPECT_EQ(f.lastScreenPosition, kP);
    EXPECT_EQ(f.startScreenPosition, kP);
    EXPECT_EQ(f.screenDelta, Vec2(0.0f));
  }

  step();
  step();
  {
    const Finger& f = only();
    EXPECT_FALSE(f.down);
    EXPECT_FALSE(f.up);
    EXPECT_TRUE(f.set);
    // The down frame counts as age 0, so two more frames make 0.10 s.
    EXPECT_FLOAT_EQ(f.age, 2 * kDt);
  }

  // The source no longer reports the touch, yet the finger stays listed for one more frame, at its
  // last position, to show up.
  src.release(1);
  step();
  {
    const Finger& f = only();
    EXPECT_FALSE(f.down);
    EXPECT_TRUE(f.up);
    EXPECT_FALSE(f.set);
    EXPECT_EQ(f.screenPosition, kP);
  }

  step();
  EXPECT_TRUE(input.fingers().empty());
}

TEST_F(FingerInputTest, ATouchShorterThanAFrameStillGoesDownAndUp) {
  src.press(1, kP);
  step();
  src.release(1);
  step();
  ASSERT_EQ(downs.size(), 1u);
  ASSERT_EQ(ups.size(), 1u);
  // The down frame has age 0 and the release frame adds one step, so even the quickest touch is
  // one frame old when it lifts.
  EXPECT_FLOAT_EQ(ups[0].age, kDt);
}

TEST_F(FingerInputTest, OnFingersRunsEveryFrameOfContactIncludingTheRelease) {
  step();  // nothing in contact: no call
  EXPECT_TRUE(frames.empty());

  src.press(1, kP);
  step();
  step();
  src.release(1);
  step();
  step();  // the finger is gone: no call
  step();

  // Six updates ran, but only the down, held and up frames had a finger to report.
  ASSERT_EQ(frames.size(), 3u);
  for (const auto& fs : frames) ASSERT_EQ(fs.size(), 1u);
  EXPECT_TRUE(frames[0][0].down);
  EXPECT_FALSE(frames[1][0].down);
  EXPECT_FALSE(frames[1][0].up);
  EXPECT_TRUE(frames[2][0].up);
  EXPECT_FALSE(frames[2][0].set);
  EXPECT_EQ(downs.size(), 1u);
  EXPECT_EQ(ups.size(), 1u);
}

TEST_F(FingerInputTest, CallbacksOfAFrameRunDownsThenUpsThenTheList) {
  std::vector<std::string> order;
  FingerInput in;
  in.setSource(&src);
  // The list subscriber is added first on purpose: the order of the calls comes from the kind of
  // event, not from the order of adding.
  in.addOnFingers([&](const std::vector<Finger>& fs) { order.push_back("list" + std::to_string(fs.size())); });
  in.addOnFingerDown([&](const Finger& f) { order.push_back("down" + std::to_string(f.index)); });
  in.addOnFingerUp([&](const Finger& f) { order.push_back("up" + std::to_string(f.index)); });

  src.press(1, kP);
  in.update(kDt, kHeight);
  src.release(1);
  // The lifting finger still holds slot 0 during its up frame, so the new touch gets slot 1 and
  // the list has two entries.
  src.press(2, kP + Vec2(200, 0));
  in.update(kDt, kHeight);

  EXPECT_EQ(order, (std::vector<std::string>{"down0", "list1", "down1", "up0", "list2"}));
}

TEST_F(FingerInputTest, DeltasFollowThePathAndAddUpToTheDisplacement) {
  // The fourth point repeats the third, so one delta must be zero. The deltas (3,0), (0,4),
  // (-13,0), (0,0) and (30,-11) add up to (20,-7), the last offset.
  const std::vector<Vec2> path = {kP + Vec2(3, 0), kP + Vec2(3, 4), kP + Vec2(-10, 4), kP + Vec2(-10, 4),
                                  kP + Vec2(20, -7)};
  src.press(1, kP);
  step();
  Vec2 sum(0.0f);
  Vec2 previous = kP;
  for (std::size_t i = 0; i < path.size(); ++i) {
    SCOPED_TRACE("move " + std::to_string(i));
    src.move(1, path[i]);
    step();
    const Finger& f = only();
    EXPECT_EQ(f.screenPosition, path[i]);
    EXPECT_EQ(f.lastScreenPosition, previous);
    EXPECT_EQ(f.screenDelta, path[i] - previous);
    EXPECT_EQ(f.startScreenPosition, kP);
    sum += f.screenDelta;
    previous = path[i];
  }
  EXPECT_NEAR(sum.x, path.back().x - kP.x, 1e-4f);
  EXPECT_NEAR(sum.y, path.back().y - kP.y, 1e-4f);

  src.release(1);
  step();
  const Finger& f = only();
  EXPECT_TRUE(f.up);
  EXPECT_EQ(f.screenPosition, path.back());
  // The release adds no movement, so the sum of the deltas still equals the displacement.
  EXPECT_EQ(f.screenDelta, Vec2(0.0f));
}

struct Press {
  Vec2 at;
  Vec2 releaseAt;
  int holdFrames;  // frames between the down frame and the release
  int gapFrames;   // empty frames after the release frame
};
// The count is the number of taps that came before in the sequence, so a first press has 0. It is
// fixed at down: the drag in the last case still reports 1, and only the press after it drops to
// 0.
struct TapCase {
  const char* name;
  std::vector<Press> presses;
  std::vector<int> tapCounts;  // each press's tap count at down
};

Press quick(Vec2 at, int gapFrames = 0) { return {at, at, 0, gapFrames}; }

// kDt = 0.05 s and 50 px of tap distance: a release seen at t chains with a down seen at
// t + (gapFrames + 1) * kDt; a press lives (holdFrames + 1) * kDt.
const TapCase kTapCases[] = {
    {"quick triple tap", {quick(kP), quick(kP), quick(kP)}, {0, 1, 2}},
    {"second down within the pause", {quick(kP, 8), quick(kP)}, {0, 1}},
    {"second down too late", {quick(kP, 10), quick(kP)}, {0, 0}},
    {"second down nearby", {quick(kP), quick(kP + Vec2(0, 40))}, {0, 1}},
    {"second down far away", {quick(kP), quick(kP + Vec2(60, 0))}, {0, 0}},
    {"each down is measured from the previous tap",
     {quick(kP), quick(kP + Vec2(0, 40)), quick(kP + Vec2(0, 80))},
     {0, 1, 2}},
    {"press held just under the tap time", {{kP, kP, 8, 0}, quick(kP)}, {0, 1}},
    {"press held too long", {{kP, kP, 10, 0}, quick(kP)}, {0, 0}},
    {"small wobble is still a tap", {{kP, kP + Vec2(30, 30), 2, 0}, quick(kP + Vec2(30, 30))}, {0, 1}},
    {"drag is not a tap", {{kP, kP + Vec2(60, 0), 2, 0}, quick(kP + Vec2(60, 0))}, {0, 0}},
    {"the next down is measured from where the tap lifted",
     {{kP, kP + Vec2(30, 0), 2, 0}, quick(kP + Vec2(70, 0))},
     {0, 1}},
    {"drag ends a sequence", {quick(kP), {kP, kP + Vec2(0, 60), 2, 0}, quick(kP), quick(kP)}, {0, 1, 0, 1}},
};

// The time cases bracket both limits. A gap of 8 frames is 9 * 0.05 = 0.45 s and chains, while 10
// frames make 0.55 s and do not; a press held 8 or 10 extra frames lasts the same 0.45 or 0.55 s.
TEST_F(FingerInputTest, TapCounts) {
  for (const TapCase& c : kTapCases) {
    SCOPED_TRACE(c.name);
    reset();
    std::vector<int> counts;
    // For distance, the wobble of (30, 30) is about 42 px and stays under 50. The third of the
    // nearby taps is 80 px from the first but 40 from the second, so it still chains; likewise 70
    // px from the press point is only 40 from where the finger lifted.
    for (const Press& p : c.presses) {
      counts.push_back(tap(1, p.at, p.releaseAt, p.holdFrames));
      for (int k = 0; k < p.gapFrames; ++k) step();
    }
    EXPECT_EQ(counts, c.tapCounts);
  }
}

TEST_F(FingerInputTest, TapsAreCountedPerSlotNotPerTouchId) {
  // Platforms give every new touch a new id; the slot is what carries the sequence.
  EXPECT_EQ(tap(1, kP, kP, 0), 0);
  // The id is new but slot 0 was free again, so the sequence goes on.
  EXPECT_EQ(tap(2, kP, kP, 0), 1);

  // A finger held in slot 0 elsewhere does not disturb taps made in slot 1.
  src.press(5, Vec2(50, 50));
  step();
  const Vec2 q = kP + Vec2(300, 0);
  // Slot 1 has no tap behind it yet, so it starts at 0 whatever slot 0 has counted.
  EXPECT_EQ(tap(6, q, q, 0), 0);
  EXPECT_EQ(ups.back().index, 1);
  EXPECT_EQ(tap(7, q, q, 0), 1);
  EXPECT_EQ(ups.back().index, 1);
}

TEST_F(FingerInputTest, FingersAreOrderedByDownTimeAndTakeTheLowestFreeSlot) {
  const Vec2 a(100, 100), b(200, 200), c(300, 300);
  src.press(1, a);
  step();
  src.press(2, b);
  step();
  ASSERT_EQ(input.fingers().size(), 2u);
  EXPECT_EQ(input.fingers()[0].screenPosition, a);
  EXPECT_EQ(input.fingers()[0].index, 0);
  EXPECT_EQ(input.fingers()[1].screenPosition, b);
  EXPECT_EQ(input.fingers()[1].index, 1);
  EXPECT_TRUE(input.fingers()[1].down);

  src.release(1);
  step();
  ASSERT_EQ(input.fingers().size(), 2u);
  EXPECT_TRUE(input.fingers()[0].up);  // the lifted one keeps its place for its up frame
  EXPECT_TRUE(input.fingers()[1].set);

  // The up frame is over, which frees slot 0.
  step();
  ASSERT_EQ(input.fingers().size(), 1u);
  EXPECT_EQ(input.fingers()[0].index, 1);

  // Index and list position part here: the new finger reuses slot 0 but stands second, because the
  // list goes by down time.
  src.press(3, c);
  step();
  ASSERT_EQ(input.fingers().size(), 2u);
  EXPECT_EQ(input.fingers()[0].screenPosition, b);  // older, so still first
  EXPECT_EQ(input.fingers()[1].screenPosition, c);
  EXPECT_EQ(input.fingers()[1].index, 0);  // slot 0 was free again
}

TEST_F(FingerInputTest, TouchesDownInTheSameFrameKeepTheSourceOrder) {
  // The ids run 9, then 4, so sorting by id would swap the two.
  src.press(9, Vec2(10, 10));
  src.press(4, Vec2(20, 20));
  step();
  ASSERT_EQ(input.fingers().size(), 2u);
  EXPECT_EQ(input.fingers()[0].screenPosition, Vec2(10, 10));
  EXPECT_EQ(input.fingers()[0].index, 0);
  EXPECT_EQ(input.fingers()[1].screenPosition, Vec2(20, 20));
  EXPECT_EQ(input.fingers()[1].index, 1);
}

TEST_F(FingerInputTest, AFingerHeldThroughOffAndOnNeverTaps) {
  // 0: switched off and on again between two frames; 2: off for two frames.
  for (int offFrames : {0, 2}) {
    SCOPED_TRACE("frames off: " + std::to_string(offFrames));
    reset();

    src.press(1, kP);
    step();
    ASSERT_EQ(downs.size(), 1u);
    // The list empties at once, without waiting for a frame, and no up is delivered for the
    // finger.
    input.setOff();
    EXPECT_FALSE(input.isOn());
    EXPECT_TRUE(input.fingers().empty());
    for (int k = 0; k < offFrames; ++k) {
      src.move(1, kP + Vec2(1, 1));
      step();
      EXPECT_TRUE(input.fingers().empty());
    }
    EXPECT_EQ(frames.size(), 1u) << "nothing is delivered while off";

    input.setOn();
    EXPECT_TRUE(input.isOn());
    // No step has run since setOn, so switching on polls the source itself. The finger gets the
    // held age instead of 0, which keeps its release from counting as a tap.
    EXPECT_FLOAT_EQ(only().age, FingerInput::kHeldAge);
    EXPECT_FALSE(only().down);

    src.release(1);
    step();
    ASSERT_EQ(ups.size(), 1u);
    // At least, not equal: the release frame adds its own time to the held age.
    EXPECT_GE(ups[0].age, FingerInput::kHeldAge);
    EXPECT_EQ(tap(1, kP, kP, 0), 0) << "the held finger did not start a sequence";
  }
}

TEST_F(FingerInputTest, APressMadeWhileOffIsNeverDeliveredAsADown) {
  input.setOff();
  src.press(1, kP);
  step();
  step();
  EXPECT_TRUE(input.fingers().empty());
  EXPECT_TRUE(frames.empty());

  input.setOn();
  EXPECT_FLOAT_EQ(only().age, FingerInput::kHeldAge);
  EXPECT_FALSE(only().down);
  step();
  EXPECT_TRUE(downs.empty());
  // Switching on lists the finger but calls nobody; the one delivery comes from the step after it.
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_FALSE(frames[0][0].down);
  EXPECT_TRUE(frames[0][0].set);

  src.release(1);
  step();
  ASSERT_EQ(ups.size(), 1u);  // the game saw it in contact, so it sees it lift
  EXPECT_EQ(tap(kP), 0);
}

TEST_F(FingerInputTest, ALiftWhileOffIsNeverDeliveredAsAnUp) {
  src.press(1, kP);
  step();
  input.setOff();
  src.release(1);
  step();
  input.setOn();  // right after the frame the finger lifted
  EXPECT_TRUE(input.fingers().empty());
  step();
  EXPECT_TRUE(input.fingers().empty());
  EXPECT_TRUE(ups.empty());
  // Only the down frame from before the switch was delivered.
  EXPECT_EQ(frames.size(), 1u);
}

TEST_F(FingerInputTest, NoTapSequenceSpansAnOffPeriod) {
  EXPECT_EQ(tap(kP), 0);
  input.setOff();
  // No frame passes between off and on, so time and distance would still allow a chain. The switch
  // alone must end the sequence.
  input.setOn();
  EXPECT_EQ(tap(kP), 0);

  // A quick press while off, right after a tap, neither inherits nor ends as a tap.
  input.setOff();
  src.press(1, kP);
  step();
  input.setOn();
  EXPECT_EQ(only().tapCount, 0);
  src.release(1);
  step();
  EXPECT_EQ(tap(kP), 0);
  // Counting works again once a whole tap has been made while on.
  EXPECT_EQ(tap(kP), 1);
}

TEST_F(FingerInputTest, TurningOnWhileOnChangesNothing) {
  src.press(1, kP);
  step();
  input.setOn();
  EXPECT_FLOAT_EQ(only().age, 0.0f);
  EXPECT_TRUE(only().down);
  src.release(1);
  step();
  // A held age would have spoiled this press as a tap. The count of 1 shows that the extra setOn
  // left it alone.
  EXPECT_EQ(tap(kP), 1);
}

TEST_F(FingerInputTest, SubscribersCanBeRemovedEvenDuringDelivery) {
  FingerInput in;
  in.setSource(&src);
  int a = 0, b = 0;
  // Declared before the first callback, which captures it by reference, and filled in below before
  // any frame runs.
  FingerSubscription idB = 0;
  FingerSubscription idA = in.addOnFingers([&](const std::vector<Finger>&) {
    ++a;
    in.removeOnFingers(idB);
  });
  idB = in.addOnFingers([&](const std::vector<Finger>&) { ++b; });
  EXPECT_NE(idA, 0u);
  EXPECT_NE(idB, 0u);
  EXPECT_NE(idA, idB);

  src.press(1, kP);
  in.update(kDt, kHeight);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0) << "removed earlier in the same frame";

  EXPECT_TRUE(in.removeOnFingers(idA));
  // The finger is still in contact, so a surviving subscription would have been called here.
  in.update(kDt, kHeight);
  EXPECT_EQ(a, 1);
}

TEST_F(FingerInputTest, BadSubscriptionsAreLoggedAndRefused) {
  vtest::LogCapture capture;
  EXPECT_EQ(input.addOnFingers({}), 0u);
  EXPECT_EQ(input.addOnFingerDown({}), 0u);
  EXPECT_FALSE(input.removeOnFingerUp(12345));
  EXPECT_FALSE(input.removeOnFingers(0));  // the id of a refused add: quietly nothing
  EXPECT_EQ(capture.countAt(log::Level::Warning, "addOnFingers: empty callback"), 1);
  EXPECT_EQ(capture.countAt(log::Level::Warning, "addOnFingerDown: empty callback"), 1);
  EXPECT_EQ(capture.countAt(log::Level::Warning, "removeOnFingerUp: no subscription 12345"), 1);
  // Four calls were refused but only three lines logged, since removing id 0 stays silent.
  EXPECT_EQ(capture.all().size(), 3u);
}

TEST_F(FingerInputTest, AThrowingSubscriberIsLoggedAndTheOthersStillRun) {
  vtest::LogCapture capture;
  FingerInput in;
  in.setSource(&src);
  int after = 0;
  in.addOnFingers([](const std::vector<Finger>&) { throw std::runtime_error("boom"); });
  // Added after the throwing one, so it runs only if the exception is caught for each callback on
  // its own.
  in.addOnFingers([&](const std::vector<Finger>&) { ++after; });
  src.press(1, kP);
  in.update(kDt, kHeight);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(capture.countAt(log::Level::Error, "onFingers callback 1 threw: boom"), 1);
}

TEST_F(FingerInputTest, ASubscriberSwitchingInputOffStopsTheRestOfTheFrame) {
  FingerInput in;
  in.setSource(&src);
  int later = 0;
  in.addOnFingerDown([&](const Finger&) { in.setOff(); });
  in.addOnFingerDown([&](const Finger&) { ++later; });
  in.addOnFingers([&](const std::vector<Finger>&) { ++later; });
  src.press(1, kP);
  in.update(kDt, kHeight);
  // Both kinds are cut off: the next subscriber to the same down, and the list callback that would
  // follow in that frame.
  EXPECT_EQ(later, 0);
  EXPECT_FALSE(in.isOn());
}

TEST_F(FingerInputTest, UpdateFromItsOwnCallbackIsRefused) {
  vtest::LogCapture capture;
  FingerInput in;
  in.setSource(&src);
  // If the inner call went through, it would deliver again and recurse without end. The age of 0
  // below shows that it added no time either.
  in.addOnFingers([&](const std::vector<Finger>&) { in.update(kDt, kHeight); });
  src.press(1, kP);
  in.update(kDt, kHeight);
  EXPECT_FLOAT_EQ(in.fingers()[0].age, 0.0f);
  EXPECT_EQ(capture.countAt(log::Level::Warning, "called from one of its own callbacks"), 1);
}

TEST_F(FingerInputTest, BadFrameTimeAndScreenHeightAreLoggedAndReplaced) {
  vtest::LogCapture capture;
  src.press(1, kP);
  step();
  input.update(-1.0f, kHeight);
  input.update(std::numeric_limits<float>::quiet_NaN(), kHeight);
  // Both bad times count as zero, so the finger has not aged since its down frame.
  EXPECT_FLOAT_EQ(only().age, 0.0f);
  EXPECT_EQ(capture.countAt(log::Level::Warning, "bad frame time"), 2);

  // A bad height is reported once and the last good one (1000 px: 50 px of tap distance)
  // keeps judging taps.
  src.release(1);
  // These updates are the up frame and an empty one, so the next down comes 0.10 s after the
  // release and 40 px away. It chains only if the 1000 px height is still in use.
  input.update(kDt, 0.0f);
  input.update(kDt, -5.0f);
  src.press(1, kP + Vec2(0, 40));
  input.update(kDt, 0.0f);
  EXPECT_EQ(only().tapCount, 1);
  EXPECT_EQ(capture.countAt(log::Level::Warning, "bad screen height"), 1);
}

TEST_F(FingerInputTest, TheTapDistanceScalesWithTheScreenHeight) {
  const struct {
    float height;
    int second;
  } cases[] = {{1000.0f, 1}, {600.0f, 0}};  // 40 px apart: 50 px vs 30 px of tap distance
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    // A new tracker for each height, so neither the last good height nor a tap carries over.
    FingerInput in;
    in.setSource(&src);
    src.press(1, kP);
    in.update(kDt, c.height);
    src.release(1);
    in.update(kDt, c.height);
    src.press(1, kP + Vec2(40, 0));
    in.update(kDt, c.height);
    EXPECT_EQ(in.fingers()[0].tapCount, c.second);
    // The source is shared by both cases, so the touch must be lifted before id 1 is pressed
    // again.
    src.release(1);
  }
}

TEST_F(FingerInputTest, WithoutASourceHeldFingersLift) {
  src.press(1, kP);
  step();
  input.setSource(nullptr);
  // Having no source counts as having no touches, so the finger gets a normal up frame before it
  // goes.
  step();
  EXPECT_TRUE(only().up);
  step();
  EXPECT_TRUE(input.fingers().empty());
}

TEST_F(FingerInputTest, BrokenSourceInputIsLoggedAndSurvived) {
  vtest::LogCapture capture;
  ListSource list;
  FingerInput in;
  in.setSource(&list);
  const float nan = std::numeric_limits<float>::quiet_NaN();

  // The first report of id 1 wins and the repeat is dropped. Touch 2 is turned away because a new
  // finger has no earlier position to fall back on.
  list.touches = {{1, kP}, {1, kP + Vec2(9, 9)}, {2, Vec2(nan, 0)}};
  in.update(kDt, kHeight);
  ASSERT_EQ(in.fingers().size(), 1u);
  EXPECT_EQ(in.fingers()[0].screenPosition, kP);
  EXPECT_EQ(capture.countAt(log::Level::Warning, "touch 1 reported twice"), 1);
  EXPECT_EQ(capture.countAt(log::Level::Warning, "new touch 2 has a non-finite position"), 1);

  // A finger already known stays at its last good position, because dropping it would look like a
  // lift that never happened.
  list.touches = {{1, Vec2(0, nan)}};
  in.update(kDt, kHeight);
  ASSERT_EQ(in.fingers().size(), 1u);
  EXPECT_TRUE(in.fingers()[0].set);
  EXPECT_EQ(in.fingers()[0].screenPosition, kP);
  EXPECT_EQ(in.fingers()[0].screenDelta, Vec2(0.0f));
  EXPECT_EQ(capture.countAt(log::Level::Warning, "touch 1 has a non-finite position; kept in place"), 1);

  // A poll that throws counts as an empty one, so the finger lifts instead of staying down for
  // good.
  list.fail = true;
  in.update(kDt, kHeight);
  ASSERT_EQ(in.fingers().size(), 1u);
  EXPECT_TRUE(in.fingers()[0].up);
  EXPECT_EQ(capture.countAt(log::Level::Error, "finger source threw: device lost"), 1);
}

}  // namespace
}  // namespace eng
