// The scene's timeline player: the stop shortly before an end time, running to the end
// without one, pause and resume, and putting a timeline at a frame without playing it.
#include "game/core/kest_timeline_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/timeline.h"
#include "tests/game/core/timeline_scene.h"

namespace {

using timeline_test::kDt;

// Loads a sliding box, a timeline that scrubs it and the manager. The tests call the manager and
// read the outcome from the timeline's time and speed and from the box.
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
    // The manager is created by the loaded scene, so the instance is asked for only after loading.
    manager_ = KestTimelineManager::instance();
    ASSERT_NE(director_, nullptr);
    ASSERT_NE(manager_, nullptr);
    ASSERT_EQ(director_->duration(), 4);
  }
  // Shows that a time was really applied to the scene: the slide covers 10 units in 4 s, so x is
  // 2.5 times the time.
  float boxX() const { return world_->find("Box")->localPosition().x; }

  eng::Timeline* director_ = nullptr;
  KestTimelineManager* manager_ = nullptr;
};

TEST_F(KestTimelineManagerTest, PausesJustBeforeTheEndTimeOrRunsToTheEnd) {
  struct Case {
    float startTime, endTime, speed;
    // A lower bound for the cases that pause, the exact final time for the one that runs to the
    // end.
    double stopsAt;  // the time the timeline stays at
    bool paused;
  };
  // The mark lies 0.05 s before the end time whatever the speed: 3 gives 2.95, and 2 at speed 2
  // gives 1.95.
  const Case cases[] = {
      {0, 3, 1, 2.95, true},
      {1, 2, 2, 1.95, true},
      {0, 0, 1, 4.0, false},  // no stop time: to the end, the last frame held
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("end time " + std::to_string(c.endTime) + " at speed " + std::to_string(c.speed));
    // All cases share one manager and timeline, so play must also recover from the speed of 0 left
    // by the pause before it.
    manager_->play(director_, c.startTime, c.endTime, c.speed);
    EXPECT_EQ(manager_->state, "Playing");
    EXPECT_EQ(manager_->director.get(), director_);
    EXPECT_TRUE(director_->isPlaying());
    EXPECT_EQ(director_->rootSpeed(), c.speed);
    // 300 frames are 5 s, enough for the whole 4 s timeline at speed 1.
    steps(300);
    if (c.paused) {
      EXPECT_EQ(manager_->state, "Paused");
      EXPECT_EQ(director_->rootSpeed(), 0);
      // Paused in the frame the time passed the mark, or the next one.
      EXPECT_GT(director_->time(), c.stopsAt);
      // One frame moves the time by kDt * speed, so at speed 2 two frames allow about 0.067 s
      // beyond the mark.
      EXPECT_LE(director_->time(), c.stopsAt + 2 * kDt * c.speed + 1e-6);
    } else {
      // The state stays "Playing" when the timeline ends by itself; isPlaying is what tells that
      // it has finished.
      EXPECT_EQ(manager_->state, "Playing");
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
  EXPECT_EQ(manager_->state, "Paused");
  EXPECT_EQ(director_->rootSpeed(), 0);
  const double held = director_->time();
  // 30 frames are 0.5 s, which at speed 2 is 1 s of the timeline.
  EXPECT_NEAR(held, 1.0, 1e-4);
  steps(10);
  EXPECT_EQ(director_->time(), held);

  manager_->resume();
  EXPECT_EQ(manager_->state, "Playing");
  // Resuming sets the speed to 1 and does not bring back the 2 given to play, so the next 30
  // frames add 0.5 s.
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
  manager_->play(nullptr, 0, 3, 1);
  manager_->setTimeEnd(nullptr, 0);
  // This is also the state before the first play, so the failed calls have left it alone.
  EXPECT_EQ(manager_->state, "Paused");
  EXPECT_EQ(manager_->director.get(), nullptr);
  EXPECT_EQ(log_.countAt(eng::log::Level::Warning, "KestTimelineManager."), 2);
}

}  // namespace
