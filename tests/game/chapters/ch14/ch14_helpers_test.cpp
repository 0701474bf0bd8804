// The chapter's camera-path helpers: a missing path is logged and its end follows at once, and
// a part's member runs at a path's end only while the part lives.
#include "game/chapters/ch14/ch14_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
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

class Ch14PathHelpers : public workshop::WorkshopTest {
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

TEST_F(Ch14PathHelpers, AMissingPathIsLoggedAndItsEndRunsAtOnce) {
  int ends = 0;
  EXPECT_FALSE(ch14::playPath(nullptr, 1, "Room9 flight", [&] { ++ends; }));
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(ch14::playPath(nullptr, 1, "Room9 other"));
  EXPECT_EQ(errors(), (std::vector<std::string>{"Room9 flight: no camera path; its end follows at once",
                                                "Room9 other: no camera path"}));

  Tesh_CameraPath* path = makePath();
  EXPECT_TRUE(ch14::playPath(path, 1, "Room9 flight", [&] { ++ends; }));
  EXPECT_TRUE(path->IsPlaying());
  EXPECT_EQ(ends, 1) << "a path that plays keeps its end for the flight's end";
}

TEST_F(Ch14PathHelpers, APartsMemberEndsThePathOnlyWhileThePartLives) {
  for (const bool removed : {false, true}) {
    SCOPED_TRACE(removed ? "the part removed during the flight" : "the part kept");
    Tesh_CameraPath* path = makePath();
    eng::SceneObject* holder = world_->createObject("Holder");
    PathEndCounter* counter = holder->addComponent<PathEndCounter>();
    int ends = 0;
    counter->ends = &ends;
    ch14::endsWith(path, counter, &PathEndCounter::end);
    ASSERT_TRUE(ch14::playPath(path, 1, "flight"));
    if (removed) world_->destroy(holder);
    ASSERT_NO_FATAL_FAILURE(flyOut(path));
    EXPECT_EQ(ends, removed ? 0 : 1);
  }
  ch14::endsWith(nullptr, static_cast<PathEndCounter*>(nullptr), &PathEndCounter::end);  // no path: nothing
}

}  // namespace
