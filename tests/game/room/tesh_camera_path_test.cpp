// The camera path player: segment timing of open and looped paths, where a flight starts,
// the waypoint rotation rule around yaw 270, pause and resume, a play started again, the
// hand-over to the rig at the end, the look-at mode, the refused plays, the start-up checks
// and the scene fields.
#include "game/room/tesh_camera_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/headless/headless_platform.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/store/memory_store.h"
#include "game/register_game.h"
#include "game/room/base_room_part.h"
#include "tests/game/room/workshop_world.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

using Level = eng::log::Level;

// The euler angles are in degrees. Handles, curve types and curves keep their defaults, so a test
// that depends on one of these sets it on the returned point.
Tesh_Point makePoint(const eng::Vec3& position, const eng::Vec3& euler = eng::Vec3(0.0f)) {
  Tesh_Point p;
  p.position = position;
  p.rotation = eng::eulerToQuat(euler);
  return p;
}

void expectNear(const eng::Vec3& a, const eng::Vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Same orientation (either sign of the quaternion).
void expectSameTurn(const eng::Quat& a, const eng::Quat& b, float degrees = 0.05f) {
  EXPECT_LT(eng::quatAngle(a, b), degrees);
}

// ---- the path on the workshop's camera ----

class CameraPathTest : public workshop::WorkshopTest {
 protected:
  // A failed ASSERT here makes gtest skip the test body, so the tests can use cam_ unchecked.
  // Input has to be on beforehand, or the later checks that a play switches it off would prove
  // nothing.
  void SetUp() override {
    WorkshopTest::SetUp();
    startChapter();
    ASSERT_TRUE(input().isOn());
    cam_ = eng::Camera::main(*world_);
    ASSERT_NE(cam_, nullptr);
  }

  // A path object with these waypoints, started (one frame). Its callbacks are recorded.
  Tesh_CameraPath* makePath(std::vector<Tesh_Point> pts, bool looped = false) {
    // The fields are filled in before steps(1) because the component's first frame already works
    // on them: it reworks the waypoint rotations, for example. Tests that need the authored
    // rotation in its final form therefore read it back from path->points.
    eng::SceneObject* o = world_->createObject("Path");
    Tesh_CameraPath* path = o->addComponent<Tesh_CameraPath>();
    path->points = std::move(pts);
    path->looped = looped;
    // The callback fires inside a frame, so the index, the frame number and the camera position
    // recorded here belong to the same moment. The three vectors stay parallel: entry k of each
    // describes the end of segment k.
    path->updateIndex = [this](int i) {
      indices_.push_back(i);
      indexFrames_.push_back(frame_);
      indexCameraAt_.push_back(camPos());
      EXPECT_FALSE(input().isOn()) << "input stays off while the path plays";
    };
    path->pathStop = [this] {
      ++stops_;
      stopFrame_ = frame_;
    };
    steps(1);
    return path;
  }
  // Three waypoints ahead of the camera (waypoint 0 is where a lerp play starts anyway).
  std::vector<Tesh_Point> threePoints() const {
    // The points are relative to where the camera is at the time of the call. Move the camera
    // first (enterNow) and build the points afterwards, or the flight covers different distances.
    const eng::Vec3 c = camPos();
    return {makePoint(c + eng::Vec3(-1, 0, 0)), makePoint(c + eng::Vec3(0, 0, 4), {0, 45, 0}),
            makePoint(c + eng::Vec3(4, 1, 4), {10, 90, 0})};
  }
  // Frames counted from the play; stops when the path stops (at most maxFrames).
  int runUntilStopped(Tesh_CameraPath* path, int maxFrames = 600) {
    // The cap of 600 frames is 10 s at 60 frames a second. It ends the loop for a path that does
    // not stop; the caller's checks on the recorded stops or indices then fail.
    int n = 0;
    while (path->IsPlaying() && n < maxFrames) {
      // Counted before the step, so a callback raised in the first frame after the play records 1,
      // not 0.
      ++frame_;
      steps(1);
      ++n;
    }
    return n;
  }
  void clearRecords() {
    indices_.clear();
    indexFrames_.clear();
    indexCameraAt_.clear();
    stops_ = 0;
    stopFrame_ = -1;
    frame_ = 0;
  }
  eng::Vec3 camPos() const { return cam_->object()->position(); }
  eng::Quat camRot() const { return cam_->object()->rotation(); }

  eng::Camera* cam_ = nullptr;
  int frame_ = 0;  // frames since the play
  std::vector<int> indices_;
  std::vector<int> indexFrames_;
  std::vector<eng::Vec3> indexCameraAt_;
  int stops_ = 0;
  int stopFrame_ = -1;
};

TEST_F(CameraPathTest, SegmentsShareTheDurationAndEachEndsOnTheNextWaypoint) {
  struct Case {
    const char* name;
    bool looped;
    float segmentSeconds;
    std::vector<int> indices;
  };
  // playTime 3.5 s at scaleT 1.75 is 2 s: two segments open, three looped.
  const Case cases[] = {
      {"open", false, 1.0f, {1, 2}},
      {"looped", true, 2.0f / 3.0f, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case leaves the camera at the end of its flight and input off. Going back to
    // part 90 gives each case the same start.
    enterNow("90");
    clearRecords();
    Tesh_CameraPath* path = makePath(threePoints(), c.looped);
    path->playTime = 3.5f;
    // Taken after makePath's frame and before the play, because the play writes this pose into
    // waypoint 0.
    const eng::Vec3 startPos = camPos();
    const eng::Quat startRot = camRot();

    // A time of 0 makes the play fall back to playTime: 3.5 s / 1.75 = 2 s. Divided by two open
    // segments that is 1 s each, by three looped ones 2/3 s.
    path->PlayPath(0, true, 1.75f);
    EXPECT_TRUE(path->IsPlaying());
    EXPECT_FALSE(input().isOn());
    EXPECT_FLOAT_EQ(path->timePerSegment, c.segmentSeconds);
    EXPECT_EQ(path->GetCurrentWayPoint(), 0);
    // Compared exactly, without a tolerance: no frame has run since the play, so the camera must
    // not have moved at all.
    EXPECT_EQ(camPos(), startPos) << "the flight starts exactly where the camera was";
    EXPECT_EQ(path->points[0].position, startPos);
    expectSameTurn(path->points[0].rotation, startRot);

    const int frames = runUntilStopped(path);
    EXPECT_FALSE(path->IsPlaying());
    EXPECT_EQ(indices_, c.indices);
    // Fatal on purpose: the loop below indexes c.indices' segments and back() needs at least one
    // entry.
    ASSERT_EQ(indexFrames_.size(), c.indices.size());
    const float perSegment = c.segmentSeconds * 60;
    for (std::size_t k = 0; k < indexFrames_.size(); ++k) {
      SCOPED_TRACE("segment " + std::to_string(k));
      // A segment ends on a whole frame, so each one may be off by a frame and the error adds up.
      // Looped, the ends are expected at 40, 80 and 120 frames, within 1, 2 and 3.
      EXPECT_NEAR(indexFrames_[k], perSegment * float(k + 1), float(k + 1));
      // Segment k ends on the next waypoint; a looped path's last one on the first, which
      // was the camera's pose for this play.
      const std::size_t next = (k + 1) % path->points.size();
      // startPos stands in for waypoint 0 because the authored waypoint is back in points[0] once
      // the play has stopped. For the looped path, k = 2 gives next = 3 % 3 = 0.
      expectNear(indexCameraAt_[k], next == 0 ? startPos : path->points[next].position);
    }
    EXPECT_EQ(stops_, 1);
    EXPECT_EQ(stopFrame_, indexFrames_.back()) << "the stop comes with the last index";
    // Both cases take 2 s, so 120 frames: looping adds a segment but does not lengthen the play.
    EXPECT_NEAR(frames, 120, 3);
    expectNear(camPos(), c.looped ? startPos : path->points[2].position);
    EXPECT_FALSE(input().isOn()) << "without EndGotoRoom the room script switches input on";
    world_->destroy(path->object());
  }
}

TEST_F(CameraPathTest, WithoutLerpTheCameraJumpsToTheAuthoredFirstWaypoint) {
  std::vector<Tesh_Point> pts = threePoints();
  const eng::Vec3 authoredPos = camPos() + eng::Vec3(2, 3, -1);
  pts[0] = makePoint(authoredPos, {0, 30, 0});
  Tesh_CameraPath* path = makePath(pts);
  // Read after makePath, since the first frame drops roll and may negate the quaternion.
  const eng::Quat authoredRot = path->points[0].rotation;

  path->PlayPath(2, false, 1);
  expectNear(camPos(), authoredPos);  // before the first frame
  expectSameTurn(camRot(), authoredRot);
  path->StopPath();

  // A play from the camera replaces waypoint 0 for itself only.
  enterNow("90");
  const eng::Vec3 lerpStart = camPos();
  // If the two positions were equal, the checks below could not tell a replaced waypoint 0 from
  // the authored one.
  ASSERT_NE(lerpStart, authoredPos);
  path->PlayPath(2, true, 1);
  EXPECT_EQ(path->points[0].position, lerpStart);
  // Ten frames get the flight under way, so StopPath interrupts it mid-segment rather than at its
  // start. The authored waypoint must come back on this early exit too.
  steps(10);
  path->StopPath();
  EXPECT_EQ(path->points[0].position, authoredPos) << "the authored waypoint is back once the play stops";

  enterNow("90");
  path->PlayPath(2, false, 1);
  expectNear(camPos(), authoredPos);  // not the pose the lerp play started from
  expectSameTurn(camRot(), authoredRot);
}

TEST_F(CameraPathTest, WaypointRotationsKeepPitchAndYawAndNegateAbove270) {
  struct Case {
    float yaw;
    bool negated;
  };
  // (Exactly 0 or 270 would sit on the edge of the rule: a read-back of 359.99998 counts.)
  const Case cases[] = {{5, false}, {200, false}, {269, false}, {271, true}, {300, true}, {359, true}};
  std::vector<Tesh_Point> pts;
  // The running size serves as the x position, which spaces the waypoints one unit apart. The roll
  // of 25 is there to be dropped.
  for (const Case& c : cases) pts.push_back(makePoint(eng::Vec3(float(pts.size()), 0, 0), {10, c.yaw, 25}));
  Tesh_CameraPath* path = makePath(pts);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE("yaw " + std::to_string(cases[i].yaw));
    const eng::Quat flat = eng::eulerToQuat(eng::Vec3(10, cases[i].yaw, 0));  // roll dropped
    // A quaternion and its negative describe the same orientation, so expectSameTurn cannot see
    // this rule. The four components are compared one by one instead.
    const float sign = cases[i].negated ? -1.0f : 1.0f;
    const eng::Quat& q = path->points[i].rotation;
    EXPECT_NEAR(q.w, sign * flat.w, 1e-4);
    EXPECT_NEAR(q.x, sign * flat.x, 1e-4);
    EXPECT_NEAR(q.y, sign * flat.y, 1e-4);
    EXPECT_NEAR(q.z, sign * flat.z, 1e-4);
  }

  // From yaw 10 to yaw 300 the raw lerp then turns the short way, through 335 (not 155).
  std::vector<Tesh_Point> two = {makePoint({0, 0, 0}, {0, 10, 0}), makePoint({0, 0, 1}, {0, 300, 0})};
  two[0].curveTypeRotation = Tesh_ECurveType::Linear;
  Tesh_CameraPath* turn = makePath(two);
  // Yaw 300 is (w, y) = (-0.866, 0.5), stored negated as (0.866, -0.5). Halfway to yaw 10, (0.996,
  // 0.087), the sum is (1.862, -0.413), which is a turn of -25 degrees, read back as 335. Without
  // the negation the sum (0.130, 0.587) gives 155.
  const eng::Vec3 mid = eng::quatToEuler(turn->GetLerpRotation(0, 0.5f));
  EXPECT_NEAR(mid.y, 335, 0.01);
}

TEST_F(CameraPathTest, PausedPathHoldsTheCameraAndResumesFromTheSameProgress) {
  Tesh_CameraPath* path = makePath({makePoint(camPos()), makePoint(camPos() + eng::Vec3(0, 0, 6), {0, 60, 0})});
  path->PlayPath(2, true, 1);  // one segment of 2 s
  steps(30);
  path->PausePath();
  EXPECT_TRUE(path->IsPaused());
  // Progress is a fraction of the segment, not seconds: 30 frames are 0.5 s of a 2 s segment, so
  // 0.25.
  const float progress = path->GetCurrentTimeInWaypoint();
  EXPECT_NEAR(progress, 0.25f, 1e-3);
  const eng::Vec3 heldPos = camPos();
  const eng::Quat heldRot = camRot();
  // Longer than the time already played, so a clock that kept running during the pause would show
  // clearly in the progress and in the remaining frames.
  steps(45);
  EXPECT_TRUE(path->IsPlaying()) << "the routine keeps waiting";
  EXPECT_EQ(camPos(), heldPos);
  EXPECT_EQ(camRot(), heldRot);
  EXPECT_EQ(path->GetCurrentTimeInWaypoint(), progress);

  path->ResumePath();
  EXPECT_FALSE(path->IsPaused());
  steps(1);
  // One frame advances the fraction by kDt divided by the 2 s segment. A larger jump would mean
  // that paused time was added on resuming.
  EXPECT_NEAR(path->GetCurrentTimeInWaypoint(), progress + vtest::kDt / 2, 1e-5);
  EXPECT_NE(camPos(), heldPos);
  const int rest = runUntilStopped(path);
  // The segment has 120 frames: 30 ran before the pause and 1 after resuming, which leaves 89.
  EXPECT_NEAR(rest, 89, 2) << "the paused frames do not count";
  EXPECT_EQ(stops_, 1);
}

TEST_F(CameraPathTest, PlayingAgainRestartsWithASingleRoutine) {
  Tesh_CameraPath* path = makePath(threePoints());
  path->PlayPath(2, true, 1);
  frame_ = 0;
  // Half of the first segment (60 frames), so no index has been reported yet and the records need
  // no clearing before the second play.
  for (int i = 0; i < 30; ++i) {
    ++frame_;
    steps(1);
  }
  // No StopPath in between: the play itself must end the running routine. If the old one lived on,
  // its first index would come about 30 frames in and the indices would be reported twice.
  path->PlayPath(2, true, 1);
  EXPECT_EQ(path->GetCurrentWayPoint(), 0);
  EXPECT_EQ(path->GetCurrentTimeInWaypoint(), 0);
  frame_ = 0;
  runUntilStopped(path);
  EXPECT_EQ(indices_, (std::vector<int>{1, 2})) << "each segment is reported once";
  ASSERT_EQ(indexFrames_.size(), 2u);
  EXPECT_NEAR(indexFrames_[0], 60, 1);
  // The play that was replaced does not raise pathStop; the one stop comes from the flight that
  // reached its end.
  EXPECT_EQ(stops_, 1);
}

TEST_F(CameraPathTest, EndGotoRoomHandsTheCameraBackToTheRigAtThePart) {
  BaseRoomPart* desk = part("90_0");
  ASSERT_NE(desk, nullptr);
  Tesh_CameraPath* path = makePath(threePoints());
  path->EndGotoRoom = true;
  path->endGotoRoom = desk;
  // Starts as true so that the check below also fails if pathStop does not run at all.
  bool inputOnAtStop = true;
  // Replaces the recorder set by makePath, so stops_ does not count in this test.
  path->pathStop = [&] { inputOnAtStop = input().isOn(); };

  path->PlayPath(0.5f, true, 1);
  runUntilStopped(path);
  EXPECT_FALSE(inputOnAtStop) << "pathStop runs before the hand-over";
  // Input is still off when the path stops; the rig's position is read once the hand-over has
  // switched it on again.
  waitForInput(10);
  EXPECT_EQ(rig()->curRoom.get(), desk);
  EXPECT_EQ(curPart(), "90_0");
  expectNear(rig()->object()->position(), desk->object()->position());
  // The rig stands at the part itself, and the camera hangs lookAtDistance behind it on the rig's
  // local z axis.
  expectNear(rig()->camTransform->localPosition(), eng::Vec3(0, 0, -desk->lookAtDistance));
  EXPECT_TRUE(input().isOn());
}

TEST_F(CameraPathTest, LookAtTargetFacesTheTargetAlongTheWay) {
  eng::SceneObject* lamp = world_->createObject("LookHere");
  lamp->setPosition(camPos() + eng::Vec3(5, 2, 10));
  Tesh_CameraPath* path = makePath(threePoints());
  path->lookAtTarget = true;
  path->target = lamp;
  path->PlayPath(2, true, 1);
  // Samples at frames 15, 30, 45 and 60 of 120, all within the first segment. The direction is
  // recomputed from the current camera position each time, so a facing fixed at the start of the
  // play would fail.
  for (int i = 0; i < 4; ++i) {
    steps(15);
    const eng::Vec3 toTarget = glm::normalize(lamp->position() - camPos());
    expectNear(cam_->object()->forward(), toTarget, 1e-3f);
  }
}

TEST_F(CameraPathTest, PathsThatCannotPlayAreLoggedAndLeaveInputOn) {
  struct Case {
    const char* name;
    int points;
    float time, scaleT, playTime;
  };
  const Case cases[] = {
      {"no waypoint", 0, 2, 1, 10},
      {"one waypoint", 1, 2, 1, 10},
      {"no time and no playTime", 3, 0, 1, 0},
      {"negative playTime", 3, -1, 1, -4},
      {"scaleT 0", 3, 2, 0, 10},
      {"negative scaleT", 3, 2, -1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Tesh_Point> pts = threePoints();
    // Shrinks the three waypoints to the case's count, down to an empty path.
    pts.resize(static_cast<std::size_t>(c.points));
    Tesh_CameraPath* path = makePath(pts);
    path->playTime = c.playTime;
    clearRecords();
    // Cleared after makePath's frame, so a message logged at start-up cannot pass for the refusal
    // of the play.
    log_.clear();
    const eng::Vec3 before = camPos();
    // Played without lerp because that would put the camera on waypoint 0 at once, one unit to its
    // side. A refusal that came after the jump would show in the position check below.
    path->PlayPath(c.time, false, c.scaleT);
    EXPECT_TRUE(log_.hasAt(Level::Error, "Path Tesh_CameraPath.PlayPath")) << log_.joined();
    EXPECT_FALSE(path->IsPlaying());
    EXPECT_TRUE(input().isOn());
    steps(5);
    EXPECT_EQ(camPos(), before);
    EXPECT_EQ(stops_, 0);
    world_->destroy(path->object());
  }
}

// ---- pieces without a world ----

TEST(TeshCurve, ShapesAndKeys) {
  // Between keys the value runs in a straight line: at 0.25 it is half of 0.8, at 0.75 halfway
  // from 0.8 to 1. Outside the keys the nearest end value holds.
  Tesh_Curve keys;
  keys.keys = {{0, 0}, {0.5f, 0.8f}, {1, 1}};
  Tesh_Curve smooth;
  // The smooth shape follows 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625. Near 0 it is
  // almost flat, which the tiny value at 0.01 checks.
  smooth.setSmoothInOut();
  Tesh_Curve line;
  line.setLinear();
  Tesh_Curve empty;
  struct Case {
    const char* name;
    const Tesh_Curve* curve;
    float t, value;
  };
  const Case cases[] = {
      {"keys between", &keys, 0.25f, 0.4f},     {"keys second span", &keys, 0.75f, 0.9f},
      {"keys before", &keys, -1, 0},            {"keys after", &keys, 1.2f, 1},
      {"smooth middle", &smooth, 0.5f, 0.5f},   {"smooth quarter", &smooth, 0.25f, 0.15625f},
      {"smooth flat start", &smooth, 0.01f, 0.000298f},
      {"smooth past the end", &smooth, 1.02f, 1}, {"line", &line, 0.3f, 0.3f},
      {"line past the end", &line, 1.02f, 1},   {"no keys", &empty, 0.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.curve->evaluate(c.t), c.value, 1e-6);
  }
}

TEST(TeshCameraPathMaths, BezierThroughHandlesAndNextIndex) {
  // Built without an object or a world, so no start-up frame runs; the methods used here work from
  // points, looped and the curves alone.
  Tesh_CameraPath path;
  path.points = {makePoint({0, 0, 0}), makePoint({3, 0, 0}), makePoint({3, 0, 3})};
  path.points[0].handlenext = {0, 3, 0};
  // Handles are offsets from their own waypoint, not positions: this one puts P2 at (3, 0, 0) +
  // (0, 3, 0).
  path.points[1].handleprev = {0, 3, 0};
  // The position curve reshapes t before the Bezier is evaluated. A straight one leaves 0.5 as
  // 0.5, so the weights can be worked out by hand.
  for (Tesh_Point& p : path.points) p.positionCurve.setLinear();
  // 0.125 P0 + 0.375 P1 + 0.375 P2 + 0.125 P3 with P1 = (0, 3, 0), P2 = (3, 3, 0).
  expectNear(path.GetBezierPosition(0, 0.5f), {1.5f, 2.25f, 0});
  expectNear(path.GetBezierPosition(0, 0), {0, 0, 0});
  expectNear(path.GetBezierPosition(0, 1), {3, 0, 0});
  // The closing segment ends on the first waypoint.
  expectNear(path.GetBezierPosition(2, 1), {0, 0, 0});
  // The index wraps from the last waypoint to the first even though looped is still false here;
  // the flag changes the number of segments, not this method.
  EXPECT_EQ(path.GetNextIndex(0), 1);
  EXPECT_EQ(path.GetNextIndex(1), 2);
  EXPECT_EQ(path.GetNextIndex(2), 0);

  // Three waypoints make two open segments, 6 / 2 = 3 s each. Looped, the closing segment is
  // added: 6 / 3 = 2 s.
  path.UpdateTimeInSeconds(6);
  EXPECT_FLOAT_EQ(path.timePerSegment, 3);
  path.looped = true;
  path.UpdateTimeInSeconds(6);
  EXPECT_FLOAT_EQ(path.timePerSegment, 2);
}

// ---- start-up checks and scene fields, in a world of their own ----

class CameraPathStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = std::make_unique<eng::World>(platform_, &store_);
    registerGameTypes();
  }
  void TearDown() override { world_.reset(); }

  vtest::LogCapture log_;
  eng::MemoryStore store_;
  eng::HeadlessPlatform platform_;
  // Declared last because it uses the store and the platform: members are destroyed in reverse
  // order, so these outlive the world.
  std::unique_ptr<eng::World> world_;
};

