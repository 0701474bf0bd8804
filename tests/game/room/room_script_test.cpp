// The room scripts' shared helpers, in the workshop: a missing camera path is logged and its
// end follows at once, a part's member runs at a path's end only while the part lives, a
// scripted scene live and restored, and the camera shake (its offsets add up, it stops at
// its duration and ends with its owner).
#include "game/room/room_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/timeline.h"
#include "engine/render/camera.h"
#include "game/core/kest_timeline_manager.h"
#include "game/room/tesh_camera_path.h"
#include "tests/game/room/workshop_world.h"

namespace {

// Counts the ends of the paths it is bound to, in a counter outside itself.
class PathEndCounter : public eng::Component {
  VEL_TYPE(PathEndCounter)

 public:
  int* ends = nullptr;
  void end() { ++*ends; }
};

class RoomScriptHelpers : public workshop::WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    startChapter();
  }
  // A short flight ahead of the camera, not yet played.
  Tesh_CameraPath* makePath() {
    Tesh_CameraPath* path = world_->createObject("Flight")->addComponent<Tesh_CameraPath>();
    const eng::Vec3 c = eng::Camera::main(*world_)->object()->position();
    for (const eng::Vec3& p : {c, c + eng::Vec3(0, 0, 1)}) {
      Tesh_Point pt;
      pt.position = p;
      path->points.push_back(pt);
    }
    path->playTime = 0.2f;
    steps(1);
    return path;
  }
  void flyOut(Tesh_CameraPath* path) {
    for (int i = 0; i < 120 && path->IsPlaying(); ++i) steps(1);
    ASSERT_FALSE(path->IsPlaying());
  }
};

TEST_F(RoomScriptHelpers, AMissingPathIsLoggedAndItsEndRunsAtOnce) {
  int ends = 0;
  EXPECT_FALSE(room_script::playPath(nullptr, 1, "Room9 flight", [&] { ++ends; }));
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(room_script::playPath(nullptr, 1, "Room9 other"));
  EXPECT_EQ(errors(), (std::vector<std::string>{"Room9 flight: no camera path; its end follows at once",
                                                "Room9 other: no camera path"}));

  Tesh_CameraPath* path = makePath();
  EXPECT_TRUE(room_script::playPath(path, 1, "Room9 flight", [&] { ++ends; }));
  EXPECT_TRUE(path->IsPlaying());
  EXPECT_EQ(ends, 1) << "a path that plays keeps its end for the flight's end";
}

TEST_F(RoomScriptHelpers, APartsMemberEndsThePathOnlyWhileThePartLives) {
  for (const bool removed : {false, true}) {
    SCOPED_TRACE(removed ? "the part removed during the flight" : "the part kept");
    Tesh_CameraPath* path = makePath();
    eng::SceneObject* holder = world_->createObject("Holder");
    PathEndCounter* counter = holder->addComponent<PathEndCounter>();
    int ends = 0;
    counter->ends = &ends;
    room_script::endsWith(path, counter, &PathEndCounter::end);
    ASSERT_TRUE(room_script::playPath(path, 1, "flight"));
    if (removed) world_->destroy(holder);
    ASSERT_NO_FATAL_FAILURE(flyOut(path));
    EXPECT_EQ(ends, removed ? 0 : 1);
  }
  room_script::endsWith(nullptr, static_cast<PathEndCounter*>(nullptr), &PathEndCounter::end);  // no path: nothing
}

