/*
 * Checks which world-space boxes a camera's frustum lets through, and that a box carried by a
 * matrix still encloses its contents. The frustum is built from a real camera's matrices, so
 * position, turn and clip distances are tested along with the plane checks.
 */
#include "engine/render/view_frustum.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/platform/headless/headless_platform.h"

namespace eng {
namespace {

TEST(ViewFrustum, KeepsWhatTheCameraSeesAndDropsTheRest) {
  HeadlessPlatform platform;
  World world(platform);
  SceneObject* o = world.createObject("Camera");
  Camera* cam = o->addComponent<Camera>();
  // Seen from x = 1, the box at x = 60 is 59 away and falls beyond this.
  cam->farClip = 50;
  o->setPosition({1, 2, 3});
  o->setEulerAngles({0, 90, 0});  // looking along +X
  const ViewFrustum f(cam->projectionMatrix(16.0f / 9) * cam->viewMatrix());
  const auto box = [](Vec3 c, float half) { return Bounds{c - Vec3(half), c + Vec3(half)}; };
  struct Case {
    const char* what;
    Bounds b;
    bool shown;
  };
  // The two boxes at the view's side differ only in offset: their inner faces are 3.9 and 4.8 from
  // the axis, and the edge of the view passes between them.
  const Case cases[] = {
      {"ahead", box({11, 2, 3}, 0.5f), true},
      {"behind", box({-9, 2, 3}, 0.5f), false},
      {"nearer than the near plane", box({1.1f, 2, 3}, 0.05f), false},
      {"beyond the far plane", box({60, 2, 3}, 0.5f), false},
      {"far off to the side", box({5, 2, 40}, 0.5f), false},
      {"high above", box({5, 30, 3}, 0.5f), false},
      {"only its edge in view", box({5, 2, 3 + 4.4f}, 0.5f), true},
      {"just beside the view", box({5, 2, 3 + 5.3f}, 0.5f), false},
      {"around the camera", box({1, 2, 3}, 3), true},
  };
  for (const Case& c : cases) EXPECT_EQ(f.mayShow(c.b), c.shown) << c.what;
}

TEST(ViewFrustum, BoundsCarriedByAMatrixHoldTheTransformedCorners) {
  // A default Bounds is the cube from -0.5 to 0.5, whose corners are walked below.
  const Bounds unit;
  // Applied right to left: scale, turn, then move, so the centre ends at x = 10.
  const Mat4 m = glm::translate(Mat4(1.0f), Vec3(10, 0, 0)) * glm::mat4_cast(eulerToQuat({0, 45, 0})) *
                 glm::scale(Mat4(1.0f), Vec3(2, 1, 4));
  const Bounds b = unit.transformed(m);
  for (float x : {-0.5f, 0.5f})
    for (float y : {-0.5f, 0.5f})
      for (float z : {-0.5f, 0.5f}) {
        const Vec3 p = Vec3(m * Vec4(x, y, z, 1));
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, b.min - 1e-4f)) && glm::all(glm::lessThanEqual(p, b.max + 1e-4f)));
      }
  EXPECT_NEAR(b.center().x, 10, 1e-4f);
  EXPECT_NEAR(b.max.y - b.min.y, 1, 1e-4f);
  EXPECT_NEAR(b.max.x - b.min.x, (2 + 4) * 0.70710678f, 1e-3f);  // tight: no larger than the corners need
  // Measured from the centre, so a height of 1 gives 0.5.
  EXPECT_NEAR(b.extentAlong({0, 1, 0}), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace eng
