#include "engine/input/finger_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/log_capture.h"

namespace eng {
namespace {

// An L: right along x, then up along y.
const std::vector<Vec3> kL = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
// A U open to the left: along the bottom, up the right side, back along the top.
const std::vector<Vec3> kU = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

// A ray along +z through (x, y) in the plane z = 0, starting behind it.
Ray intoScreen(float x, float y) { return Ray{Vec3(x, y, -5), Vec3(0, 0, 1)}; }

struct QueryCase {
  const char* what;
  std::vector<Vec3> track;
  Ray ray;
  Vec3 from;
  float maxDelta;
  Vec3 want;
  bool exact;  // the very point of the track (an end or a corner)
};

TEST(FingerPath, ClosestPointToARayReachedAlongTheTrackWithinItsStep) {
  const QueryCase cases[] = {
      {"over the first leg", kL, intoScreen(0.5f, 0.3f), {0, 0, 0}, -1, {0.5f, 0, 0}, false},
      {"at most maxDelta along the track", kL, intoScreen(0.5f, 0.3f), {0, 0, 0}, 0.25f, {0.25f, 0, 0}, false},
      {"round the corner, the step measured along the track", kL, intoScreen(1.5f, 0.6f), {0.8f, 0, 0}, 0.5f,
       {1, 0.3f, 0}, false},
      {"back along the track", kL, intoScreen(0.1f, -0.2f), {1, 0.5f, 0}, 1, {0.5f, 0, 0}, false},
      {"beyond the end: the end itself", kL, intoScreen(3, 5), {1, 0.5f, 0}, -1, {1, 1, 0}, true},
      {"beyond the end within one step: the end itself", kL, intoScreen(3, 5), {1, 0.2f, 0}, 1, {1, 1, 0}, true},
      {"before the start: the start itself", kL, intoScreen(-2, -1), {0.5f, 0, 0}, 1, {0, 0, 0}, true},
      {"onto the corner from the first leg", kL, intoScreen(1.7f, -0.4f), {0.3f, 0, 0}, 1, {1, 0, 0}, true},
      {"from off the track: put on it first (no step)", kL, intoScreen(0, 1), {0.5f, 0.2f, 0}, 0, {0.5f, 0, 0},
       false},
      {"a ray pointing away: its start counts", kL, Ray{Vec3(0.5f, 0.4f, -5), Vec3(0, 0, -1)}, {0, 0, 0}, -1,
       {0.5f, 0, 0}, false},
      {"a ray crossing two legs: the one nearer along the track (bottom)", kU,
       Ray{Vec3(0.5f, -5, 0), Vec3(0, 1, 0)}, {0.4f, 0, 0}, -1, {0.5f, 0, 0}, false},
      {"a ray crossing two legs: the one nearer along the track (top)", kU, Ray{Vec3(0.5f, -5, 0), Vec3(0, 1, 0)},
       {0.4f, 1, 0}, -1, {0.5f, 1, 0}, false},
      {"one point: always that point", {{2, 3, 4}}, intoScreen(9, 9), {0, 0, 0}, 1, {2, 3, 4}, true},
  };
  for (const QueryCase& c : cases) {
    SCOPED_TRACE(c.what);
    FingerPath path{c.track};
    const std::optional<Vec3> got = path.closestToRay(c.ray, c.from, c.maxDelta);
    ASSERT_TRUE(got.has_value());
    if (c.exact) {
      EXPECT_EQ(*got, c.want);
    } else {
      EXPECT_NEAR(glm::length(*got - c.want), 0, 1e-5f) << got->x << ", " << got->y << ", " << got->z;
    }
  }
}

TEST(FingerPath, PointsAreInTheirOwnSpaceAndTheStepIsInTheWorld) {
  // The track's space scaled by 2 and moved: a step of 0.5 world units is 0.25 of its own.
  const Mat4 toWorld = glm::scale(glm::translate(Mat4(1.0f), Vec3(10, 0, 0)), Vec3(2.0f));
  FingerPath path{kL};
  EXPECT_FLOAT_EQ(path.length(toWorld), 4);
  const std::optional<Vec3> got = path.closestToRay(intoScreen(11.6f, 0.2f), Vec3(0, 0, 0), 0.5f, toWorld);
  ASSERT_TRUE(got.has_value());
  EXPECT_NEAR(glm::length(*got - Vec3(0.25f, 0, 0)), 0, 1e-5f);
  const std::optional<Vec3> far = path.closestToRay(intoScreen(11.6f, 0.2f), Vec3(0, 0, 0), -1, toWorld);
  EXPECT_NEAR(glm::length(*far - Vec3(0.8f, 0, 0)), 0, 1e-5f);
  EXPECT_FLOAT_EQ(path.distanceAlong(Vec3(1, 0.5f, 0), toWorld), 3);
  EXPECT_EQ(path.pointAt(2, toWorld), Vec3(1, 0, 0));
  EXPECT_EQ(path.pointAt(-1, toWorld), Vec3(0, 0, 0));
  EXPECT_EQ(path.pointAt(99, toWorld), Vec3(1, 1, 0));
}

TEST(FingerPath, AnEmptyTrackFindsNothingAndABadPointIndexIsLogged) {
  FingerPath empty;
  EXPECT_FALSE(empty.closestToRay(intoScreen(0, 0), Vec3(0.0f), 1).has_value());

  vtest::LogCapture log;
  FingerPath path{kL};
  EXPECT_TRUE(path.setPoint(1, Vec3(0, 0, -0.38f)));
  EXPECT_EQ(path.points[1], Vec3(0, 0, -0.38f));
  EXPECT_FALSE(path.setPoint(3, Vec3(1.0f), "Room/Drawer"));
  EXPECT_EQ(path.count(), 3u);
  EXPECT_TRUE(log.hasAt(log::Level::Error, "Room/Drawer: FingerPath::setPoint: the path has 3 points, no point 3"));
}

}  // namespace
}  // namespace eng
