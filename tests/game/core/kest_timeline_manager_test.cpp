// The scene's timeline player: the stop shortly before an end time, running to the end
// without one, pause and resume, putting a timeline at a frame without playing it (and with
// the signals it skips, when asked), and several timelines played at once in slots.
#include "game/core/kest_timeline_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/timeline.h"
#include "engine/scene/component_registry.h"
#include "tests/game/core/timeline_scene.h"

namespace {

using timeline_test::kDt;

std::vector<std::string> gSignals;

// Writes down the signals it receives, with the timeline's time then.
class SignalNotes : public eng::Component {
  VEL_TYPE(SignalNotes)
  VEL_INVOKABLE(SignalNotes)

 public:
  eng::Ref<eng::Timeline> timeline;
  void fields(eng::FieldVisitor& v) override { v.field("timeline", timeline); }
  void first() { note("first"); }
  void second() { note("second"); }
  void third() { note("third"); }

 private:
  void note(const char* what) const {
    gSignals.push_back(std::string(what) + "@" + std::to_string(int(timeline ? timeline->time() * 10 : -1)));
  }
};
VEL_INVOKES(SignalNotes, ::eng::Component, VEL_CALL(first) VEL_CALL(second) VEL_CALL(third))

class KestTimelineManagerTest : public timeline_test::TimelineScene {
 protected:
  void SetUp() override {
    TimelineScene::SetUp();
    // A 4 s timeline scrubbing the box's slide over its whole length.
    loadObjects(std::string("[") + timeline_test::kSlidingBox + R"(,
      { "name": "Director", "components": [ { "type": "Timeline", "fields": { "tracks": [
          { "kind": "animation", "target": "Box", "clips": [ { "start": 0, "duration": 4, "state": "slide" } ] } ] } } ] },
      { "name": "Scripts", "components": [ { "type": "KestTimelineManager" } ] } ])");
    director_ = get<eng::Timeline>("Director");
    manager_ = KestTimelineManager::instance();
    ASSERT_NE(director_, nullptr);
    ASSERT_NE(manager_, nullptr);
    ASSERT_EQ(director_->duration(), 4);
  }
  float boxX() const { return world_->find("Box")->localPosition().x; }
  // The slot of the test's timeline (it has one once played).
  const KestTimelineManager::Slot& slot() const {
    const KestTimelineManager::Slot* s = manager_->slot(manager_->slotOf(director_));
    EXPECT_NE(s, nullptr) << "the timeline has no slot";
    static const KestTimelineManager::Slot none;
    return s ? *s : none;
  }

  eng::Timeline* director_ = nullptr;
  KestTimelineManager* manager_ = nullptr;
};

TEST_F(KestTimelineManagerTest, PausesJustBeforeTheEndTimeOrRunsToTheEnd) {
  struct Case {
    float startTime, endTime, speed;
    double stopsAt;  // the time the timeline stays at
    bool paused;
  };
  const Case cases[] = {
      {0, 3, 1, 2.95, true},
      {1, 2, 2, 1.95, true},
      {0, 0, 1, 4.0, false},  // no stop time: to the end, the last frame held
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("end time " + std::to_string(c.endTime) + " at speed " + std::to_string(c.speed));
    manager_->play(director_, c.startTime, c.endTime, c.speed);
    EXPECT_EQ(slot().state, "Playing");
    EXPECT_EQ(slot().director.get(), director_);
    EXPECT_EQ(manager_->slotCount(), 1) << "played again, the timeline keeps its slot";
    EXPECT_TRUE(director_->isPlaying());
    EXPECT_EQ(director_->rootSpeed(), c.speed);
    steps(300);
    if (c.paused) {
      EXPECT_EQ(slot().state, "Paused");
      EXPECT_EQ(director_->rootSpeed(), 0);
      // Paused in the frame the time passed the mark, or the next one.
      EXPECT_GT(director_->time(), c.stopsAt);
      EXPECT_LE(director_->time(), c.stopsAt + 2 * kDt * c.speed + 1e-6);
    } else {
      EXPECT_EQ(slot().state, "Playing");
      EXPECT_EQ(director_->time(), c.stopsAt);
      EXPECT_FALSE(director_->isPlaying());
      EXPECT_FLOAT_EQ(boxX(), 10) << "the last frame is held";
    }
    const double held = director_->time();
    steps(20);
    EXPECT_EQ(director_->time(), held);
  }
}

