/*
 * Tests the ray queries of the world's physics: raycast() gives the nearest hit, raycastAll()
 * gives the hits sorted from near to far. Colliders get into the queries by being added to objects
 * in the world, and they drop out when they are hidden, disabled, destroyed or cleared. The
 * fixture's box() and sphere() build the scenes, while firstHit() and allHits() reduce results to
 * object names so that a test can compare order and membership in one line.
 */
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "tests/support/log_capture.h"

namespace eng {
namespace {

constexpr float kTol = 1e-4f;
// Starts at the origin and runs along +Z, so a default unit box centred at (0, 0, d) in front of
// it is hit at d - 0.5. Most expected distances below follow from that.
const Ray kForward{Vec3(0.0f), Vec3(0, 0, 1)};

class PhysicsTest : public ::testing::Test {
 protected:
  // The position is set before the collider is added. The component is returned so that a test can
  // change its size or flags, or reach the object through it.
  BoxCollider* box(const std::string& name, Vec3 pos, SceneObject* parent = nullptr) {
    SceneObject* o = world.createObject(name, parent);
    o->setPosition(pos);
    return o->addComponent<BoxCollider>();
  }
  SphereCollider* sphere(const std::string& name, Vec3 pos, float radius) {
    SceneObject* o = world.createObject(name);
    o->setPosition(pos);
    auto* s = o->addComponent<SphereCollider>();
    s->radius = radius;
    return s;
  }
  // A miss becomes "-", so no object in these tests may have that name.
  std::string firstHit(const Ray& r = kForward, float maxDistance = Physics::kInfinity,
                       unsigned mask = kDefaultRaycastMask) {
    auto hit = world.physics().raycast(r, maxDistance, mask);
    return hit ? hit->object->name() : "-";
  }
  // Keeps the order of raycastAll(), and an object with two colliders in the ray's way would
  // appear twice.
  std::vector<std::string> allHits(const Ray& r = kForward, float maxDistance = Physics::kInfinity,
                                   unsigned mask = kDefaultRaycastMask) {
    std::vector<std::string> out;
    for (auto& h : world.physics().raycastAll(r, maxDistance, mask)) out.push_back(h.object->name());
    return out;
  }

