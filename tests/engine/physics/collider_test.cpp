/*
 * Checks how a ray meets a single box or sphere collider, calling intersect() directly instead of
 * the world's physics queries. Two tests walk tables of cases: the fixture's place() turns a row
 * into an object under a parent, the test adds and fills the collider, and check() compares the
 * distance and the normal with the row. Distances are world lengths along a unit direction, and a
 * ray that starts inside a shape reports the point where it leaves. The remaining tests move an
 * object that already has its collider, and end a scene load with negative sizes in it.
 */
#include "engine/physics/collider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "tests/support/log_capture.h"

namespace eng {
namespace {

constexpr float kTol = 1e-4f;

void expectNear(const Vec3& a, const Vec3& b, float tol = kTol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Normalising here lets the tables give plain lengths as distances: the slanted ray (0, 0.05, 1)
// reaches the plane z = 4.5 after 4.5 times the length of that vector. The direction must not be
// zero, because normalising divides by its length.
Ray ray(Vec3 origin, Vec3 direction) { return Ray{origin, glm::normalize(direction)}; }

// One shape on an object, optionally below a scaled parent.
struct Placement {
  Vec3 position{0.0f};
  Vec3 euler{0.0f};
  Vec3 scale{1.0f};
  // The parent's scale stretches the child's local position as well as its size. With parentScale
  // 2 and a local z of 5 the unit box is centred at z = 10 with a half depth of 1, so the ray from
  // the origin hits at 9.
  Vec3 parentScale{1.0f};
  Vec3 parentPosition{0.0f};
};

// Rows are filled by position, so the order of these fields must match the tables. An empty
// distance means that the ray has to miss; the normal of such a row is not looked at.
struct ShapeCase {
  const char* name;
  Placement at;
  Vec3 center;
  Vec3 size;  // boxes: size; spheres: x = radius
  Ray ray;
  std::optional<float> distance;
  std::optional<Vec3> normal;  // unset: not checked (hits on an edge)
};

class ColliderTest : public ::testing::Test {
 protected:
  // Makes a new parent and child for each row, with the rotation in degrees. Objects of earlier
  // rows stay in the world, often at the same spot, which does no harm because check() asks one
  // collider and not the whole scene.
  SceneObject* place(const Placement& p) {
    SceneObject* parent = world.createObject("Parent");
    parent->setLocalPosition(p.parentPosition);
    parent->setLocalScale(p.parentScale);
    SceneObject* o = world.createObject("Shape", parent);
    o->setLocalPosition(p.position);
    o->setLocalEulerAngles(p.euler);
    o->setLocalScale(p.scale);
    return o;
  }

  void check(const ShapeCase& c, const Collider& collider) {
    // An impossible start value: if intersect() reports a hit without writing the normal, the
    // length test below sees about 171 instead of 1. That also covers rows whose normal is unset.
    Vec3 n(99.0f);
    const std::optional<float> t = collider.intersect(c.ray, &n);
    // A failed ASSERT leaves check() only, so the loop in the calling test goes on with the next
    // row.
    ASSERT_EQ(t.has_value(), c.distance.has_value()) << (t ? "hit at " + std::to_string(*t) : "no hit");
    if (!t) return;
    EXPECT_NEAR(*t, *c.distance, kTol);
    if (c.normal) expectNear(n, *c.normal);
    EXPECT_NEAR(glm::length(n), 1.0f, kTol);
    // Without a normal pointer the distance is the same.
    const std::optional<float> t2 = collider.intersect(c.ray, nullptr);
    ASSERT_TRUE(t2.has_value());
    EXPECT_EQ(*t2, *t);
  }

  // Must be declared before the world, which is constructed with a reference to it; members are
  // destroyed in reverse order, so the world also goes first.
  HeadlessPlatform platform;
  World world{platform};
};

TEST_F(ColliderTest, RayAgainstBox) {
  const float s2 = std::sqrt(0.5f);
  const Vec3 yawFwd(s2, 0, s2);  // forward of an object turned 45 degrees about Y
  // The -Z face of a unit box turned 45 about Y, at (0, 0, 5) under a parent scaled (2, 1, 1):
  // its centre, and the inward normal (inverse transpose of the scale times the turned axis).
  const Vec3 skewFace(-s2, 0, 5 - s2 / 2);
  // With s2 about 0.7071, the face centre (0, 0, -0.5) turns to (-0.354, 0, -0.354), the parent
  // doubles x to -0.707, and adding z = 5 gives (-0.707, 0, 4.646). A normal is divided by the
  // scale instead: (0.707, 0, 0.707) becomes (0.354, 0, 0.707), or (0.447, 0, 0.894) at unit
  // length.
  const Vec3 skewIn = glm::normalize(Vec3(s2 / 2, 0, s2));
  // Unless a row says otherwise, the unit box at z = 5 has its near face at 4.5. A centre offset
  // is scaled too: 5 + 1 * 2 - 1 = 6. Turned by 90 degrees, a box scaled by 4 in x is 4 deep in z,
  // so the way out from its centre is 2. Onto the edge at 45 degrees the distance is 5 less half
  // the diagonal, about 4.293, and the normal stays open because two faces meet there. A flat box
  // can still be hit, but one with a zero scale cannot.
  const ShapeCase cases[] = {
      {"front face", {{0, 0, 5}}, {0, 0, 0}, {1, 1, 1}, ray({0, 0, 0}, {0, 0, 1}), 4.5f, Vec3(0, 0, -1)},
      {"miss beside", {{0, 0, 5}}, {0, 0, 0}, {1, 1, 1}, ray({0.6f, 0, 0}, {0, 0, 1}), std::nullopt, {}},
      {"just inside the edge", {{0, 0, 5}}, {0, 0, 0}, {1, 1, 1}, ray({0.49f, 0.49f, 0}, {0, 0, 1}), 4.5f,
       Vec3(0, 0, -1)},
      {"miss above", {{0, 0, 5}}, {0, 0, 0}, {1, 1, 1}, ray({0, 0.51f, 0}, {0, 0, 1}), std::nullopt, {}},
      {"behind the origin", {{0, 0, -5}}, {0, 0, 0}, {1, 1, 1}, ray({0, 0, 0}, {0, 0, 1}), std::nullopt, {}},
      {"from the far side", {{0, 0, 5}}, {0, 0, 0}, {1, 1, 1}, ray({0, 0, 10}, {0, 0, -1}), 4.5f, Vec3(0, 0, 1)},
      {"side face", {{0, 0, 5}}, {0, 0, 0}, {1, 1, 1}, ray({-10, 0.2f, 5.3f}, {1, 0, 0}), 9.5f, Vec3(-1, 0, 0)},
      {"slanted ray", {{0, 0, 5}}, {0, 0, 0}, {1, 1, 1}, ray({0, 0, 0}, {0, 0.05f, 1}),
       4.5f * glm::length(Vec3(0, 0.05f, 1)), Vec3(0, 0, -1)},
      {"inside: exit point", {{0, 0, 5}}, {0, 0, 0}, {1, 1, 1}, ray({0, 0, 5}, {0, 0, 1}), 0.5f, Vec3(0, 0, 1)},
      {"inside off centre, leaving sideways", {{0, 0, 5}}, {0, 0, 0}, {1, 1, 1}, ray({0.25f, 0, 5}, {-1, 0, 0}),
       0.75f, Vec3(-1, 0, 0)},
      {"on the surface leaving", {{0, 0, 5}}, {0, 0, 0}, {1, 1, 1}, ray({0, 0, 5.5f}, {0, 0, 1}), std::nullopt, {}},
      {"size", {{0, 0, 5}}, {0, 0, 0}, {3, 1, 4}, ray({1.4f, 0, 0}, {0, 0, 1}), 3.0f, Vec3(0, 0, -1)},
      {"centre offset", {{0, 0, 5}}, {0, 0, 1}, {1, 1, 1}, ray({0, 0, 0}, {0, 0, 1}), 5.5f, Vec3(0, 0, -1)},
      {"centre offset is scaled", {{0, 0, 5}, {0, 0, 0}, {2, 2, 2}}, {0, 0, 1}, {1, 1, 1}, ray({0, 0, 0}, {0, 0, 1}),
       6.0f, Vec3(0, 0, -1)},
      {"non-uniform scale widens", {{0, 0, 5}, {0, 0, 0}, {2, 1, 1}}, {0, 0, 0}, {1, 1, 1}, ray({0.9f, 0, 0}, {0, 0, 1}),
       4.5f, Vec3(0, 0, -1)},
      {"non-uniform scale, side face", {{0, 0, 5}, {0, 0, 0}, {2, 1, 1}}, {0, 0, 0}, {1, 1, 1},
       ray({-10, 0, 5}, {1, 0, 0}), 9.0f, Vec3(-1, 0, 0)},
      {"non-uniform scale keeps the other axes", {{0, 0, 5}, {0, 0, 0}, {2, 1, 1}}, {0, 0, 0}, {1, 1, 1},
       ray({0, 0.6f, 0}, {0, 0, 1}), std::nullopt, {}},
      {"pitched 90: long local z stands along y", {{0, 0, 5}, {90, 0, 0}}, {0, 0, 0}, {1, 1, 3},
       ray({0, 1.4f, 0}, {0, 0, 1}), 4.5f, Vec3(0, 0, -1)},
      {"pitched 90: thin along z now", {{0, 0, 5}, {90, 0, 0}}, {0, 0, 0}, {1, 1, 3},
       ray({0, 0, -10}, {0, 0, 1}), 14.5f, Vec3(0, 0, -1)},
      {"unpitched long box would be deep", {{0, 0, 5}}, {0, 0, 0}, {1, 1, 3}, ray({0, 0, -10}, {0, 0, 1}), 13.5f,
       Vec3(0, 0, -1)},
      {"yawed 45: straight on a face", {{0, 0, 5}, {0, 45, 0}}, {0, 0, 0}, {1, 1, 1},
       Ray{Vec3(0, 0, 5) - yawFwd * 5.0f, yawFwd}, 4.5f, -yawFwd},
      {"yawed 45: onto the edge", {{0, 0, 5}, {0, 45, 0}}, {0, 0, 0}, {1, 1, 1}, ray({0, 0, 0}, {0, 0, 1}),
       5.0f - s2, std::nullopt},
      {"yawed 45: past the corner", {{0, 0, 5}, {0, 45, 0}}, {0, 0, 0}, {1, 1, 1}, ray({0.72f, 0, 0}, {0, 0, 1}),
       std::nullopt, {}},
      {"rotated and scaled inside: exit", {{0, 0, 5}, {0, 90, 0}, {4, 1, 1}}, {0, 0, 0}, {1, 1, 1},
       ray({0, 0, 5}, {0, 0, 1}), 2.0f, Vec3(0, 0, 1)},
      {"scaled parent", {{0, 0, 5}, {0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, {0, 0, 0}, {1, 1, 1},
       ray({0, 0, 0}, {0, 0, 1}), 9.0f, Vec3(0, 0, -1)},
      {"non-uniform parent scale under a turned child", {{0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {1, 1, 4}, {0, 0, 5}},
       {0, 0, 0}, {1, 1, 1}, ray({-10, 0, 5}, {1, 0, 0}), 9.5f, Vec3(-1, 0, 0)},
      {"non-uniform parent scale under a turned child, deep in z", {{0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {1, 1, 4}, {0, 0, 5}},
       {0, 0, 0}, {1, 1, 1}, ray({0, 0, 0}, {0, 0, 1}), 3.0f, Vec3(0, 0, -1)},
      // A turned box under a non-uniformly scaled parent is a slanted block; its face
      // normals are no longer the turned axes.
      {"skewed by the parent: face normal", {{0, 0, 5}, {0, 45, 0}, {1, 1, 1}, {2, 1, 1}}, {0, 0, 0}, {1, 1, 1},
       Ray{skewFace - skewIn * 3.0f, skewIn}, 3.0f, -skewIn},
      {"mirrored by a negative scale", {{0, 0, 5}, {0, 0, 0}, {-1, 1, 1}}, {0, 0, 0}, {1, 1, 1},
       ray({-10, 0, 5}, {1, 0, 0}), 9.5f, Vec3(-1, 0, 0)},
      {"flat box", {{0, 0, 5}}, {0, 0, 0}, {1, 1, 0}, ray({0, 0, 0}, {0, 0, 1}), 5.0f, Vec3(0, 0, -1)},
      {"zero scale hits nothing", {{0, 0, 5}, {0, 0, 0}, {0, 1, 1}}, {0, 0, 0}, {1, 1, 1}, ray({0, 0, 0}, {0, 0, 1}),
       std::nullopt, {}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* box = place(c.at)->addComponent<BoxCollider>();
    box->center = c.center;
    // Centre and size are written after the component was added, so these rows also rely on
    // intersect() using the current field values.
    box->size = c.size;
    check(c, *box);
  }
}

TEST_F(ColliderTest, RayAgainstSphere) {
  const float r = 0.5f;
  // Grazing at x = 0.3 with radius 0.5: half the chord is sqrt(0.25 - 0.09) = 0.4, so the hit is
  // at 5 - 0.4 = 4.6 and the normal is (0.3, 0, -0.4) / 0.5. A sphere stays round under an uneven
  // scale and takes the largest absolute component: 0.5 * 3 = 1.5 gives 3.5. The offset (0, 0, 1),
  // doubled and turned by 90 degrees, puts the centre at (2, 0, 5). Unlike the flat box, a sphere
  // of zero radius is missed.
  const ShapeCase cases[] = {
      {"front", {{0, 0, 5}}, {0, 0, 0}, {r, 0, 0}, ray({0, 0, 0}, {0, 0, 1}), 4.5f, Vec3(0, 0, -1)},
      {"miss beside", {{0, 0, 5}}, {0, 0, 0}, {r, 0, 0}, ray({0.51f, 0, 0}, {0, 0, 1}), std::nullopt, {}},
      {"grazing", {{0, 0, 5}}, {0, 0, 0}, {r, 0, 0}, ray({0.3f, 0, 0}, {0, 0, 1}), 4.6f,
       Vec3(0.6f, 0, -0.8f)},
      {"corner of the bounding box is a miss", {{0, 0, 5}}, {0, 0, 0}, {r, 0, 0}, ray({0.4f, 0.4f, 0}, {0, 0, 1}),
       std::nullopt, {}},
      {"behind the origin", {{0, 0, -5}}, {0, 0, 0}, {r, 0, 0}, ray({0, 0, 0}, {0, 0, 1}), std::nullopt, {}},
      {"inside: exit point", {{0, 0, 5}}, {0, 0, 0}, {r, 0, 0}, ray({0, 0, 5}, {0, 1, 0}), 0.5f, Vec3(0, 1, 0)},
      {"on the surface leaving", {{0, 0, 5}}, {0, 0, 0}, {r, 0, 0}, ray({0, 0, 5.5f}, {0, 0, 1}), std::nullopt, {}},
      {"radius", {{0, 0, 5}}, {0, 0, 0}, {2, 0, 0}, ray({0, 0, 0}, {0, 0, 1}), 3.0f, Vec3(0, 0, -1)},
      {"largest scale component", {{0, 0, 5}, {0, 0, 0}, {1, 3, 1}}, {0, 0, 0}, {r, 0, 0}, ray({0, 0, 0}, {0, 0, 1}),
       3.5f, Vec3(0, 0, -1)},
      {"negative scale counts by size", {{0, 0, 5}, {0, 0, 0}, {-2, 1, 1}}, {0, 0, 0}, {r, 0, 0},
       ray({0, 0, 0}, {0, 0, 1}), 4.0f, Vec3(0, 0, -1)},
      {"centre offset is scaled and turned", {{0, 0, 5}, {0, 90, 0}, {2, 2, 2}}, {0, 0, 1}, {r, 0, 0},
       ray({0, 0, 0}, {1, 0, 0}), std::nullopt, {}},
      {"centre offset is scaled and turned, hit", {{0, 0, 5}, {0, 90, 0}, {2, 2, 2}}, {0, 0, 1}, {r, 0, 0},
       ray({2, 0, 0}, {0, 0, 1}), 4.0f, Vec3(0, 0, -1)},
      {"scaled parent", {{0, 0, 5}, {0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, {0, 0, 0}, {r, 0, 0}, ray({0, 0, 0}, {0, 0, 1}),
       9.0f, Vec3(0, 0, -1)},
      {"zero radius", {{0, 0, 5}}, {0, 0, 0}, {0, 0, 0}, ray({0, 0, 0}, {0, 0, 1}), std::nullopt, {}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* sphere = place(c.at)->addComponent<SphereCollider>();
    sphere->center = c.center;
    sphere->radius = c.size.x;
    check(c, *sphere);
  }
}

TEST_F(ColliderTest, HitsFollowTheObjectAfterItMoves) {
  SceneObject* o = world.createObject("Crate");
  auto* box = o->addComponent<BoxCollider>();
  const Ray forward = ray({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(box->intersect(forward, nullptr));
  EXPECT_NEAR(*box->intersect(forward, nullptr), 0.5f, kTol);  // from inside: the exit
  // No frame is stepped between the move and the next ray, so the collider has to use the object's
  // new position at once: 8 - 0.5 = 7.5. At x = 3 the ray passes outside the half width of 0.5.
  o->setPosition(Vec3(0, 0, 8));
  ASSERT_TRUE(box->intersect(forward, nullptr));
  EXPECT_NEAR(*box->intersect(forward, nullptr), 7.5f, kTol);
  o->setPosition(Vec3(3, 0, 8));
  EXPECT_FALSE(box->intersect(forward, nullptr));
}

TEST_F(ColliderTest, NegativeSizesFromASceneAreLoggedAndMadePositive) {
  vtest::LogCapture logs;
  world.beginLoad();  // fields are in place before awake, as for a loaded scene
  // The parent is there so that the warnings can be checked for the full path, Room/Shelf, and not
  // just the object's own name.
  SceneObject* room = world.createObject("Room");
  SceneObject* o = world.createObject("Shelf", room);
  auto* box = o->addComponent<BoxCollider>();
  box->size = Vec3(-2, 1, 1);
  auto* sphere = o->addComponent<SphereCollider>();
  sphere->radius = -1.5f;
  world.endLoad();

  // Exact comparison is fine here: only the sign changes, and the components that were already
  // positive keep their values.
  EXPECT_EQ(box->size, Vec3(2, 1, 1));
  EXPECT_EQ(sphere->radius, 1.5f);
  const std::vector<std::string> warnings = logs.warnings();
  // Must be an ASSERT, since the lines below index both entries. The box was added before the
  // sphere, and its warning is expected first.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("Room/Shelf"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("size"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("Room/Shelf"), std::string::npos) << warnings[1];
  EXPECT_NE(warnings[1].find("radius"), std::string::npos) << warnings[1];
}

}  // namespace
}  // namespace eng