TEST_F(KestTimelineManagerTest, PauseAndResume) {
  manager_->play(director_, 0, 0, 2);
  manager_->resume();
  EXPECT_EQ(director_->rootSpeed(), 2) << "resume does nothing while playing";

  steps(30);
  manager_->pause();
  EXPECT_EQ(slot().state, "Paused");
  EXPECT_EQ(director_->rootSpeed(), 0);
  const double held = director_->time();
  EXPECT_NEAR(held, 1.0, 1e-4);
  steps(10);
  EXPECT_EQ(director_->time(), held);

  manager_->resume();
  EXPECT_EQ(slot().state, "Playing");
  EXPECT_EQ(director_->rootSpeed(), 1);
  steps(30);
  EXPECT_NEAR(director_->time(), held + 0.5, 1e-4);
}

TEST_F(KestTimelineManagerTest, SetTimeEndShowsAFrameWithoutPlaying) {
  struct Case {
    float time;
    double expectTime;
    float expectX;
  };
  // A time of 0 selects the end of the timeline, 4 s with the box at 10. Other times are used as
  // they are: 2 puts the box at 5.
  const Case cases[] = {{0, 4, 10}, {2, 2, 5}, {1, 1, 2.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("time " + std::to_string(c.time));
    manager_->setTimeEnd(director_, c.time);
    EXPECT_EQ(director_->time(), c.expectTime);
    EXPECT_FLOAT_EQ(boxX(), c.expectX);
    EXPECT_FALSE(director_->isPlaying());
    EXPECT_EQ(director_->rootSpeed(), 0);
    steps(10);
    EXPECT_EQ(director_->time(), c.expectTime);
    EXPECT_FLOAT_EQ(boxX(), c.expectX) << "held there";
  }
}

TEST_F(KestTimelineManagerTest, NoTimelineIsLoggedAndChangesNothing) {
  EXPECT_EQ(manager_->play(nullptr, 0, 3, 1), -1);
  manager_->playInSlot(0, nullptr, 0, 3, 1);
  manager_->playInSlot(-1, director_, 0, 3, 1);
  manager_->setTimeEnd(nullptr, 0);
  EXPECT_EQ(manager_->slotCount(), 0);
  EXPECT_FALSE(manager_->isPlaying());
  EXPECT_FALSE(director_->isPlaying());
  EXPECT_EQ(log_.countAt(eng::log::Level::Warning, "KestTimelineManager."), 4);
}

// ---- several timelines ----

class KestTimelineManagerSlotsTest : public KestTimelineManagerTest {
 protected:
  void SetUp() override {
    timeline_test::TimelineScene::SetUp();
    // Two 4 s timelines, each sliding a box of its own.
    loadObjects(std::string("[") + timeline_test::kSlidingBox + R"(,
      { "name": "Crate", "components": [ { "type": "Animator", "fields": { "states": [
          { "name": "slide", "clip": { "length": 1, "curves": [
              { "path": "", "property": "localPosition",
                "keys": [ { "t": 0, "value": [0, 0, 0, 0] }, { "t": 1, "value": [0, 10, 0, 0] } ] } ] } } ] } } ] },
      { "name": "Director", "components": [ { "type": "Timeline", "fields": { "tracks": [
          { "kind": "animation", "target": "Box", "clips": [ { "start": 0, "duration": 4, "state": "slide" } ] } ] } } ] },
      { "name": "Second", "components": [ { "type": "Timeline", "fields": { "tracks": [
          { "kind": "animation", "target": "Crate", "clips": [ { "start": 0, "duration": 4, "state": "slide" } ] } ] } } ] },
      { "name": "Scripts", "components": [ { "type": "KestTimelineManager" } ] } ])");
    director_ = get<eng::Timeline>("Director");
    second_ = get<eng::Timeline>("Second");
    manager_ = KestTimelineManager::instance();
    ASSERT_NE(second_, nullptr);
    ASSERT_NE(manager_, nullptr);
  }
  float crateY() const { return world_->find("Crate")->localPosition().y; }

  eng::Timeline* second_ = nullptr;
};

