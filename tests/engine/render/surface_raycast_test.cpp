// Ray casts against what the camera draws: the shapes themselves (a ring's hole is seen
// through), the nearest surface first, and only what would be drawn.
#include "engine/render/surface_raycast.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/platform/headless/headless_platform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"

namespace eng {
namespace {

class SurfaceRaycastTest : public ::testing::Test {
 public:
  void SetUp() override {
    SceneObject* c = world.createObject("Camera");
    camera = c->addComponent<Camera>();
  }
  // A shape of `size` at `position`, facing the camera (which looks along +Z from the origin).
  MeshRenderer* shape(const std::string& name, const char* kind, Vec3 position, Vec3 size = Vec3(1.0f)) {
    SceneObject* o = world.createObject(name);
    o->setPosition(position);
    MeshRenderer* r = o->addComponent<MeshRenderer>();
    r->shape = kind;
    r->size = size;
    return r;
  }
  std::string hitAt(Vec3 direction) {
    const auto hit = raycastSurfaces(world, *camera, Ray{Vec3(0.0f), glm::normalize(direction)});
    return hit ? hit->object->name() : std::string("nothing");
  }

  HeadlessPlatform platform;
  World world{platform};
  Camera* camera = nullptr;
};

struct SurfaceCase {
  const char* what;
  std::function<void(SurfaceRaycastTest&)> build;
  Vec3 direction;
  const char* hits;
};

TEST_F(SurfaceRaycastTest, TheNearestDrawnSurfaceIsHit) {
  const SurfaceCase cases[] = {
      {"a box straight ahead", [](SurfaceRaycastTest& t) { t.shape("Box", "box", Vec3(0, 0, 5)); }, Vec3(0, 0, 1),
       "Box"},
      {"the nearer of two", [](SurfaceRaycastTest& t) {
         t.shape("Far", "box", Vec3(0, 0, 8));
         t.shape("Near", "sphere", Vec3(0, 0, 4));
       }, Vec3(0, 0, 1), "Near"},
      {"beside a sphere, inside its box: missed", [](SurfaceRaycastTest& t) { t.shape("Ball", "sphere", Vec3(0, 0, 5)); },
       Vec3(0.45f, 0.45f, 5), "nothing"},
      {"through the hole of a frame", [](SurfaceRaycastTest& t) {
         t.shape("Frame", "frame", Vec3(0, 0, 3));
         t.shape("Back", "box", Vec3(0, 0, 6));
       }, Vec3(0, 0, 1), "Back"},
      {"on the frame's edge", [](SurfaceRaycastTest& t) { t.shape("Frame", "frame", Vec3(0, 0, 3)); },
       Vec3(0.45f, 0, 3), "Frame"},
      {"glass is seen through", [](SurfaceRaycastTest& t) {
         t.shape("Glass", "box", Vec3(0, 0, 3))->opacity = 0.2f;
         t.shape("Back", "box", Vec3(0, 0, 6));
       }, Vec3(0, 0, 1), "Back"},
      {"a hidden renderer is not drawn", [](SurfaceRaycastTest& t) { t.shape("Off", "box", Vec3(0, 0, 3))->visible = false; },
       Vec3(0, 0, 1), "nothing"},
      {"a layer the camera does not draw", [](SurfaceRaycastTest& t) {
         t.shape("Other", "box", Vec3(0, 0, 3))->object()->setLayer(3);
         t.camera->cullingMask = 1;
       }, Vec3(0, 0, 1), "nothing"},
      {"behind the camera", [](SurfaceRaycastTest& t) { t.shape("Behind", "box", Vec3(0, 0, -3)); }, Vec3(0, 0, 1),
       "nothing"},
  };
  for (const SurfaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& root : std::vector(world.roots()))
      if (root->name() != "Camera") world.destroy(root.get());
    camera->cullingMask = -1;
    c.build(*this);
    world.step(1.0f / 60);
    EXPECT_EQ(hitAt(c.direction), c.hits);
  }
}

}  // namespace
}  // namespace eng
