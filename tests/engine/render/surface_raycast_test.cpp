// Ray casts against what the camera draws: the shapes themselves (a ring's hole is seen
// through), the nearest surface first, and only what would be drawn.
#include "engine/render/surface_raycast.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/headless/headless_platform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/scene/world.h"

namespace eng {
namespace {

// A model of one node holding a square frame 1 x 1 in the XY plane with an opening of
// 0.6 x 0.6, `offset` from the object, its material `alpha` opaque.
std::shared_ptr<Model> frameModel(float alpha = 1, Vec3 offset = Vec3(0.0f)) {
  auto m = std::make_shared<Model>();
  ModelMesh mesh;
  auto quad = [&mesh](Vec2 lo, Vec2 hi) {
    // Taken before the corners are added, so the indices below refer to this quad's own four
    // vertices.
    const auto first = std::uint32_t(mesh.vertices.size());
    for (Vec2 p : {lo, Vec2(hi.x, lo.y), hi, Vec2(lo.x, hi.y)}) mesh.vertices.push_back({.position = Vec3(p, 0.0f)});
    // The corners run anticlockwise seen from +Z and the triangles take them in reverse, so the
    // faces point to -Z, towards a camera at the origin looking along +Z.
    mesh.indices.insert(mesh.indices.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
  };
  // Two full-width bars below and above, then two side bars filling only the height between them,
  // so nothing overlaps and the middle 0.6 x 0.6 stays open.
  quad({-0.5f, -0.5f}, {0.5f, -0.3f});
  quad({-0.5f, 0.3f}, {0.5f, 0.5f});
  quad({-0.5f, -0.3f}, {-0.3f, 0.3f});
  quad({0.3f, -0.3f}, {0.5f, 0.3f});
  // Normals and bounds are derived from the geometry, so the quads must all be in by now.
  mesh.computeNormals();
  mesh.computeBounds();
  // An index into the model's materials; the one added below is the first.
  mesh.material = 0;
  m->meshes.push_back(std::move(mesh));
  ModelMaterial glass;
  glass.baseColorFactor.a = alpha;
  m->materials.push_back(glass);
  m->nodes.push_back({.name = "Frame", .local = glm::translate(Mat4(1.0f), offset), .meshes = {0}});
  m->roots = {0};
  return m;
}

// The members are public because the cases' lambdas reach them through a SurfaceRaycastTest&,
// which protected access would refuse even inside a test derived from it.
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
  MeshRenderer* model(const std::string& name, const std::shared_ptr<Model>& m, Vec3 position) {
    // The shape stays "box" beneath the model. The case through the model's opening would report
    // "Ring" if that box were still hit.
    MeshRenderer* r = shape(name, "box", position);
    r->model = "models/frame.glb";
    r->setModel(m, m->parts(-1));
    return r;
  }
  // Casts from the origin, where the camera stands, so a direction can be written as the point to
  // aim at. A miss becomes the text "nothing", which lets hits and misses be compared alike.
  std::string hitAt(Vec3 direction) {
    const auto hit = raycastSurfaces(world, *camera, Ray{Vec3(0.0f), glm::normalize(direction)});
    return hit ? hit->object->name() : std::string("nothing");
  }

  // Declared before the world, which is built on it and so must be destroyed first.
  HeadlessPlatform platform;
  World world{platform};
  Camera* camera = nullptr;
};

struct SurfaceCase {
  const char* what;
  // Fills a world that holds only the camera.
  std::function<void(SurfaceRaycastTest&)> build;
  Vec3 direction;
  const char* hits;
};

TEST_F(SurfaceRaycastTest, TheNearestDrawnSurfaceIsHit) {
  // In the case beside a sphere, the aim (0.45, 0.45) is about 0.64 from the centre: outside the
  // radius of 0.5, yet within the 1 x 1 box around it.
  const SurfaceCase cases[] = {
      {"a box straight ahead", [](SurfaceRaycastTest& t) { t.shape("Box", "box", Vec3(0, 0, 5)); }, Vec3(0, 0, 1),
       "Box"},
      {"the nearer of two", [](SurfaceRaycastTest& t) {
         // The far box is created first, so creation order cannot give the right answer by luck.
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
         // A mask of 1 has only the lowest bit set, which leaves out layer 3.
         t.shape("Other", "box", Vec3(0, 0, 3))->object()->setLayer(3);
         t.camera->cullingMask = 1;
       }, Vec3(0, 0, 1), "nothing"},
      {"behind the camera", [](SurfaceRaycastTest& t) { t.shape("Behind", "box", Vec3(0, 0, -3)); }, Vec3(0, 0, 1),
       "nothing"},
      {"a model's triangle", [](SurfaceRaycastTest& t) { t.model("Ring", frameModel(), Vec3(0, 0, 3)); },
       Vec3(0.4f, 0, 3), "Ring"},
      {"through a model's opening", [](SurfaceRaycastTest& t) {
         t.model("Ring", frameModel(), Vec3(0, 0, 3));
         t.shape("Back", "box", Vec3(0, 0, 6));
       }, Vec3(0, 0, 1), "Back"},
      {"a model nearer than a shape", [](SurfaceRaycastTest& t) {
         // The box's front is at z = 4.5, behind the frame at 3. Scaled by 4, the frame's right
         // bar spans x from 1.2 to 2, and the ray along (0.5, 0, 1) crosses it at 1.5.
         t.shape("Back", "box", Vec3(0, 0, 5), Vec3(10, 10, 1));
         t.model("Ring", frameModel(), Vec3(0, 0, 3))->object()->setLocalScale(Vec3(4));
       }, Vec3(0.5f, 0, 1), "Ring"},
      {"a model's glass mesh is seen through", [](SurfaceRaycastTest& t) {
         // The ray meets the pane's right bar at x = 0.4 and has drifted to about 0.73 at the
         // box's front, z = 5.5, so the box has to be wider than 1.
         t.model("Pane", frameModel(0.2f), Vec3(0, 0, 3));
         t.shape("Back", "box", Vec3(0, 0, 6), Vec3(10, 10, 1));
       }, Vec3(0.4f, 0, 3), "Back"},
      {"a model's mesh where its node puts it", [](SurfaceRaycastTest& t) {
         // The node moves the right bar from 0.3..0.5 to 2.3..2.5, and the ray aims at 2.4.
         t.model("Moved", frameModel(1, Vec3(2, 0, 0)), Vec3(0, 0, 3));
       }, Vec3(2.4f, 0, 3), "Moved"},
      {"not where the node left it", [](SurfaceRaycastTest& t) {
         // The aim that hits an unmoved frame; a cast that ignored the node's transform would
         // report "Moved".
         t.model("Moved", frameModel(1, Vec3(2, 0, 0)), Vec3(0, 0, 3));
       }, Vec3(0.4f, 0, 3), "nothing"},
      {"a model that could not be loaded is not there", [](SurfaceRaycastTest& t) {
         // A model is named but never set, and the box shape must not stand in for it.
         MeshRenderer* r = t.shape("Lost", "box", Vec3(0, 0, 3));
         r->model = "models/lost.glb";
       }, Vec3(0, 0, 1), "nothing"},
  };
  for (const SurfaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Walks a copy of the list, since destroying roots may change the original. The camera is
    // spared because the fixture keeps a pointer to it across cases.
    for (const auto& root : std::vector(world.roots()))
      if (root->name() != "Camera") world.destroy(root.get());
    // Undoes the mask left by the layer case; -1 has every bit set.
    camera->cullingMask = -1;
    c.build(*this);
    world.step(1.0f / 60);
    EXPECT_EQ(hitAt(c.direction), c.hits);
  }
}

}  // namespace
}  // namespace eng