// A second timeline started while the first runs toward its stop time plays in a slot of its
// own: both run at once, and each stops at its own time.
TEST_F(KestTimelineManagerSlotsTest, TwoTimelinesPlayAtOnceEachToItsOwnStopTime) {
  const int a = manager_->play(director_, 0, 3, 1);
  steps(30);
  const int b = manager_->play(second_, 0, 2, 1);
  EXPECT_NE(a, b);
  EXPECT_EQ(manager_->slotOf(director_), a);
  EXPECT_EQ(manager_->slotOf(second_), b);
  steps(30);
  EXPECT_NEAR(director_->time(), 1.0, 1e-3);
  EXPECT_NEAR(second_->time(), 0.5, 1e-3);
  EXPECT_NEAR(boxX(), 2.5f, 0.01f);
  EXPECT_NEAR(crateY(), 1.25f, 0.01f) << "both timelines apply their tracks in the same frames";
  steps(300);
  EXPECT_EQ(manager_->slot(a)->state, "Paused");
  EXPECT_EQ(manager_->slot(b)->state, "Paused");
  EXPECT_GT(director_->time(), 2.95);
  EXPECT_LE(director_->time(), 2.95 + 2 * kDt + 1e-6) << "the first keeps its stop time";
  EXPECT_GT(second_->time(), 1.95);
  EXPECT_LE(second_->time(), 1.95 + 2 * kDt + 1e-6);
  EXPECT_FALSE(manager_->isPlaying());
}

// Pause and resume by slot or by timeline touch that one only; without either, every slot.
TEST_F(KestTimelineManagerSlotsTest, PauseAndResumeBySlotOrTimelineTouchOnlyThatOne) {
  const int a = manager_->play(director_, 0, 0, 1);
  manager_->play(second_, 0, 0, 1);
  manager_->pause(second_);
  steps(30);
  EXPECT_NEAR(director_->time(), 0.5, 1e-3);
  EXPECT_EQ(second_->time(), 0) << "paused by its timeline";
  EXPECT_TRUE(manager_->isPlaying(director_));
  EXPECT_FALSE(manager_->isPlaying(second_));
  manager_->pause(a);
  manager_->resume(second_);
  steps(30);
  EXPECT_NEAR(director_->time(), 0.5, 1e-3) << "paused by its slot";
  EXPECT_NEAR(second_->time(), 0.5, 1e-3);
  manager_->pause();
  steps(10);
  EXPECT_NEAR(second_->time(), 0.5, 1e-3) << "pause() holds every slot";
  manager_->resume();
  steps(30);
  EXPECT_NEAR(director_->time(), 1.0, 1e-3);
  EXPECT_NEAR(second_->time(), 1.0, 1e-3);
}

// A timeline run to its end frees its slot for the next one; a named slot takes the timeline
// there, and the timeline is watched in that slot only.
TEST_F(KestTimelineManagerSlotsTest, SlotsAreReusedAndCanBeNamed) {
  const int a = manager_->play(director_, 3.9f, 0, 1);
  steps(10);
  ASSERT_FALSE(director_->isPlaying()) << "ran to its end";
  EXPECT_EQ(manager_->play(second_, 0, 2, 1), a) << "the slot of a finished timeline is free";
  EXPECT_EQ(manager_->slotOf(director_), -1);

  manager_->playInSlot(3, director_, 0, 1, 1);
  EXPECT_EQ(manager_->slotCount(), 4);
  EXPECT_EQ(manager_->slotOf(director_), 3);
  manager_->playInSlot(1, director_, 0, 1, 1);
  EXPECT_EQ(manager_->slotOf(director_), 1) << "moved, not copied";
  EXPECT_EQ(manager_->slot(3)->director.get(), nullptr);
  steps(120);
  EXPECT_EQ(manager_->slot(1)->state, "Paused");
  EXPECT_LE(director_->time(), 0.95 + 2 * kDt + 1e-6) << "stopped by the slot it moved to";
}