  HeadlessPlatform platform;
  World world{platform};
};

// Added in the order Far, Ball, Near, Middle, the boxes and the ball are hit at 8.5, 4, 2.5 and
// 5.5, so a result in order of registration would fail. Aside is 3 units off the ray and must not
// show up.
TEST_F(PhysicsTest, NearestOfSeveralWhateverTheRegistrationOrder) {
  box("Far", {0, 0, 9});
  box("Aside", {3, 0, 2});
  sphere("Ball", {0, 0, 4.5f}, 0.5f);
  box("Near", {0, 0, 3});
  box("Middle", {0, 0, 6});

  auto hit = world.physics().raycast(kForward);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Near");
  EXPECT_EQ(hit->collider, hit->object->getComponent<BoxCollider>());
  EXPECT_NEAR(hit->distance, 2.5f, kTol);
  EXPECT_NEAR(hit->point.z, 2.5f, kTol);
  EXPECT_NEAR(glm::length(hit->point - Vec3(0, 0, 2.5f)), 0.0f, kTol);
  EXPECT_NEAR(glm::length(hit->normal - Vec3(0, 0, -1)), 0.0f, kTol);

  EXPECT_EQ(allHits(), (std::vector<std::string>{"Near", "Ball", "Middle", "Far"}));
  const auto all = world.physics().raycastAll(kForward);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_NEAR(all[1].distance, 4.0f, kTol);
  EXPECT_NEAR(all[3].distance, 8.5f, kTol);

  // From the other side the order turns round.
  const Ray back{Vec3(0, 0, 20), Vec3(0, 0, -1)};
  EXPECT_EQ(allHits(back), (std::vector<std::string>{"Far", "Middle", "Ball", "Near"}));
}

TEST_F(PhysicsTest, EqualDistancesKeepRegistrationOrder) {
  box("First", {0, 0, 5});
  box("Second", {0, 0, 5});
  EXPECT_EQ(firstHit(), "First");
  EXPECT_EQ(allHits(), (std::vector<std::string>{"First", "Second"}));

  // Enough ties that an unstable sort would shuffle them.
  std::vector<std::string> want{"First", "Second"};
  // A sort that does not keep ties in order may still do so on a short list, so two boxes alone
  // would prove little.
  for (int i = 0; i < 40; ++i) {
    want.push_back("Tie" + std::to_string(i));
    box(want.back(), {0, 0, 5});
  }
  // Registered last but half a box nearer than the ties in front: a hit at 3.5 against 4.5 has to
  // move ahead of 42 earlier entries.
  box("Nearer", {0, 0, 4});
  want.insert(want.begin(), "Nearer");
  EXPECT_EQ(allHits(), want);
}

TEST_F(PhysicsTest, DirectionNeedNotBeNormalised) {
  box("Crate", {0, 0, 5});
  auto hit = world.physics().raycast(Ray{Vec3(0.0f), Vec3(0, 0, 10)});
  ASSERT_TRUE(hit);
  // The direction is 10 long, yet the distance is in world units: 4.5, not 0.45 multiples of the
  // given vector.
  EXPECT_NEAR(hit->distance, 4.5f, kTol);
  EXPECT_NEAR(hit->point.z, 4.5f, kTol);
}

TEST_F(PhysicsTest, ZeroDirectionHitsNothingAndSaysSo) {
  vtest::LogCapture logs;
  // The box surrounds the ray's origin, so any direction other than zero would find an exit point.
  // The miss is therefore due to the direction alone.
  box("Crate", {0, 0, 0});
  EXPECT_FALSE(world.physics().raycast(Ray{Vec3(0.0f), Vec3(0.0f)}));
  EXPECT_TRUE(world.physics().raycastAll(Ray{Vec3(0.0f), Vec3(0.0f)}).empty());
  const std::vector<std::string> warnings = logs.warnings();
  // One warning for each of the two queries.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("direction"), std::string::npos) << warnings[0];
}

TEST_F(PhysicsTest, StartingInsideHitsTheExitAndTheNextColliderBeyond) {
  // The origin lies inside this 10-unit cube, so its hit is the far wall at z = 5, with the normal
  // pointing out along +Z. The crate's front at 2.5 comes first although the ray started in the
  // room.
  box("Room", {0, 0, 0})->size = Vec3(10, 10, 10);
  box("Crate", {0, 0, 3});
  EXPECT_EQ(allHits(), (std::vector<std::string>{"Crate", "Room"}));
  auto all = world.physics().raycastAll(kForward);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_NEAR(all[1].distance, 5.0f, kTol);
  EXPECT_NEAR(glm::length(all[1].normal - Vec3(0, 0, 1)), 0.0f, kTol);
}

TEST_F(PhysicsTest, HiddenObjectsAreNeverHit) {
  struct Case {
    const char* name;
    bool hideParent;
  } cases[] = {{"object hidden", false}, {"parent hidden", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* shelf = world.createObject("Shelf");
    BoxCollider* b = box("Book", {0, 0, 4}, shelf);
    box("Wall", {0, 0, 8});
    // Hiding either the object itself or its parent must have the same effect; the shelf has no
    // collider of its own.
    SceneObject* hidden = c.hideParent ? shelf : b->object();
    EXPECT_EQ(firstHit(), "Book");

    hidden->setActive(false);
    EXPECT_EQ(firstHit(), "Wall");
    EXPECT_EQ(allHits(), (std::vector<std::string>{"Wall"}));
    // A mask with all layers widens the choice of layers only; it does not bring hidden objects
    // back.
    EXPECT_EQ(firstHit(kForward, Physics::kInfinity, kAllLayers), "Wall");

    hidden->setActive(true);
    EXPECT_EQ(firstHit(), "Book");
    // The world is shared by both cases. Destroying the shelf has to take the book with it, or the
    // first book would still be hit while the second is hidden.
    world.destroy(shelf);
    world.destroy(world.find("Wall"));
  }
}

TEST_F(PhysicsTest, ColliderOnAnObjectHiddenFromTheStartJoinsWhenShown) {
  SceneObject* o = world.createObject("Drawer");
  o->setActive(false);
  o->setPosition(Vec3(0, 0, 4));
  o->addComponent<BoxCollider>();
  // The count covers colliders that take part in queries, not the components that exist: this one
  // joins when its object is shown.
  EXPECT_EQ(world.physics().colliderCount(), 0u);
  EXPECT_EQ(firstHit(), "-");
  o->setActive(true);
  EXPECT_EQ(world.physics().colliderCount(), 1u);
  EXPECT_EQ(firstHit(), "Drawer");
}

TEST_F(PhysicsTest, DisabledCollidersAreNotHit) {
  BoxCollider* near = box("Near", {0, 0, 3});
  box("Far", {0, 0, 6});
  near->setEnabled(false);
  EXPECT_EQ(firstHit(), "Far");
  EXPECT_EQ(allHits(), (std::vector<std::string>{"Far"}));
  near->setEnabled(true);
  EXPECT_EQ(firstHit(), "Near");
}

TEST_F(PhysicsTest, OnlyEnabledCollidersOfAnObjectCount) {
  SceneObject* o = world.createObject("Lamp");
  o->setPosition(Vec3(0, 0, 5));
  auto* inner = o->addComponent<BoxCollider>();
  auto* outer = o->addComponent<SphereCollider>();
  outer->radius = 2;
  auto hits = world.physics().raycastAll(kForward);
  // Hits are reported per collider, not per object. The sphere of radius 2 is met at 3 and the box
  // inside it at 4.5, although the box was added first.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, outer);
  EXPECT_EQ(hits[1].collider, inner);
  outer->setEnabled(false);
  auto hit = world.physics().raycast(kForward);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, inner);
}

TEST_F(PhysicsTest, TriggersAreHit) {
  // The trigger flag does not filter ray queries.
  box("Zone", {0, 0, 5})->isTrigger = true;
  EXPECT_EQ(firstHit(), "Zone");
}

TEST_F(PhysicsTest, DestroyedCollidersLeave) {
  BoxCollider* a = box("A", {0, 0, 3});
  BoxCollider* b = box("B", {0, 0, 6});
  box("C", {0, 0, 9});
  EXPECT_EQ(world.physics().colliderCount(), 3u);
  world.destroy(a);  // the component only
  // No frame has been stepped since the destroy, so a destroyed collider must leave the queries at
  // once and not when its memory is released.
  EXPECT_EQ(firstHit(), "B");
  world.destroy(b->object());
  EXPECT_EQ(firstHit(), "C");
  EXPECT_EQ(world.physics().colliderCount(), 1u);
  world.step(0.02f);  // memory released at the end of the frame
  EXPECT_EQ(firstHit(), "C");
  EXPECT_EQ(world.physics().colliderCount(), 1u);
}

TEST_F(PhysicsTest, ClearForgetsEveryCollider) {
  BoxCollider* a = box("A", {0, 0, 3});
  world.physics().clear();
  // Clearing empties the list of colliders but not the scene: the object and its component still
  // exist, and they are not picked up again by the next query.
  EXPECT_EQ(world.physics().colliderCount(), 0u);
  EXPECT_EQ(firstHit(), "-");
  world.destroy(a->object());  // leaving after a clear is harmless
  world.physics().add(box("B", {0, 0, 5}));  // already registered on awake: no second entry
  EXPECT_EQ(world.physics().colliderCount(), 1u);
  EXPECT_EQ(allHits(), (std::vector<std::string>{"B"}));
}

// Bit n of the mask stands for layer n. Layers outside 0 to 31 have no bit, and shifting by such a
// number is undefined in C++, so they must miss even with all layers allowed.
TEST_F(PhysicsTest, LayerMask) {
  struct Case {
    const char* name;
    int layer;
    unsigned mask;
    bool hit;
  } cases[] = {
      {"default layer, default mask", kDefaultLayer, kDefaultRaycastMask, true},
      {"ignore-raycast layer, default mask", kIgnoreRaycastLayer, kDefaultRaycastMask, false},
      {"ignore-raycast layer, all layers", kIgnoreRaycastLayer, kAllLayers, true},
      {"UI layer, default mask", kUILayer, kDefaultRaycastMask, true},
      {"UI layer, UI only", kUILayer, 1u << kUILayer, true},
      {"default layer, UI only", kDefaultLayer, 1u << kUILayer, false},
      {"layer 8 excluded", 8, ~(1u << 8), false},
      {"layer 31", 31, 1u << 31, true},
      {"no layers", kDefaultLayer, 0u, false},
      {"layer out of range", 40, kAllLayers, false},
      {"negative layer", -1, kAllLayers, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxCollider* target = box("Target", {0, 0, 3});
    // Stands on the default layer behind the target, so when the target is filtered out a hit on
    // something else is still possible in some rows. That is why the checks compare names and not
    // just whether there was a hit.
    box("Backstop", {0, 0, 10});
    // The layer changes after the collider was registered, so the query has to look at the
    // object's current layer.
    target->object()->setLayer(c.layer);
    auto hit = world.physics().raycast(kForward, Physics::kInfinity, c.mask);
    EXPECT_EQ(hit && hit->object->name() == "Target", c.hit);
    const auto all = world.physics().raycastAll(kForward, Physics::kInfinity, c.mask);
    EXPECT_EQ(!all.empty() && all[0].object->name() == "Target", c.hit);
    world.destroy(target->object());
    world.destroy(world.find("Backstop"));
  }
}

TEST_F(PhysicsTest, MaxDistance) {
  box("Near", {0, 0, 5});  // front face at 4.5
  box("Far", {0, 0, 10});  // front face at 9.5
  struct Case {
    float maxDistance;
    std::vector<std::string> hits;
  } cases[] = {
      {4.4f, {}},
      {4.5f, {"Near"}},  // a hit exactly at the limit counts
      {9.0f, {"Near"}},
      {100.0f, {"Near", "Far"}},
      {Physics::kInfinity, {"Near", "Far"}},
      {0.0f, {}},
      {-1.0f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxDistance);
    EXPECT_EQ(allHits(kForward, c.maxDistance), c.hits);
    // Both queries must apply the limit alike: the nearest hit is the first entry of the list, or
    // a miss when the list is empty.
    EXPECT_EQ(firstHit(kForward, c.maxDistance), c.hits.empty() ? "-" : c.hits[0]);
  }
}

TEST_F(PhysicsTest, ManyCollidersStillFindTheNearest) {
  // A grid of 2000 boxes; the ray runs down one column.
  for (int i = 0; i < 2000; ++i)
    box("Box" + std::to_string(i), {float(i % 40) * 2.0f, 0, 10.0f + float(i / 40) * 2.0f});
  // The grid has 40 columns and 50 rows, 2 units apart. x = 14 is column 7, so the ray meets Box7,
  // Box47, Box87 and so on, one per row: 50 hits, with Box7 in the front row at z = 10.
  const Ray down{Vec3(14, 0, 0), Vec3(0, 0, 1)};
  auto hit = world.physics().raycast(down);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Box7");
  EXPECT_EQ(world.physics().raycastAll(down).size(), 50u);
}

}  // namespace
}  // namespace eng