TEST_F(CameraPathStartTest, MissingCameraOrTargetIsLoggedWithItsFallback) {
  const std::string noMain = "There is no main camera in the scene!";
  const std::string noSelected = "No camera selected for following path, defaulting to main camera";
  const std::string noTarget = "No target selected to look at, defaulting to normal rotation";
  struct Case {
    const char* name;
    bool mainCamera, useMainCamera, lookAtTarget, withTarget;
    // The expected messages in the order they are logged; the comparison is exact, so an extra or
    // swapped message fails.
    std::vector<std::string> errors;
  };
  const std::vector<Case> cases = {
      {"all there", true, true, true, true, {}},
      {"no main camera", false, true, false, false, {noMain}},
      {"no selected camera", true, false, false, false, {noSelected}},
      {"no target", true, true, true, false, {noTarget}},
      {"nothing", false, false, true, false, {noMain, noSelected, noTarget}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::SceneObject* camObj = nullptr;
    if (c.mainCamera) {
      camObj = world_->createObject("Cam");
      camObj->addComponent<eng::Camera>()->isMain = true;
    }
    eng::SceneObject* o = world_->createObject("Path");
    Tesh_CameraPath* path = o->addComponent<Tesh_CameraPath>();
    path->useMainCamera = c.useMainCamera;
    path->lookAtTarget = c.lookAtTarget;
    if (c.withTarget) path->target = world_->createObject("Target");
    // The start-up checks run in the component's first frame, so the log is emptied just before
    // it.
    log_.clear();
    world_->step(1.0f / 60);
    EXPECT_EQ(log_.errors(), c.errors);
    // The main camera is selected even when useMainCamera is false, as that is the fallback.
    // Without a main camera the selection stays null.
    EXPECT_EQ(path->selectedCamera.get(), camObj ? camObj->getComponent<eng::Camera>() : nullptr);
    // A missing target switches the flag itself off, so the camera later follows the waypoint
    // rotations.
    EXPECT_EQ(path->lookAtTarget, c.lookAtTarget && c.withTarget);
    // Iterates over a copy of the roots because destroying objects can change the world's own
    // list; the shared pointers also keep each object alive during the loop. A main camera left
    // over would spoil the next case, which wants none.
    for (auto& r : std::vector<std::shared_ptr<eng::SceneObject>>(world_->roots())) world_->destroy(r.get());
    world_->step(1.0f / 60);
  }
}

TEST_F(CameraPathStartTest, SceneFieldsIncludingBothRotationFormsAndCurves) {
  vtest::TempFolder dir("vel_path");
  ASSERT_TRUE(dir.ok());
  const std::string file = dir.write("path.json", R"({
    "name": "PathScene",
    "objects": [
      { "name": "Cam", "components": [ { "type": "Camera", "fields": { "isMain": true } } ] },
      { "name": "Room", "components": [ { "type": "BaseRoomPart", "fields": { "id": "7" } } ] },
      { "name": "Path", "components": [ { "type": "Tesh_CameraPath", "fields": {
          "useMainCamera": true, "lookAtTarget": false, "playOnAwake": false, "playOnAwakeTime": 4,
          "looped": true, "alwaysShow": false, "afterLoop": 1, "EndGotoRoom": true, "endGotoRoom": "Room",
          "playTime": 6,
          "visual": { "pathColor": [1, 0, 0, 1], "inactivePathColor": [0, 1, 0, 1],
                      "frustrumColor": [0, 0, 1, 1], "handleColor": [1, 1, 1, 1] },
          "points": [
            { "position": [1, 2, 3], "rotation": [0, 0.7071068, 0, 0.7071068],
              "handleprev": [0, 0, -1], "handlenext": [0, 0, 1], "chained": true,
              "curveTypePosition": 2, "positionCurve": [ { "t": 0, "value": 0 }, { "t": 0.5, "value": 0.8 }, { "t": 1, "value": 1 } ],
              "curveTypeRotation": 0, "rotationCurve": [ { "t": 0, "value": 0 }, { "t": 1, "value": 0.2 } ] },
            { "position": [4, 5, 6], "rotationEuler": [20, 40, 0], "rotation": [0, 0, 0, 1], "curveTypePosition": 1 }
          ] } } ] }
    ]
  })");
  ASSERT_TRUE(world_->loadSceneFile(file));
  EXPECT_TRUE(world_->loader().problems().empty()) << log_.joined();
  // The components start in this frame, so the values are checked as a play would find them and
  // not just as they were loaded.
  world_->step(1.0f / 60);
  Tesh_CameraPath* path = world_->find("Path")->getComponent<Tesh_CameraPath>();
  ASSERT_NE(path, nullptr);
  ASSERT_EQ(path->points.size(), 2u);
  EXPECT_FLOAT_EQ(path->playOnAwakeTime, 4);
  EXPECT_FLOAT_EQ(path->playTime, 6);
  EXPECT_TRUE(path->looped);
  EXPECT_FALSE(path->alwaysShow);
  // The scene stores enums as numbers: afterLoop 1 is Stop, and the curve types are 0
  // EaseInAndOut, 1 Linear and 2 Custom.
  EXPECT_EQ(path->afterLoop, Tesh_EAfterLoop::Stop);
  EXPECT_TRUE(path->EndGotoRoom);
  // The scene names the object "Room"; the field ends up holding that object's BaseRoomPart
  // component.
  EXPECT_EQ(path->endGotoRoom.get(), world_->find("Room")->getComponent<BaseRoomPart>());
  EXPECT_EQ(path->visual.frustrumColor, eng::Vec4(0, 0, 1, 1));

  const Tesh_Point& a = path->points[0];
  expectNear(a.position, {1, 2, 3});
  expectNear(a.handleprev, {0, 0, -1});
  expectNear(a.handlenext, {0, 0, 1});
  EXPECT_TRUE(a.chained);
  // The file has w last: y = w = 0.7071 is a half angle of 45 degrees, so a yaw of 90.
  expectSameTurn(a.rotation, eng::eulerToQuat({0, 90, 0}));  // [x, y, z, w]
  EXPECT_EQ(a.curveTypePosition, Tesh_ECurveType::Custom);
  EXPECT_NEAR(a.positionCurve.evaluate(0.25f), 0.4f, 1e-6) << "Custom keeps its keys";
  // The authored keys run from 0 to 0.2 and would give 0.1 here and 0.2 at the end, so 0.5 and 1
  // show that they were replaced.
  EXPECT_NEAR(a.rotationCurve.evaluate(0.5f), 0.5f, 1e-6) << "EaseInAndOut replaces the authored keys";
  EXPECT_NEAR(a.rotationCurve.evaluate(1.0f), 1.0f, 1e-6);

  const Tesh_Point& b = path->points[1];
  // This waypoint also has an identity "rotation", placed after the euler form in the file, so
  // being read last does not make it win.
  expectSameTurn(b.rotation, eng::eulerToQuat({20, 40, 0}));  // rotationEuler wins
  EXPECT_EQ(b.curveTypePosition, Tesh_ECurveType::Linear);
  // No keys are authored for this curve; the line comes from the type. At 0.3 the smooth shape
  // would give 0.216, so the two cannot be confused.
  EXPECT_NEAR(b.positionCurve.evaluate(0.3f), 0.3f, 1e-6);
}

}  // namespace
