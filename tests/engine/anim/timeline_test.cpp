/*
 * Drives a Timeline over scenes with an animated Door, a Lamp shown by an activation clip, a Bell
 * that receives signals and a clip kind defined here. The signal probes and the recording clip
 * append short texts to global lists, and tests take those lists to compare what was called, in
 * which order and at what timeline time. Door's x stands for the time applied to the animation
 * clip, so it shows whether a frame was really applied. The probes read the time through
 * gTimeline, which therefore has to be set before a signal can fire.
 */
#include "engine/anim/timeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/timeline_clip.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component_registry.h"
#include "tests/engine/anim/anim_test_support.h"

namespace eng {
namespace {
using namespace animtest;

std::vector<std::string> gSignals;  // what the signal receivers were called with, in order
std::vector<std::string> gClips;    // what the recording clip behaviours were told, in order
// Numbers the recording clips from 1. SetUp resets it, so a text such as start#2 means the second
// behaviour made in that test.
int gClipsMade = 0;
// The probes use it without a null check. loadDirector sets it, and the test of bad fields, which
// builds its own worlds, sets it for each row.
Timeline* gTimeline = nullptr;      // the timeline under test, for the probes

// The default stream format drops trailing zeros, so 4.0 becomes "4" and 0.25 stays "0.25". The
// expected event texts depend on that form, and the scene text is built with it as well.
std::string at(double t) {
  std::ostringstream os;
  os << t;
  return os.str();
}

// Receives signals by name.
class TimelineSignalProbe : public Component {
  VEL_TYPE(TimelineSignalProbe)
  VEL_INVOKABLE(TimelineSignalProbe)
 public:
  void ring() { note("ring"); }
  void chime() { note("chime"); }
  void knock() { note("knock"); }
  // The note comes first because stop sets the time back to 0, and the text would otherwise read
  // halt@0.
  void halt() {
    note("halt");
    gTimeline->stop();
  }

 private:
  static void note(const char* what) { gSignals.push_back(std::string(what) + "@" + at(gTimeline->time())); }
};
VEL_INVOKES(TimelineSignalProbe, ::eng::Component, VEL_CALL(ring) VEL_CALL(chime) VEL_CALL(knock) VEL_CALL(halt))

// Has only knock: a signal naming knock runs here, the first component that has it.
class TimelineKnockOnly : public Component {
  VEL_TYPE(TimelineKnockOnly)
  VEL_INVOKABLE(TimelineKnockOnly)
 public:
  void knock() { gSignals.push_back("first.knock@" + at(gTimeline->time())); }
};
VEL_INVOKES(TimelineKnockOnly, ::eng::Component, VEL_CALL(knock))

// A clip kind that writes down everything it is told.
class RecordingClip : public TimelineClipBehaviour {
 public:
  explicit RecordingClip(int id) : id_(id) {}
  // The end of a clip is seen through destruction: the factory hands the behaviour over as a
  // unique_ptr, so this text appears when the timeline lets go of it.
  ~RecordingClip() override { gClips.push_back("end#" + std::to_string(id_)); }
  void graphStart() override { gClips.push_back("start#" + std::to_string(id_)); }
  // The time counts from the clip's start: timeline time 1.5 on a clip from 1 to 3 gives "frame
  // 0.5/2".
  void processFrame(double clipTime, double clipDuration) override {
    gClips.push_back("frame " + at(clipTime) + "/" + at(clipDuration));
  }