// ---- signals on a restore ----

class KestTimelineManagerSignalsTest : public KestTimelineManagerTest {
 protected:
  void SetUp() override {
    static const bool registered = [] {
      VEL_REGISTER_COMPONENT(SignalNotes);
      return true;
    }();
    ASSERT_TRUE(registered);
    gSignals.clear();
    timeline_test::TimelineScene::SetUp();
    // Signals out of file order: the jump runs them in time order.
    loadObjects(std::string("[") + timeline_test::kSlidingBox + R"(,
      { "name": "Notes", "components": [ { "type": "SignalNotes", "fields": { "timeline": "Director" } } ] },
      { "name": "Director", "components": [ { "type": "Timeline", "fields": {
          "tracks": [ { "kind": "animation", "target": "Box", "clips": [ { "start": 0, "duration": 4, "state": "slide" } ] } ],
          "signals": [ { "time": 3, "receiver": "Notes", "method": "third" },
                       { "time": 0, "receiver": "Notes", "method": "first" },
                       { "time": 1.5, "receiver": "Notes", "method": "second" } ] } } ] },
      { "name": "Scripts", "components": [ { "type": "KestTimelineManager" } ] } ])");
    director_ = get<eng::Timeline>("Director");
    manager_ = KestTimelineManager::instance();
    ASSERT_NE(manager_, nullptr);
    gSignals.clear();
  }
  static std::vector<std::string> taken() {
    std::vector<std::string> s;
    s.swap(gSignals);
    return s;
  }
};

using Notes = std::vector<std::string>;

// The restore's jump to the end runs the signals it passes over, in time order and once; it
// shows the end frame all the same, and playing on fires none of them again.
TEST_F(KestTimelineManagerSignalsTest, AJumpToTheEndReplaysTheSkippedSignalsOnceInOrder) {
  manager_->setTimeEnd(director_, 0, eng::Timeline::SkippedSignals::Fire);
  EXPECT_EQ(taken(), (Notes{"first@40", "second@40", "third@40"}));
  EXPECT_FLOAT_EQ(boxX(), 10);
  EXPECT_EQ(director_->rootSpeed(), 0);
  manager_->setTimeEnd(director_, 0, eng::Timeline::SkippedSignals::Fire);
  EXPECT_TRUE(taken().empty()) << "a second jump to the end skips nothing";
  director_->play();
  steps(10);
  EXPECT_TRUE(taken().empty()) << "held at the end, nothing fires again";

  // From part way: only what lies after the time it leaves.
  manager_->play(director_, 0, 2, 1);
  steps(150);
  EXPECT_EQ(taken(), (Notes{"first@0", "second@15"})) << "live play up to the stop time";
  manager_->setTimeEnd(director_, 0, eng::Timeline::SkippedSignals::Fire);
  EXPECT_EQ(taken(), (Notes{"third@40"}));
}

// Without the option, and on an ordinary stop or pause, no signal runs.
TEST_F(KestTimelineManagerSignalsTest, NoSignalRunsWithoutTheOptionNorOnAStopOrAPause) {
  manager_->setTimeEnd(director_, 0);
  EXPECT_FLOAT_EQ(boxX(), 10);
  manager_->setTimeEnd(director_, 2, eng::Timeline::SkippedSignals::Silent);
  EXPECT_FLOAT_EQ(boxX(), 5);
  manager_->play(director_, 2, 0, 1);
  manager_->pause();
  steps(10);
  director_->stop();
  steps(10);
  EXPECT_TRUE(taken().empty());
  // Back from the end: nothing is skipped.
  manager_->setTimeEnd(director_, 0);
  manager_->setTimeEnd(director_, 1, eng::Timeline::SkippedSignals::Fire);
  EXPECT_TRUE(taken().empty());
  EXPECT_FLOAT_EQ(boxX(), 2.5f);
}

}  // namespace
