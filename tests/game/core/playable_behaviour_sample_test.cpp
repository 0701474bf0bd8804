// The timeline clip "PlayableBehaviourSample": the segment and progress a camera path is put
// at for each fraction of the clip, the path scrubbed through a real timeline, and the
// animator scrub (frozen, put at the clip's fraction) with its log lines.
#include "game/core/playable_behaviour_sample.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/timeline.h"
#include "engine/render/camera.h"
#include "game/room/tesh_camera_path.h"
#include "tests/game/core/timeline_scene.h"

namespace {

// An open path of n points has n - 1 segments and a looped one has n. The clip fraction is
// multiplied by that count: 0.9 on three looped points is 2.7, so segment 2 at 0.7. An exact
// boundary belongs to the segment it ends: 0.5 on two segments is 1.0, so segment 0 at 1.
TEST(PlayableBehaviourSamplePlace, SegmentAndFractionOfTheClip) {
  struct Case {
    int points;
    bool looped;
    // Fraction of the clip; values outside 0 to 1 are included to check the clamping.
    double p;
    bool ok;
    int segment;
    float fraction;
  };
  const Case cases[] = {
      // three waypoints, open: two segments
      {3, false, 0.0, true, 0, 0.0f},
      {3, false, 0.25, true, 0, 0.5f},
      {3, false, 0.5, true, 0, 1.0f},  // c = 1 stays in the first segment
      {3, false, 0.75, true, 1, 0.5f},
      {3, false, 1.0, true, 1, 1.0f},
      // looped: three segments, the last back to the first waypoint
      {3, true, 0.5, true, 1, 0.5f},
      {3, true, 0.9, true, 2, 0.7f},
      {3, true, 1.0, true, 2, 1.0f},
      // fractions outside the clip are taken at its ends
      {3, false, 1.5, true, 1, 1.0f},
      {3, false, -0.5, true, 0, 0.0f},
      // one segment
      {2, false, 0.4, true, 0, 0.4f},
      // no segment
      {1, false, 0.5, false, 0, 0},
      {1, true, 0.5, false, 0, 0},
      {0, false, 0.5, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.points) + (c.looped ? " looped" : " open") + " p " + std::to_string(c.p));
    PlayableBehaviourSample::PathPlace place;
    ASSERT_EQ(PlayableBehaviourSample::pathPlaceAt(c.points, c.looped, c.p, place), c.ok);
    // Without a segment only the return value matters, so the place is not compared.
    if (!c.ok) continue;
    EXPECT_EQ(place.segment, c.segment);
    EXPECT_NEAR(place.fraction, c.fraction, 1e-5);
  }
}

class PlayableBehaviourSampleTest : public timeline_test::TimelineScene {};

TEST_F(PlayableBehaviourSampleTest, ScrubsACameraPathThroughItsSegments) {
  // The path's own playTime of 9 differs from the clip's duration of 2, so reading 2 later proves
  // that it was overwritten. The clip starts at 1, so timeline times 1 to 3 map to fractions 0 to
  // 1.
  loadObjects(R"([
    { "name": "Cam", "components": [ { "type": "Camera", "fields": { "isMain": true } } ] },
    { "name": "Path", "components": [ { "type": "Tesh_CameraPath", "fields": { "playTime": 9, "points": [
        { "position": [0, 0, 0], "curveTypePosition": 1 },
        { "position": [4, 0, 0], "rotationEuler": [0, 90, 0], "curveTypePosition": 1 },
        { "position": [4, 0, 4], "curveTypePosition": 1 } ] } } ] },
    { "name": "Director", "components": [ { "type": "Timeline", "fields": { "tracks": [
        { "kind": "clip", "clips": [ { "start": 1, "duration": 2, "behaviour": "PlayableBehaviourSample", "ref": "Path" } ] } ] } } ] }
  ])");
  auto* director = get<eng::Timeline>("Director");
  auto* path = get<Tesh_CameraPath>("Path");
  eng::SceneObject* cam = world_->find("Cam");
  ASSERT_TRUE(director && path && cam);
  struct Case {
    double time;
    int segment;
    float fraction;
    eng::Vec3 at;
  };
  // Time 1.5 is a quarter of the clip, hence half of the first of two segments, x = 2. Time 2.0 is
  // the shared waypoint and is reported as the end of segment 0, not the start of segment 1.
  const Case cases[] = {
      {1.0, 0, 0.0f, {0, 0, 0}},  {1.5, 0, 0.5f, {2, 0, 0}}, {2.0, 0, 1.0f, {4, 0, 0}},
      {2.5, 1, 0.5f, {4, 0, 2}},  {3.0, 1, 1.0f, {4, 0, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("time " + std::to_string(c.time));
    // The time is set and evaluated by hand with no frame stepped, so the camera's position comes
    // from the scrub alone.
    director->setTime(c.time);
    director->evaluate();
    EXPECT_FLOAT_EQ(path->playTime, 2) << "the clip's duration, from the graph start";
    EXPECT_EQ(path->GetCurrentWayPoint(), c.segment);
    EXPECT_NEAR(path->GetCurrentTimeInWaypoint(), c.fraction, 1e-5);
    EXPECT_NEAR(cam->position().x, c.at.x, 1e-4);
    EXPECT_NEAR(cam->position().y, c.at.y, 1e-4);
    EXPECT_NEAR(cam->position().z, c.at.z, 1e-4);
  }
  EXPECT_FALSE(path->IsPlaying()) << "scrubbing is not playing";
}

TEST_F(PlayableBehaviourSampleTest, ScrubsAnAnimatorFrozenAtTheClipFraction) {
  // Both clips cover the same time. Plain has neither a camera path nor an animator and so gives
  // the "type = null" line.
  loadObjects(std::string("[") + timeline_test::kSlidingBox + R"(,
    { "name": "Plain" },
    { "name": "Director", "components": [ { "type": "Timeline", "fields": { "tracks": [
        { "kind": "clip", "clips": [ { "start": 0, "duration": 2, "behaviour": "PlayableBehaviourSample", "ref": "Box" },
                                     { "start": 0, "duration": 2, "behaviour": "PlayableBehaviourSample", "ref": "Plain" } ] } ] } } ] } ])");
  auto* director = get<eng::Timeline>("Director");
  auto* an = get<eng::Animator>("Box");
  ASSERT_TRUE(director && an);
  // Cleared so that the counts below cover only what the evaluations log.
  log_.clear();
  // Time 1 of a 2 s clip is fraction 0.5, which becomes the state's normalised time and puts the
  // box at 5. Time 1.5 later gives 0.75 and 7.5.
  director->setTime(1);
  director->evaluate();
  EXPECT_EQ(log_.countLine(eng::log::Level::Info, " type = Animator "), 1);
  EXPECT_EQ(log_.countLine(eng::log::Level::Info, " type = null "), 1);
  EXPECT_EQ(an->speed(), 0);
  EXPECT_NEAR(an->currentStateInfo().normalizedTime, 0.5f, 1e-5);
  EXPECT_FLOAT_EQ(world_->find("Box")->localPosition().x, 5);

  // An animator still running by itself would carry the box past 5 during these frames.
  steps(20);
  EXPECT_FLOAT_EQ(world_->find("Box")->localPosition().x, 5) << "frozen between evaluations";
  director->setTime(1.5);
  director->evaluate();
  EXPECT_FLOAT_EQ(world_->find("Box")->localPosition().x, 7.5f);
  // A second evaluation has run by now, so a line logged on each evaluation would count 2.
  EXPECT_EQ(log_.countLine(eng::log::Level::Info, " type = Animator "), 1) << "built once per graph start";
}

}  // namespace