 private:
  int id_;
};

const bool kRegistered = [] {
  VEL_REGISTER_COMPONENT(TimelineSignalProbe);
  VEL_REGISTER_COMPONENT(TimelineKnockOnly);
  // Runs each time a graph is built, not once per scene, so a stop followed by a play notes a
  // second make and uses the next number. A clip without a ref is noted as "none".
  registerTimelineClipKind("TimelineTestClip", [](SceneObject* ref, double duration) {
    gClips.push_back("make " + (ref ? ref->name() : std::string("none")) + " " + at(duration));
    return std::make_unique<RecordingClip>(++gClipsMade);
  });
  return true;
}();

// Door: an animator whose "Open" moves it from x 0 to 10 over 2 s. Lamp: shown by an
// activation clip 0.5 .. 1.5. An animation clip and a recording clip cover [start, start +
// length]. Signals as given; the duration comes from the content unless `duration` is set.
std::string directorScene(float start, float length, const std::string& signals, const std::string& more = "") {
  // With the default start 1 and length 2, Door's x is 5 * (time - 1) from 1 to 3 s. `signals`
  // goes inside the brackets as bare items and may be empty; `more` follows the closing bracket,
  // so it starts with a comma when used.
  return R"({ "objects": [
    { "name": "Door", "components": [ { "type": "Animator", "fields": { "playOnStart": false, "states": [
      { "name": "Open", "clip": { "length": 2, "curves": [ { "path": "", "property": "localPosition",
          "keys": [ { "t": 0, "value": [0, 0, 0] }, { "t": 2, "value": [10, 0, 0] } ] } ] } } ] } } ] },
    { "name": "Lamp" },
    { "name": "Bell", "components": [ { "type": "TimelineKnockOnly" }, { "type": "TimelineSignalProbe" } ] },
    { "name": "Director", "components": [ { "type": "Timeline", "fields": {
      "tracks": [
        { "kind": "animation", "target": "Door", "clips": [ { "start": )" +
         at(start) + R"(, "duration": )" + at(length) + R"(, "state": "Open" } ] },
        { "kind": "activation", "target": "Lamp", "clips": [ { "start": 0.5, "duration": 1 } ] },
        { "kind": "clip", "clips": [ { "start": )" +
         at(start) + R"(, "duration": )" + at(length) + R"(, "behaviour": "TimelineTestClip", "ref": "Door" } ] } ],
      "signals": [ )" +
         signals + "]" + more + R"( } } ] } ] })";
}

// The signals are listed out of time order. The one at 4 lies after the default clips end at 3,
// which makes the default scene 4 s long.
const char* kSignals = R"(
  { "time": 4, "receiver": "Bell", "method": "chime" },
  { "time": 0, "receiver": "Bell", "method": "ring" },
  { "time": 0.5, "receiver": "Bell", "method": "knock" })";

class TimelineTest : public AnimWorld {
 protected:
  // The lists outlive a test. Clearing them here and not in TearDown matters because the world is
  // destroyed after TearDown, and clip behaviours still alive at that point note their end then.
  void SetUp() override {
    ASSERT_TRUE(kRegistered);
    gSignals.clear();
    gClips.clear();
    gClipsMade = 0;
  }
  void TearDown() override { gTimeline = nullptr; }
  void loadDirector(float start = 1, float length = 2, const std::string& signals = kSignals,
                    const std::string& more = "") {
    load(directorScene(start, length, signals, more));
    gTimeline = comp<Timeline>("Director");
  }
  Timeline& tl() { return *gTimeline; }
  float doorX() { return obj("Door")->localPosition().x; }
  bool lampShown() { return world.find("Lamp") != nullptr; }  // find sees active objects only
  // Swapping hands back the texts and leaves the list empty, so each check sees only what happened
  // since the last one.
  static std::vector<std::string> take(std::vector<std::string>& events) {
    std::vector<std::string> e;
    e.swap(events);
    return e;
  }
};

using Events = std::vector<std::string>;

TEST_F(TimelineTest, PlaysPausesFollowsTheRootSpeedAndHoldsItsEnd) {
  loadDirector();
  ASSERT_TRUE(log.errors().empty()) << log.joined();
  EXPECT_DOUBLE_EQ(tl().duration(), 4) << "the last signal lies after the last clip";
  frames(2, 0.25f);
  EXPECT_FALSE(tl().isPlaying()) << "playOnAwake is off";
  EXPECT_DOUBLE_EQ(tl().time(), 0);

  tl().play();
  EXPECT_TRUE(tl().isPlaying());
  frames(6, 0.25f);
  EXPECT_DOUBLE_EQ(tl().time(), 1.5);
  EXPECT_NEAR(doorX(), 2.5f, 1e-4f);

  tl().pause();
  frames(3, 0.25f);
  EXPECT_FALSE(tl().isPlaying());
  EXPECT_DOUBLE_EQ(tl().time(), 1.5);
  tl().play();
  frames(1, 0.25f);
  EXPECT_DOUBLE_EQ(tl().time(), 1.75);
  EXPECT_NEAR(doorX(), 3.75f, 1e-4f);

  tl().setRootSpeed(2);
  // At root speed 2 a 0.25 s frame moves 0.5 s, from 1.75 to 2.25. That is 1.25 s into the clip,
  // so x = 6.25.
  frames(1, 0.25f);
  EXPECT_DOUBLE_EQ(tl().time(), 2.25);
  EXPECT_NEAR(doorX(), 6.25f, 1e-4f);
  tl().setRootSpeed(0);
  frames(3, 0.25f);
  EXPECT_DOUBLE_EQ(tl().time(), 2.25) << "root speed 0 holds";
  EXPECT_TRUE(tl().isPlaying());
  EXPECT_NEAR(doorX(), 6.25f, 1e-4f);

  tl().setRootSpeed(1);
  // From 2.25 seven frames are enough to reach 4. The others show that the time is clamped there
  // and that playing has ended.
  frames(20, 0.25f);
  EXPECT_DOUBLE_EQ(tl().time(), 4) << "the time stays at the end";
  EXPECT_FALSE(tl().isPlaying());
  EXPECT_NEAR(doorX(), 10, 1e-4f) << "the last frame is held";
  EXPECT_FALSE(lampShown());

  tl().play();  // at the end: one frame there, then done again
  frames(2, 0.25f);
  EXPECT_DOUBLE_EQ(tl().time(), 4);
  EXPECT_FALSE(tl().isPlaying());

  tl().setRootSpeed(-1);
  EXPECT_EQ(tl().rootSpeed(), 0);
  EXPECT_TRUE(log.hasAt(vtest::LogCapture::Level::Warning, "setRootSpeed(-1)")) << log.joined();
}

TEST_F(TimelineTest, DurationComesFromTheContentUnlessSet) {
  struct Case {
    const char* what;
    float start, length;
    std::string signals, more;
    double duration;
  };
  // The content lasts until its latest clip end or signal. In the third row the animation and
  // recording clips end at 0.75, so Lamp's 0.5 + 1 = 1.5 decides. In the last row the set 2.5 wins
  // although the clips run to 3.
  const Case cases[] = {
      {"clips only", 1, 2, "", "", 3},
      {"a late signal", 1, 2, R"({ "time": 6.5, "receiver": "Bell", "method": "ring" })", "", 6.5},
      {"the activation clip ends last", 0.25f, 0.5f, "", "", 1.5},
      {"set", 1, 2, "", R"(, "duration": 2.5)", 2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w{platform};
    auto doc = w.loader().parse(directorScene(c.start, c.length, c.signals, c.more), "duration.json");
    ASSERT_TRUE(doc && w.loader().build(*doc, "duration.json"));
    // gTimeline stays null here, which works because these timelines are not played and so no
    // probe is called.
    Timeline* t = w.find("Director")->getComponent<Timeline>();
    EXPECT_DOUBLE_EQ(t->duration(), c.duration);
    t->setTime(100);
    EXPECT_DOUBLE_EQ(t->time(), c.duration) << "setTime clamps to the duration";
  }
}

TEST_F(TimelineTest, PlayOnAwakeStartsAtOnce) {
  loadDirector(1, 2, kSignals, R"(, "playOnAwake": true)");
  EXPECT_TRUE(tl().isPlaying());
  frames(2, 0.25f);
  EXPECT_DOUBLE_EQ(tl().time(), 0.5);
}

TEST_F(TimelineTest, SignalsFireOnceWhenPlayPassesThemWithTheNamedOperation) {
  loadDirector();
  tl().play();
  // A frame takes the signals after the old time, up to and including the new one. A signal
  // exactly at the start of a pass would fall outside that span, so it is counted in separately.
  frames(1, 0.25f);
  EXPECT_EQ(take(gSignals), (Events{"ring@0.25"})) << "a signal at 0 fires on the first frame from 0";
  frames(1, 0.25f);
  EXPECT_EQ(take(gSignals), (Events{"first.knock@0.5"})) << "(prev, now] takes its end; the first component "
                                                            "with the operation runs it";
  // Paused right on a signal's time: playing on does not fire it again.
  tl().pause();
  frames(2, 0.25f);
  tl().play();
  frames(3, 0.25f);
  EXPECT_TRUE(take(gSignals).empty());
  frames(20, 0.25f);
  EXPECT_EQ(take(gSignals), (Events{"chime@4"})) << "a signal at the very end fires on the last frame";
  tl().play();
  frames(2, 0.25f);
  EXPECT_TRUE(take(gSignals).empty()) << "held at the end: nothing fires again";

  // A new pass from 0 fires them all again.
  tl().setTime(0);
  tl().play();
  frames(20, 0.25f);
  EXPECT_EQ(take(gSignals), (Events{"ring@0.25", "first.knock@0.5", "chime@4"}));

  // A jump passes signals by; a signal exactly at the time set is taken on the first frame.
  tl().setTime(0.25);
  // ring at 0 lies behind the time set and is passed by. The frame runs from 0.25 to 0.5 and takes
  // knock at its end.
  tl().play();
  frames(1, 0.25f);
  EXPECT_EQ(take(gSignals), (Events{"first.knock@0.5"}));
  // knock has just fired at this very time, but setting the time makes it due again, so the frame
  // to 0.75 fires it once more.
  tl().setTime(0.5);
  frames(1, 0.25f);
  EXPECT_EQ(take(gSignals), (Events{"first.knock@0.75"}));
  tl().setTime(3);
  tl().play();
  frames(1, 0.25f);
  EXPECT_TRUE(take(gSignals).empty());
  tl().pause();
  tl().setTime(0.75);
  tl().evaluate();
  EXPECT_TRUE(take(gSignals).empty()) << "evaluate fires no signals";
}

// jumpTo applies the frame it goes to; with Fire the signals it passes over run first, in
// time order, each once (from the time it leaves, which a signal lying exactly there counts
// while it is still to come). Silent, backwards, again to the same time, and playing on from
// there, nothing fires.
TEST_F(TimelineTest, AJumpFiresTheSignalsItSkipsOnlyWhenAsked) {
  struct Case {
    const char* what;
    double from;      // the time set before the jump (signals there still to come)
    bool playFirst;   // one 0.25 s frame of play from `from` before the jump
    double to;
    Timeline::SkippedSignals signals;
    Events fired;
  };
  // The time already stands at the target when skipped signals run, so they are noted with it:
  // ring@4, not ring@0. After a frame of play ring has fired, so only knock and chime are left to
  // skip.
  const Case cases[] = {
      {"silent", 0, false, 4, Timeline::SkippedSignals::Silent, {}},
      {"from the start to the end", 0, false, 4, Timeline::SkippedSignals::Fire,
       {"ring@4", "first.knock@4", "chime@4"}},
      {"after a frame of play", 0, true, 4, Timeline::SkippedSignals::Fire, {"first.knock@4", "chime@4"}},
      {"backwards", 3, false, 1, Timeline::SkippedSignals::Fire, {}},
      {"onto a signal's time", 1, false, 0.5, Timeline::SkippedSignals::Silent, {}},
      {"onto a signal's time, firing", 0.25, false, 0.5, Timeline::SkippedSignals::Fire, {"first.knock@0.5"}},
  };
  loadDirector();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tl().stop();
    tl().setTime(c.from);
    if (c.playFirst) {
      tl().play();
      frames(1, 0.25f);
      tl().pause();
    }
    take(gSignals);
    tl().jumpTo(c.to, c.signals);
    EXPECT_EQ(take(gSignals), c.fired);
    EXPECT_DOUBLE_EQ(tl().time(), c.to);
    // x grows by 5 a second from 1 s and stops after the clip's 2 s: a jump to 4 gives min(3, 2) *
    // 5 = 10. Before 1 s the clip has not started and Door keeps the x an earlier row gave it, so
    // it is not checked.
    if (c.to >= 1) EXPECT_NEAR(doorX(), float(std::min(c.to - 1, 2.0) * 5), 1e-4f) << "the frame is applied";
    if (c.signals == Timeline::SkippedSignals::Silent) continue;
    tl().jumpTo(c.to, Timeline::SkippedSignals::Fire);
    EXPECT_TRUE(take(gSignals).empty()) << "a second jump to the same time fires nothing";
    tl().play();
    frames(2, 0.25f);
    tl().pause();
    EXPECT_TRUE(take(gSignals).empty()) << "playing on from there fires nothing again";
  }
}

// A signal that stops the timeline during a jump ends the jump there: the rest wait for a
// new pass and the stopped timeline is not moved on.
TEST_F(TimelineTest, ASignalThatStopsTheTimelineEndsTheJump) {
  loadDirector(1, 2, R"(
    { "time": 1.5, "receiver": "Bell", "method": "halt" },
    { "time": 2, "receiver": "Bell", "method": "ring" })");
  // halt is noted at 3 because the jump sets the time before it fires signals. stop then puts the
  // time back to 0, and the jump must neither run ring nor write 3 again.
  tl().jumpTo(3, Timeline::SkippedSignals::Fire);
  EXPECT_EQ(take(gSignals), (Events{"halt@3"}));
  EXPECT_DOUBLE_EQ(tl().time(), 0);
  EXPECT_FALSE(tl().isPlaying());
}

TEST_F(TimelineTest, SeveralSignalsInOneFrameFireInTimeOrder) {
  loadDirector(1, 2, R"(
    { "time": 0.2, "receiver": "Bell", "method": "chime" },
    { "time": 0.1, "receiver": "Bell", "method": "ring" },
    { "time": 0.25, "receiver": "Bell", "method": "whistle" },
    { "time": 0.3, "receiver": "Bell", "method": "ring" })");
  tl().play();
  // The frame covers 0.1, 0.2 and 0.25, and the calls are noted with the frame's end time. The
  // missing whistle logs one error and does not disturb the signal at 0.3 in the next frame.
  frames(1, 0.25f);
  EXPECT_EQ(take(gSignals), (Events{"ring@0.25", "chime@0.25"}));
  EXPECT_EQ(log.countAt(vtest::LogCapture::Level::Error,
                        "Timeline on Director: signal at 0.25 s: no component on Bell has the operation \"whistle\""),
            1)
      << log.joined();
  frames(1, 0.25f);
  EXPECT_EQ(take(gSignals), (Events{"ring@0.5"}));
}

TEST_F(TimelineTest, ASignalThatStopsTheTimelineEndsItsFrame) {
  loadDirector(1, 2, R"(
    { "time": 1.5, "receiver": "Bell", "method": "halt" },
    { "time": 1.5, "receiver": "Bell", "method": "ring" })");
  tl().play();
  // The sixth frame reaches 1.5, and halt runs before the tracks are applied. Door therefore keeps
  // the x of the fifth frame: 0.25 s into the clip, or 1.25.
  frames(6, 0.25f);
  EXPECT_EQ(take(gSignals), (Events{"halt@1.5"})) << "the second signal waits for a new pass";
  EXPECT_FALSE(tl().isPlaying());
  EXPECT_DOUBLE_EQ(tl().time(), 0);
  EXPECT_NEAR(doorX(), 1.25f, 1e-4f) << "the stopped frame applied nothing";
}

TEST_F(TimelineTest, EvaluateAppliesEveryTrackAtTheTimeNow) {
  loadDirector();
  tl().setTime(2);
  frames(2, 0.25f);
  EXPECT_NEAR(doorX(), 0, 1e-4f) << "setTime alone applies nothing";
  EXPECT_TRUE(lampShown());
  // The first evaluate builds and starts the graph by itself, then applies 1 s of the clip: x = 5.
  // Lamp's clip ended at 1.5, so Lamp is hidden.
  tl().evaluate();
  EXPECT_NEAR(doorX(), 5, 1e-4f);
  EXPECT_FALSE(lampShown());
  EXPECT_EQ(take(gClips), (Events{"make Door 2", "start#1", "frame 1/2"}));
  frames(3, 0.25f);
  EXPECT_DOUBLE_EQ(tl().time(), 2) << "evaluate does not play";
  EXPECT_NEAR(doorX(), 5, 1e-4f) << "the animator does not run off on its own";
  EXPECT_TRUE(take(gClips).empty());

  // Going back works on the same graph: no second make or start is noted. Lamp's clip covers 1, so
  // Lamp shows again.
  tl().setTime(1);
  tl().evaluate();
  EXPECT_NEAR(doorX(), 0, 1e-4f);
  EXPECT_TRUE(lampShown());
  EXPECT_EQ(take(gClips), (Events{"frame 0/2"}));
}

TEST_F(TimelineTest, ActivationTracksShowTheTargetOnlyWhileAClipCoversTheTime) {
  loadDirector();
  struct Case {
    double time;
    bool shown;
  };
  // Both ends of the 0.5 to 1.5 clip count as covered. The last two rows go back in time, so the
  // result has to follow from the time alone.
  const Case cases[] = {{0, false},  {0.4, false}, {0.5, true}, {1.0, true}, {1.5, true},
                        {1.75, false}, {4, false},  {1.25, true}, {0.25, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    tl().setTime(c.time);
    tl().evaluate();
    EXPECT_EQ(lampShown(), c.shown);
  }
}

TEST_F(TimelineTest, AClipKindGetsOneGraphStartAndClipRelativeFrames) {
  loadDirector();
  tl().play();
  frames(3, 0.25f);  // 0.75: before the clip
  EXPECT_EQ(take(gClips), (Events{"make Door 2", "start#1"}));
  frames(3, 0.25f);
  EXPECT_EQ(take(gClips), (Events{"frame 0/2", "frame 0.25/2", "frame 0.5/2"}));
  tl().pause();
  tl().play();
  tl().setRootSpeed(0);
  frames(1, 0.25f);
  EXPECT_EQ(take(gClips), (Events{"frame 0.5/2"})) << "no new graph start; held frames still go to the clip";
  tl().setRootSpeed(1);

  // stop() ends the graph; the next play builds and starts it again.
  tl().stop();
  EXPECT_EQ(take(gClips), (Events{"end#1"}));
  EXPECT_DOUBLE_EQ(tl().time(), 0);
  EXPECT_FALSE(tl().graphRunning());
  tl().play();
  EXPECT_EQ(take(gClips), (Events{"make Door 2", "start#2"}));
  tl().play();
  EXPECT_TRUE(take(gClips).empty()) << "play while playing starts nothing";

  // So does the first evaluate after a stop.
  tl().stop();
  tl().setTime(4);
  tl().evaluate();
  tl().evaluate();
  EXPECT_EQ(take(gClips), (Events{"end#2", "make Door 2", "start#3", "frame 2/2"}))
      << "a clip wholly before the time gets its last frame once";
  EXPECT_NEAR(doorX(), 10, 1e-4f);
}

TEST_F(TimelineTest, AClipPassedInOneStepGetsItsExactLastFrame) {
  // The clip runs from 1.25 to 2.25 while the frames land on 1, 2, 3 and 4, so none hits its end.
  // The 2 s Open state is squeezed into this 1 s clip: 0.75 of the clip is 0.75 of the state, so x
  // = 7.5.
  loadDirector(1.25f, 1);
  tl().play();
  tl().setRootSpeed(4);  // 1 s a frame
  frames(1, 0.25f);
  EXPECT_EQ(take(gClips), (Events{"make Door 1", "start#1"}));
  frames(1, 0.25f);  // 2
  EXPECT_EQ(take(gClips), (Events{"frame 0.75/1"}));
  EXPECT_NEAR(doorX(), 7.5f, 1e-4f);
  frames(1, 0.25f);  // 3: the clip ended at 2.25 in between
  EXPECT_EQ(take(gClips), (Events{"frame 1/1"}));
  EXPECT_NEAR(doorX(), 10, 1e-4f);
  frames(2, 0.25f);  // the end (4)
  EXPECT_TRUE(take(gClips).empty()) << "the last frame is given once";
  EXPECT_NEAR(doorX(), 10, 1e-4f);
  EXPECT_FALSE(tl().isPlaying());
}

TEST_F(TimelineTest, AnAnimationClipOnTheCurrentStateScrubsWhateverPlays) {
  load(R"({ "objects": [
    { "name": "Door", "components": [ { "type": "Animator", "fields": { "speed": 0, "states": [
      { "name": "Rest", "clip": { "length": 1 } },
      { "name": "Open", "clip": { "length": 2, "curves": [ { "path": "", "property": "localPosition",
          "keys": [ { "t": 0, "value": [0, 0, 0] }, { "t": 2, "value": [10, 0, 0] } ] } ] } } ] } } ] },
    { "name": "Director", "components": [ { "type": "Timeline", "fields": { "tracks": [
      { "kind": "animation", "target": "Door", "clips": [ { "start": 0, "duration": 4 } ] } ] } } ] } ] })");
  ASSERT_TRUE(log.errors().empty()) << log.joined();
  // The clip names no state, so it scrubs the current one; without this call that would be Rest,
  // which has no curves. The 4 s clip stretches the 2 s state: at 1 s a quarter is reached, so x =
  // 2.5.
  comp<Animator>("Door")->play("Open");
  Timeline* t = comp<Timeline>("Director");
  t->setTime(1);
  t->evaluate();
  EXPECT_NEAR(doorX(), 2.5f, 1e-4f);
  EXPECT_NEAR(comp<Animator>("Door")->currentStateInfo().normalizedTime, 0.25f, 1e-6f);
}

TEST_F(TimelineTest, ShowsAHiddenObjectAndScrubsItsAnimator) {
  load(R"({ "objects": [
    { "name": "Chest", "children": [
      { "name": "Glow", "active": false, "components": [ { "type": "MeshRenderer" },
        { "type": "Animator", "fields": { "playOnStart": false, "states": [ { "name": "glow", "clip": { "length": 2,
          "curves": [ { "property": "float:_Glow", "keys": [ { "t": 0, "value": [0, 0, 0] }, { "t": 2, "value": [4, 0, 0] } ] } ] } } ] } } ] } ] },
    { "name": "Finale", "components": [ { "type": "Timeline", "fields": { "duration": 2.5, "tracks": [
      { "kind": "activation", "target": "Chest/Glow", "clips": [ { "start": 0, "duration": 2.5 } ] },
      { "kind": "animation", "target": "Chest/Glow", "clips": [ { "start": 0, "duration": 2, "state": "glow" } ] } ] } } ] } ] })");
  ASSERT_TRUE(log.errors().empty()) << log.joined();
  Timeline* t = comp<Timeline>("Finale");
  // Reached through its parent, because world.find does not see Glow while it is inactive.
  SceneObject* glow = obj("Chest")->find("Glow");
  MeshRenderer* mesh = glow->getComponent<MeshRenderer>();
  t->play();
  frames(2, 0.25f);
  // Glow starts hidden, so its Animator has to be shown and awake for the scrub to work. At 0.5 s
  // the 2 s state stands at a quarter, so _Glow is 4 * 0.25 = 1.
  EXPECT_TRUE(glow->activeSelf());
  EXPECT_NEAR(mesh->getFloat("_Glow"), 1, 1e-4f);
  EXPECT_TRUE(glow->getComponent<Animator>()->hasAwoken());
  // These frames run past the 2.5 s end. The animation clip was over at 2 s, and its last value,
  // 4, is kept.
  frames(20, 0.25f);
  EXPECT_FALSE(t->isPlaying());
  EXPECT_TRUE(glow->activeSelf()) << "the activation clip covers the end";
  EXPECT_NEAR(mesh->getFloat("_Glow"), 4, 1e-4f);
  EXPECT_TRUE(log.errors().empty()) << log.joined();
}

TEST_F(TimelineTest, BadFieldsAreLoggedOnceAndTheRestPlays) {
  struct Case {
    const char* what;
    std::string tracks, signals, more;
    const char* logged;
  };
  // A bad track comes after the good Door track and is reported as tracks[1], while a bad signal
  // is alone in its list and is signals[0].
  const Case cases[] = {
      {"unknown kind", R"({ "kind": "sound", "target": "Lamp", "clips": [ { "start": 0, "duration": 1 } ] })", "", "",
       "Timeline on Director: tracks[1] (sound): unknown kind \"sound\""},
      {"animation target without an animator",
       R"({ "kind": "animation", "target": "Lamp", "clips": [ { "start": 0, "duration": 1 } ] })", "", "",
       "tracks[1] (animation): Lamp has no Animator; track ignored"},
      {"no target", R"({ "kind": "activation", "clips": [ { "start": 0, "duration": 1 } ] })", "", "",
       "tracks[1] (activation): no target object; track ignored"},
      {"unknown state",
       R"({ "kind": "animation", "target": "Door", "clips": [ { "start": 0, "duration": 1, "state": "Fly" } ] })", "", "",
       "tracks[1] (animation): clips[0]: Door has no animator state \"Fly\"; clip ignored"},
      {"zero duration", R"({ "kind": "activation", "target": "Lamp", "clips": [ { "start": 0, "duration": 0 } ] })", "",
       "", "clips[0]: duration must be above 0, found 0; clip ignored"},
      {"negative start", R"({ "kind": "activation", "target": "Lamp", "clips": [ { "start": -1, "duration": 2 } ] })",
       "", "", "clips[0]: start must be 0 or more, found -1; clip ignored"},
      {"unknown clip kind", R"({ "kind": "clip", "clips": [ { "start": 0, "duration": 1, "behaviour": "Nope" } ] })", "",
       "", "tracks[1] (clip): clips[0]: unknown clip kind \"Nope\"; clip ignored"},
      {"clip without behaviour", R"({ "kind": "clip", "clips": [ { "start": 0, "duration": 1 } ] })", "", "",
       "clips[0]: no behaviour named; clip ignored"},
      {"signal without receiver", "", R"({ "time": 1, "method": "ring" })", "",
       "signals[0] (\"ring\"): no receiver object; signal ignored"},
      {"signal without method", "", R"({ "time": 1, "receiver": "Bell" })", "",
       "signals[0] (\"\"): no method named; signal ignored"},
      {"signal before 0", "", R"({ "time": -2, "receiver": "Bell", "method": "ring" })", "",
       "signals[0] (\"ring\"): time must be 0 or more"},
      {"negative duration", "", "", R"(, "duration": -3)", "duration must be 0 (from the content) or more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vtest::LogCapture caseLog;
    World w{platform};
    const std::string text = R"({ "objects": [
      { "name": "Door", "components": [ { "type": "Animator", "fields": { "playOnStart": false, "states": [
        { "name": "Open", "clip": { "length": 2, "curves": [ { "path": "", "property": "localPosition",
            "keys": [ { "t": 0, "value": [0, 0, 0] }, { "t": 2, "value": [10, 0, 0] } ] } ] } } ] } } ] },
      { "name": "Lamp" },
      { "name": "Bell", "components": [ { "type": "TimelineSignalProbe" } ] },
      { "name": "Director", "components": [ { "type": "Timeline", "fields": { "tracks": [
        { "kind": "animation", "target": "Door", "clips": [ { "start": 0, "duration": 2, "state": "Open" } ] })" +
                             (c.tracks.empty() ? "" : ", " + c.tracks) + R"( ], "signals": [ )" + c.signals + " ]" +
                             c.more + R"( } } ] } ] })";
    auto doc = w.loader().parse(text, "bad_timeline.json");
    ASSERT_TRUE(doc && w.loader().build(*doc, "bad_timeline.json"));
    EXPECT_TRUE(w.loader().problems().empty()) << "the scene itself is well formed";
    Timeline* t = w.find("Director")->getComponent<Timeline>();
    // Points into this row's world, which ends with the loop body, so each row sets it anew before
    // playing.
    gTimeline = t;
    t->play();
    // Twelve frames are 3 s, enough to pass the 2 s of the good clip and reach the end in each
    // row.
    for (int i = 0; i < 12; ++i) w.step(0.25f);
    EXPECT_EQ(caseLog.count(c.logged, vtest::LogCapture::Level::Error), 1) << caseLog.joined();
    EXPECT_FALSE(t->isPlaying());
    EXPECT_NEAR(w.find("Door")->localPosition().x, 10, 1e-4f) << "the good track still plays to its end";
  }
}

}  // namespace
}  // namespace eng
