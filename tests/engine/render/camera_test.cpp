/*
 * Checks the camera's conversions between screen pixels, rays and world points, its view and
 * projection matrices, its layer mask, the repair of bad loaded values and the choice of the main
 * camera. The tests place cameras in a World on a headless platform, and several geometric ones
 * run over a shared table of poses. Expected values come from the object's own axes, from
 * trigonometry or from converting there and back. Tests that expect a warning capture the log, and
 * those on loaded data set the bad values between beginLoad() and endLoad().
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "tests/support/log_capture.h"

namespace eng {
namespace {

// The centre is pixel (612, 342) and the aspect about 1.79; the literal pixel numbers in the tests
// rely on this size.
const Vec2 kScreen(1224, 684);

// The tolerance is absolute and applies to each axis on its own.
void expectNear(const Vec3& a, const Vec3& b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN, hence
// the clamp. Neither vector may have zero length.
float angleDeg(const Vec3& a, const Vec3& b) {
  return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)) * kRad2Deg;
}

struct Pose {
  Vec3 position;
  Vec3 euler;
};

// Goes from no rotation through single axes to all three at once; the last pose is pitched 89
// degrees, just short of vertical.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}},     {{1, 2, -3}, {0, 90, 0}},  {{0, 1.6f, 0}, {30, 0, 0}},
    {{-4, 0, 7}, {-45, 200, 0}}, {{2, 2, 2}, {10, 33, 25}}, {{0, 0, 0}, {89, 0, 0}},
};

class CameraTest : public ::testing::Test {
 protected:
  // The object stays in the world until a test destroys it, so cameras made in a loop add up
  // unless the loop removes them.
  Camera* camera(const Pose& p, SceneObject* parent = nullptr) {
    SceneObject* o = world.createObject("Camera", parent);
    o->setPosition(p.position);
    o->setEulerAngles(p.euler);
    return o->addComponent<Camera>();
  }

  // Must be declared before world: members are constructed in this order and destroyed in reverse,
  // so the platform exists for as long as the world that was given it.
  HeadlessPlatform platform;
  World world{platform};
};

TEST_F(CameraTest, ScreenCentreRayRunsAlongForwardFromTheNearPlane) {
  for (const Pose& p : kPoses) {
    SCOPED_TRACE(testing::Message() << "euler " << p.euler.x << "," << p.euler.y << "," << p.euler.z);
    Camera* cam = camera(p);
    const Vec3 fwd = cam->object()->forward();
    const Ray r = cam->screenPointToRay(kScreen * 0.5f, kScreen);
    expectNear(r.direction, fwd, 1e-5f);
    // The ray starts nearClip ahead of the camera, not at the camera's own position.
    expectNear(r.origin, p.position + fwd * cam->nearClip, 1e-5f);
    EXPECT_NEAR(glm::length(r.direction), 1.0f, 1e-6f);
  }
}

TEST_F(CameraTest, FieldOfViewIsVertical) {
  Camera* cam = camera({{0, 0, 0}, {0, 0, 0}});
  // Pixel y grows upwards, so y = 684 is the top edge. The ray there is 30 degrees off the axis,
  // half of the default field of view of 60.
  const Ray top = cam->screenPointToRay({612, 684}, kScreen);
  const Ray bottom = cam->screenPointToRay({612, 0}, kScreen);
  const Ray right = cam->screenPointToRay({1224, 342}, kScreen);
  EXPECT_NEAR(angleDeg(top.direction, Vec3(0, 0, 1)), 30.0f, 1e-3f);
  EXPECT_GT(top.direction.y, 0.0f);
  EXPECT_LT(bottom.direction.y, 0.0f);
  // The horizontal half angle follows from the aspect: tan 30 times 1224 / 684 is about 1.033,
  // which gives roughly 45.9 degrees.
  const float halfH = std::atan(std::tan(30.0f * kDeg2Rad) * 1224.0f / 684.0f) * kRad2Deg;
  EXPECT_NEAR(angleDeg(right.direction, Vec3(0, 0, 1)), halfH, 1e-3f);
  EXPECT_GT(right.direction.x, 0.0f);

  cam->fieldOfView = 90;
  EXPECT_NEAR(angleDeg(cam->screenPointToRay({612, 684}, kScreen).direction, Vec3(0, 0, 1)), 45.0f, 1e-3f);
  // Every ray starts on the near plane.
  cam->nearClip = 2;
  const Ray corner = cam->screenPointToRay({0, 0}, kScreen);
  // This camera looks along +z from the origin, so the near plane is z = 2 even at a corner, where
  // the start lies further than 2 from the camera.
  EXPECT_NEAR(corner.origin.z, 2.0f, 1e-5f);
  // With the camera at the origin this shows that the ray, extended backwards, passes through the
  // camera position.
  expectNear(glm::normalize(corner.origin), corner.direction, 1e-5f);
}

TEST_F(CameraTest, WorldToScreenPointUndoesScreenPointToRay) {
  const Vec2 pixels[] = {{612, 342}, {0, 0}, {1224, 684}, {0, 684}, {100, 600}, {1000, 50}, {611.5f, 1}};
  const Vec2 screens[] = {kScreen, {800, 600}, {480, 960}};
  for (const Vec2& screen : screens) {
    for (const Pose& p : kPoses) {
      Camera* cam = camera(p);
      for (Vec2 px : pixels) {
        // The pixels are written for kScreen and rescaled per axis: (612, 342) becomes (400, 300)
        // on an 800 x 600 screen.
        px = px / kScreen * screen;
        SCOPED_TRACE(testing::Message() << "screen " << screen.x << "x" << screen.y << " pixel " << px.x << ","
                                        << px.y << " euler " << p.euler.x << "," << p.euler.y << "," << p.euler.z);
        const Ray r = cam->screenPointToRay(px, screen);
        const Vec3 world = r.origin + r.direction * 5.0f;
        const Vec3 s = cam->worldToScreenPoint(world, screen);
        EXPECT_NEAR(s.x, px.x, 1e-2f);
        EXPECT_NEAR(s.y, px.y, 1e-2f);
        // The z result is the depth along forward, measured from the camera position. It is not
        // the 5 units travelled along the ray, which begin at the near plane and may run at a
        // slant.
        EXPECT_NEAR(s.z, glm::dot(world - p.position, cam->object()->forward()), 1e-4f);
        // And back from the screen to the same world point.
        expectNear(cam->screenToWorldPoint(s, screen), world, 1e-3f);
        // screenToWorldPoint at a depth lies on the ray.
        const Vec3 q = cam->screenToWorldPoint(Vec3(px, 12.0f), screen);
        // Depth 12 is beyond the near plane, so q - r.origin points along the ray and not back
        // against it.
        expectNear(glm::normalize(q - r.origin), r.direction, 1e-4f);
      }
      world.destroy(cam->object());
    }
  }
}

TEST_F(CameraTest, ScreenOriginIsBottomLeft) {
  for (const Pose& p : kPoses) {
    SCOPED_TRACE(testing::Message() << "euler " << p.euler.x << "," << p.euler.y << "," << p.euler.z);
    Camera* cam = camera(p);
    const SceneObject* o = cam->object();
    const Vec3 ahead = p.position + o->forward() * 10.0f;
    const Vec3 centre = cam->worldToScreenPoint(ahead, kScreen);
    EXPECT_NEAR(centre.x, 612.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 342.0f, 1e-2f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);

    // At depth 10 one unit covers about 59 pixels, so the margin of 1 pixel checks the direction
    // and not the amount.
    const Vec3 right = cam->worldToScreenPoint(ahead + o->right(), kScreen);
    EXPECT_GT(right.x, 612.0f + 1);
    EXPECT_NEAR(right.y, 342.0f, 1e-2f);
    const Vec3 left = cam->worldToScreenPoint(ahead - o->right(), kScreen);
    EXPECT_LT(left.x, 612.0f - 1);
    const Vec3 up = cam->worldToScreenPoint(ahead + o->up(), kScreen);
    EXPECT_GT(up.y, 342.0f + 1);
    EXPECT_NEAR(up.x, 612.0f, 1e-2f);
    const Vec3 down = cam->worldToScreenPoint(ahead - o->up(), kScreen);
    EXPECT_LT(down.y, 342.0f - 1);

    EXPECT_LT(cam->worldToScreenPoint(p.position - o->forward() * 3.0f, kScreen).z, 0.0f);  // behind
  }
}

TEST_F(CameraTest, ScaleOfTheCameraObjectIsIgnored) {
  SceneObject* rig = world.createObject("Rig");
  // The uneven scale on the parent would distort depth and height if it reached the view matrix.
  rig->setLocalScale(Vec3(2, 3, 0.5f));
  Camera* cam = camera({{1, 1, 1}, {0, 30, 0}}, rig);
  const Vec3 world = cam->object()->position() + cam->object()->forward() * 4.0f + cam->object()->up();
  const Vec3 s = cam->worldToScreenPoint(world, kScreen);
  EXPECT_NEAR(s.z, 4.0f, 1e-4f);
  // At depth 4 half the view height is 4 * tan 30, about 2.31 units, and covers 342 pixels. One
  // unit up is therefore about 148 pixels, giving y near 490.
  const float expectedY = 342.0f + 342.0f * (1.0f / 4.0f) / std::tan(30.0f * kDeg2Rad);
  EXPECT_NEAR(s.y, expectedY, 1e-2f);
  expectNear(Vec3(cam->viewMatrix() * Vec4(world, 1.0f)), Vec3(0, 1, 4), 1e-4f);
}

TEST_F(CameraTest, MatricesAreLeftHandedViewAndOpenGlClipSpace) {
  Camera* cam = camera({{3, -1, 2}, {20, 70, 0}});
  cam->nearClip = 0.5f;
  cam->farClip = 50;
  const SceneObject* o = cam->object();
  const Mat4 view = cam->viewMatrix();
  // The camera position maps to the origin, and forward, right and up map to +z, +x and +y, which
  // makes view space left-handed.
  expectNear(Vec3(view * Vec4(o->position(), 1.0f)), Vec3(0.0f), 1e-5f);
  expectNear(Vec3(view * Vec4(o->position() + o->forward(), 1.0f)), Vec3(0, 0, 1), 1e-5f);
  expectNear(Vec3(view * Vec4(o->position() + o->right(), 1.0f)), Vec3(1, 0, 0), 1e-5f);
  expectNear(Vec3(view * Vec4(o->position() + o->up(), 1.0f)), Vec3(0, 1, 0), 1e-5f);

  const float aspect = 1224.0f / 684.0f;
  const Mat4 proj = cam->projectionMatrix(aspect);
  struct Case {
    Vec3 view;
    Vec3 ndc;
  } cases[] = {
      {{0, 0, 0.5f}, {0, 0, -1}},
      {{0, 0, 50}, {0, 0, 1}},
      {{0, std::tan(30 * kDeg2Rad) * 10, 10}, {0, 1, 0}},  // top edge of the view
      {{std::tan(30 * kDeg2Rad) * aspect * 10, 0, 10}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    const Vec4 clip = proj * Vec4(c.view, 1.0f);
    // Clip w is the positive view depth, so dividing by it gives the perspective; depth then runs
    // from -1 at the near plane to 1 at the far plane.
    EXPECT_NEAR(clip.w, c.view.z, 1e-5f);
    const Vec3 ndc = Vec3(clip) / clip.w;
    EXPECT_NEAR(ndc.x, c.ndc.x, 1e-4f);
    EXPECT_NEAR(ndc.y, c.ndc.y, 1e-4f);
    // A zero in the table means the depth is not checked: the two edge points at depth 10 really
    // have an ndc.z of about 0.92.
    if (c.ndc.z != 0) {
      EXPECT_NEAR(ndc.z, c.ndc.z, 1e-4f);
    }
  }
}

TEST_F(CameraTest, CullingMask) {
  Camera* cam = camera({{0, 0, 0}, {0, 0, 0}});
  EXPECT_TRUE(cam->seesLayer(0));
  EXPECT_TRUE(cam->seesLayer(31));
  // Layer n is seen when bit n is set, so this mask leaves layer 5 alone.
  cam->cullingMask = 1 << 5;
  EXPECT_TRUE(cam->seesLayer(5));
  EXPECT_FALSE(cam->seesLayer(0));
  // Beyond bits 0 to 31 there is no layer to see.
  EXPECT_FALSE(cam->seesLayer(40));
}

TEST_F(CameraTest, BadLensFromASceneIsLoggedAndReplaced) {
  struct Case {
    const char* name;
    float fov, nearClip, farClip;
    // Only the bad value is replaced. In the last case near 5 is valid and stays, while far 2 lies
    // before it and becomes 1000.
    float wantFov, wantNear, wantFar;
    const char* mentions;
  } cases[] = {
      {"zero field of view", 0, 0.3f, 1000, 60, 0.3f, 1000, "fieldOfView"},
      {"field of view 180", 180, 0.3f, 1000, 60, 0.3f, 1000, "fieldOfView"},
      {"negative near", 60, -1, 1000, 60, 0.3f, 1000, "nearClip"},
      {"far before near", 60, 5, 2, 60, 5, 1000, "farClip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so the count of one warning below belongs to this case alone.
    vtest::LogCapture logs;
    world.beginLoad();
    SceneObject* o = world.createObject("View", world.createObject("Room"));
    auto* cam = o->addComponent<Camera>();
    cam->fieldOfView = c.fov;
    cam->nearClip = c.nearClip;
    cam->farClip = c.farClip;
    // The values are checked after the load has ended, when all three lens fields have been set.
    world.endLoad();
    EXPECT_EQ(cam->fieldOfView, c.wantFov);
    EXPECT_EQ(cam->nearClip, c.wantNear);
    EXPECT_EQ(cam->farClip, c.wantFar);
    const std::vector<std::string> warnings = logs.warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Room/View"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(c.mentions), std::string::npos) << warnings[0];
    world.destroy(o->parent());
  }
}

TEST_F(CameraTest, ABackdropOutsideZeroToOneIsLoggedAndClamped) {
  vtest::LogCapture logs;
  world.beginLoad();
  SceneObject* o = world.createObject("View", world.createObject("Room"));
  auto* cam = o->addComponent<Camera>();
  // One component is below 0 and one above 1. Each goes to its nearer limit, the others stay, and
  // both together give a single warning.
  cam->backdrop = Vec4(0.1f, -1, 0.2f, 3);
  world.endLoad();
  EXPECT_EQ(cam->backdrop, Vec4(0.1f, 0, 0.2f, 1));
  const std::vector<std::string> warnings = logs.warnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Room/View: backdrop"), std::string::npos) << warnings[0];
}

TEST_F(CameraTest, UnusableScreenSizeFallsBackToTheDefaultScreen) {
  vtest::LogCapture logs;
  Camera* cam = camera({{0, 0, 0}, {0, 40, 0}});
  const Ray want = cam->screenPointToRay({100, 200}, kScreen);
  // A size of zero cannot be divided by, so the pixel is read as if on 1224 x 684. The earlier
  // call with kScreen logs nothing, which leaves exactly one warning.
  const Ray got = cam->screenPointToRay({100, 200}, Vec2(0, 0));
  expectNear(got.direction, want.direction, 1e-6f);
  const std::vector<std::string> warnings = logs.warnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("screen size"), std::string::npos) << warnings[0];
}

TEST_F(CameraTest, MainCamera) {
  // The cases fill this by position: {"B", true, true, true} is marked main, enabled and hidden.
  struct Cam {
    const char* name;
    bool isMain = false;
    bool enabled = true;
    bool hidden = false;
    bool underHiddenParent = false;
  };
  // The rule behind the cases: the first usable camera marked main wins, otherwise the first
  // usable one, otherwise null. A camera is unusable when it is disabled or when its object or a
  // parent is inactive.
  struct Case {
    const char* name;
    std::vector<Cam> cams;
    const char* want;  // null: none
  } cases[] = {
      {"no camera", {}, nullptr},
      {"one plain camera", {{"A"}}, "A"},
      {"the one marked main", {{"A"}, {"B", true}}, "B"},
      {"first of two marked main", {{"A", true}, {"B", true}}, "A"},
      {"main but disabled", {{"A"}, {"B", true, false}}, "A"},
      {"main but hidden", {{"A"}, {"B", true, true, true}}, "A"},
      {"main under a hidden parent", {{"A"}, {"B", true, true, false, true}}, "A"},
      {"first plain one disabled", {{"A", false, false}, {"B"}}, "B"},
      {"all disabled", {{"A", false, false}, {"B", true, false}}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<SceneObject*> made;
    for (const Cam& k : c.cams) {
      SceneObject* parent = nullptr;
      if (k.underHiddenParent) {
        parent = world.createObject("Hidden");
        made.push_back(parent);
      }
      SceneObject* o = world.createObject(k.name, parent);
      // With a hidden parent only the parent is listed, so what was made is destroyed from its
      // root.
      if (!parent) made.push_back(o);
      auto* cam = o->addComponent<Camera>();
      cam->isMain = k.isMain;
      cam->setEnabled(k.enabled);
      if (k.hidden) o->setActive(false);
      // The camera's own object stays active here, so the case passes only if the parent's state
      // counts too.
      if (parent) parent->setActive(false);
    }
    Camera* m = Camera::main(world);
    if (!c.want) {
      EXPECT_EQ(m, nullptr);
    } else {
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->object()->name(), c.want);
    }
    // Leftover cameras would compete in the next case, where the first one found matters.
    for (SceneObject* o : made) world.destroy(o);
  }
}

}  // namespace
}  // namespace eng
