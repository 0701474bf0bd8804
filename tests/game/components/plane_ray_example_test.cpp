// The pointer-following cube: moved every held frame to where the main camera's ray through
// the pointer meets the plane through the cube facing its forward direction; a plane behind
// the camera is never reached.
#include <gtest/gtest.h>

#include "game/components/plane_ray_example.h"
#include "tests/game/components/slide_rotate_world.h"

namespace {

using slide_rotate_test::SlideRotateWorld;

class PlaneRayExampleTest : public SlideRotateWorld {
 protected:
  // Adds a bare cube at the given depth and a separate object whose component finds it by name.
  // Loading can fail fatally inside, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void loadWithCubeAt(float z) {
    loadInHall("DownItem", nlohmann::json::object(), nlohmann::json::array(), [z](nlohmann::json& doc) {
      doc["objects"].push_back({{"name", "Cube"}, {"transform", {{"position", {0.5, 1.8, z}}}}});
      doc["objects"].push_back(
          {{"name", "Follow"},
           {"components", {{{"type", "PlaneRayExample"}, {"fields", {{"m_Cube", "Cube"}, {"m_DistanceZ", 4}}}}}}});
    });
  }
  eng::SceneObject* cube() const { return find("Cube"); }
  PlaneRayExample* follow() const { return find("Follow")->getComponent<PlaneRayExample>(); }
};

TEST_F(PlaneRayExampleTest, TheCubeFollowsTheHeldPointerOnItsPlane) {
  ASSERT_NO_FATAL_FAILURE(loadWithCubeAt(5));
  eng::Camera* cam = eng::Camera::main(*world_);
  ASSERT_NE(cam, nullptr);
  // With m_DistanceZ 4 the stored point is the camera's position moved 4 along world z.
  EXPECT_NEAR(glm::length(follow()->m_DistanceFromCamera - (cam->object()->position() + eng::Vec3(0, 0, 4))), 0, 1e-4f);
  const eng::Vec3 start = cube()->position();
  steps(5);
  EXPECT_EQ(cube()->position(), start) << "not without the pointer";

  // Two distant screen points show that the cube tracks the pointer rather than landing on one
  // fixed spot.
  for (const eng::Vec2 at : {eng::Vec2(300, 200), eng::Vec2(900, 500)}) {
    SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
    press(at);
    EXPECT_NEAR(cube()->position().z, 5, 1e-4f) << "on its plane";
    // Projecting the cube back to the screen closes the loop: ray out, plane hit, and back to
    // within half a pixel of the press.
    EXPECT_LT(glm::length(screenPointOf(cube()->position()) - at), 0.5f) << "under the pointer";
    release();
  }
  const eng::Vec3 left = cube()->position();
  steps(5);
  EXPECT_EQ(cube()->position(), left) << "it stays where the pointer let go";
}

TEST_F(PlaneRayExampleTest, APlaneBehindTheCameraIsNotReached) {
  // At z = -5 the plane lies behind the camera, so the forward ray has no hit and the cube must
  // keep its exact position.
  ASSERT_NO_FATAL_FAILURE(loadWithCubeAt(-5));
  const eng::Vec3 start = cube()->position();
  press(eng::Vec2(300, 200));
  steps(3);
  release();
  EXPECT_EQ(cube()->position(), start);
}

}  // namespace