// A scripted scene live: its timeline from the start at the scene speed and its flight at the
// same speed; the end call waits for the flight (or runs now without one). Restored: the
// timeline held at its end and the end call at once.
TEST_F(RoomScriptHelpers, AScriptedSceneLiveAndRestored) {
  eng::Timeline* tl = world_->createObject("Scene")->addComponent<eng::Timeline>();
  tl->authoredDuration = 2;
  int ends = 0;
  const auto end = [&] { ++ends; };

  Tesh_CameraPath* path = makePath();
  room_script::playScene({path, tl}, true, "Room9 scene", end);
  EXPECT_TRUE(path->IsPlaying());
  EXPECT_TRUE(tl->isPlaying());
  EXPECT_EQ(tl->rootSpeed(), room_script::kSceneSpeed);
  EXPECT_EQ(KestTimelineManager::instance()->slotOf(tl), 0) << "played through the scene's timeline player";
  EXPECT_EQ(ends, 0) << "the flight's own end call follows it";
  ASSERT_NO_FATAL_FAILURE(flyOut(path));

  room_script::playScene({nullptr, tl, 1}, true, "Room9 scene", end);
  EXPECT_EQ(ends, 1) << "no flight: its end at once";
  EXPECT_EQ(tl->rootSpeed(), 1);
  EXPECT_EQ(errors(), (std::vector<std::string>{"Room9 scene flight: no camera path; its end follows at once"}));

  room_script::playScene({path, tl}, false, "Room9 scene", end);
  EXPECT_EQ(ends, 2);
  EXPECT_FALSE(path->IsPlaying());
  EXPECT_DOUBLE_EQ(tl->time(), 2);
  EXPECT_EQ(tl->rootSpeed(), 0) << "held at its end";
}

// ---- the camera shake ----

class CameraShake : public RoomScriptHelpers {
 protected:
  void SetUp() override {
    RoomScriptHelpers::SetUp();
    // A camera of its own, which no rig moves, and an owner for the routine.
    cam_ = world_->createObject("ShakenCamera")->addComponent<eng::Camera>();
    cam_->object()->setPosition(kStart);
    owner_ = world_->createObject("Owner")->addComponent<PathEndCounter>();
    owner_->ends = &done_;
  }
  eng::Vec3 at() const { return cam_->object()->position(); }

  static inline const eng::Vec3 kStart{5, 2, -3};
  eng::Camera* cam_ = nullptr;
  PathEndCounter* owner_ = nullptr;
  int done_ = 0;
};

// Every frame of the shake moves the camera from where it stands by at most the amplitude on
// each axis, so the offsets add up (a camera shaken about a fixed point would stay within
// it); once the duration has passed it stands still and the end call runs once.
TEST_F(CameraShake, OffsetsAccumulateAndStopAtTheDuration) {
  struct Case {
    float amplitude, seconds;
  };
  for (const Case c : {Case{0.02f, 3.0f}, Case{0.0012f, 3.0f}, Case{0.002f, 3.5f}}) {
    SCOPED_TRACE(::testing::Message() << c.amplitude << " for " << c.seconds << " s");
    cam_->object()->setPosition(kStart);
    done_ = 0;
    room_script::shakeCamera(*owner_, cam_, c.amplitude, c.seconds, [this] { owner_->end(); }, 12345);
    // The first move is made at once, then one in each frame.
    int moves = 0, lastMove = -1, doneAt = -1;
    float furthest = 0;
    eng::Vec3 before = kStart;
    const int frames = int(std::lround(c.seconds / vtest::kDt)) + 30;
    for (int f = 0; f <= frames; ++f) {
      const eng::Vec3 now = at();
      const eng::Vec3 step = now - before;
      if (glm::length(step) > 0) {
        ++moves;
        lastMove = f;
        for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(step[k]), c.amplitude * 1.0001f) << "frame " << f;
      }
      for (int k = 0; k < 3; ++k) furthest = std::max(furthest, std::abs(now[k] - kStart[k]));
      if (done_ > 0 && doneAt < 0) doneAt = f;
      before = now;
      steps(1);
    }
    const int expected = int(std::ceil(c.seconds / vtest::kDt - 1e-3f));
    EXPECT_GE(moves, expected);
    EXPECT_LE(moves, expected + 1) << "one move a frame for the duration";
    EXPECT_EQ(lastMove, moves - 1) << "no gap, and still after the last";
    EXPECT_GT(furthest, 2 * c.amplitude) << "the offsets add up";
    EXPECT_EQ(doneAt, lastMove + 1) << "the end call follows the last move";
    EXPECT_EQ(done_, 1);
  }
}

// The shake is its owner's: destroyed, the owner takes the shake and its end call with it.
TEST_F(CameraShake, EndsWithItsOwner) {
  room_script::shakeCamera(*owner_, cam_, 0.02f, 3.0f, [this] { ++done_; }, 7);
  steps(10);
  world_->destroy(owner_->object());
  steps(1);
  const eng::Vec3 left = at();
  steps(240);
  EXPECT_EQ(at(), left);
  EXPECT_EQ(done_, 0);
}

}  // namespace
