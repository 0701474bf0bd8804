#include "engine/input/screen_depth.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"

namespace eng {
namespace {

const Vec2 kScreen(1224, 684);
const Vec2 kCentre = kScreen * 0.5f;

class ScreenDepthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject* o = world.createObject("Camera");
    o->setPosition(Vec3(0, 1, -10));
    cam = o->addComponent<Camera>();
  }
  HeadlessPlatform platform;
  World world{platform};
  Camera* cam = nullptr;
};

struct ConvertCase {
  const char* what;
  ScreenDepth::Conversion conversion;
  float distance;
  Vec2 screen;
  bool ok;
  Vec3 want;
};

TEST_F(ScreenDepthTest, EachConversionGivesItsWorldPointOrFails) {
  // A wall facing the camera, its front face at z = 4, small enough to be missed from the
  // screen's corner; and a pixel right of the centre.
  SceneObject* wall = world.createObject("Wall");
  wall->setPosition(Vec3(0, 1, 5));
  wall->setLocalScale(Vec3(4, 4, 2));
  wall->addComponent<BoxCollider>();
  const Vec2 right = kCentre + Vec2(100, 0);
  const Vec3 onRight = cam->screenToWorldPoint(Vec3(right, 1), kScreen) - Vec3(0, 1, -10);  // at depth 1
  const ConvertCase cases[] = {
      {"depth intercept: the plane z = 0", ScreenDepth::Conversion::DepthIntercept, 0, kCentre, true, {0, 1, 0}},
      {"depth intercept off centre: along the ray", ScreenDepth::Conversion::DepthIntercept, 2, right, true,
       Vec3(0, 1, -10) + onRight * 12.0f},
      {"depth intercept behind the camera: fails", ScreenDepth::Conversion::DepthIntercept, -20, kCentre, false, {}},
      {"fixed distance in front of the camera", ScreenDepth::Conversion::FixedDistance, 3, kCentre, true, {0, 1, -7}},
      {"ray cast: on the wall's face, lifted along its normal", ScreenDepth::Conversion::PhysicsRaycast, 0.5f, kCentre,
       true, {0, 1, 3.5f}},
      {"ray cast past the wall: fails", ScreenDepth::Conversion::PhysicsRaycast, 0, Vec2(1, 1), false, {}},
  };
  for (const ConvertCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenDepth sd;
    sd.conversion = c.conversion;
    sd.distance = c.distance;
    Vec3 p(7, 7, 7);
    EXPECT_EQ(sd.tryConvert(p, *cam, c.screen, kScreen, &world.physics()), c.ok);
    if (c.ok)
      EXPECT_NEAR(glm::length(p - c.want), 0, 1e-3f) << p.x << ", " << p.y << ", " << p.z;
    else
      EXPECT_EQ(p, Vec3(7, 7, 7)) << "unchanged";
  }
}

TEST_F(ScreenDepthTest, TheRayCastSeesOnlyItsLayersAndItsOwnCameraWinsOverTheFallback) {
  SceneObject* wall = world.createObject("Wall");
  wall->setPosition(Vec3(0, 1, 5));
  wall->setLayer(8);
  wall->addComponent<BoxCollider>();
  ScreenDepth sd;
  sd.conversion = ScreenDepth::Conversion::PhysicsRaycast;
  Vec3 p(0.0f);
  EXPECT_TRUE(sd.tryConvert(p, *cam, kCentre, kScreen, &world.physics()));
  sd.layers = 1u << 9;
  EXPECT_FALSE(sd.tryConvert(p, *cam, kCentre, kScreen, &world.physics()));
  EXPECT_FALSE(sd.tryConvert(p, *cam, kCentre, kScreen, nullptr)) << "no physics: no ray cast";

  EXPECT_EQ(sd.cameraOr(cam), cam);
  SceneObject* other = world.createObject("Other");
  sd.camera = other->addComponent<Camera>();
  EXPECT_EQ(sd.cameraOr(cam), sd.camera.get());
  ScreenDepth none;
  EXPECT_EQ(none.cameraOr(nullptr), nullptr);
  EXPECT_EQ(none.conversion, ScreenDepth::Conversion::DepthIntercept);
  EXPECT_EQ(none.distance, 0);
}

}  // namespace
}  // namespace eng
