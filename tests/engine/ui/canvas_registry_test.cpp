/*
 * Checks which canvases a world lists for drawing and in what order: root canvases go by
 * sortingOrder, and ties go by place in the hierarchy. The tests change the scene through ordinary
 * object and component calls, then compare the names from order() and the registry's
 * canvasCount(), which also counts canvases that the draw list leaves out, such as nested ones.
 * The last test calls the registry's add and remove directly. No change needs a frame to run
 * before it shows.
 */
#include "engine/ui/canvas_registry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/ui/ui_test_support.h"

namespace eng {
namespace {
using namespace uitest;

class CanvasRegistryTest : public UiFixture {
 protected:
  // Asks for the draw list anew on each call and returns object names, so a failed comparison
  // prints names instead of pointers.
  std::vector<std::string> order() {
    std::vector<std::string> out;
    for (Canvas* c : canvasesInDrawOrder(world)) out.push_back(c->object()->name());
    return out;
  }
  using Names = std::vector<std::string>;
};

// One scene changed step by step; after every step the draw order is read afresh, so a stale
// remembered position or a missed change shows up as a wrong order.
TEST_F(CanvasRegistryTest, OrderFollowsSortingAndHierarchyChanges) {
  Canvas* a = makeCanvas("A");
  SceneObject* group = world.createObject("Group");
  Canvas* b = makeCanvas("B");
  Canvas* c = makeCanvas("C");
  SceneObject* late = world.createObject("Late");
  SceneObject* ao = a->object();
  SceneObject* bo = b->object();
  SceneObject* co = c->object();
  struct Step {
    const char* name;
    std::function<void()> change;
    Names expected;
  };
  // The steps build on each other, so their order matters: each change starts from the scene the
  // one before it left. The root objects start as A, Group, B, C, Late, which is why a canvas
  // moved under Group comes before B and one moved under Late comes after C.
  const Step steps[] = {
      {"ties go in hierarchy order", [] {}, {"A", "B", "C"}},
      {"a lower sortingOrder comes first", [&] { c->sortingOrder = -1; }, {"C", "A", "B"}},
      {"a higher sortingOrder comes last", [&] { c->sortingOrder = 0, a->sortingOrder = 3; }, {"B", "C", "A"}},
      {"back to a tie", [&] { a->sortingOrder = 0; }, {"A", "B", "C"}},
      {"moved under a later root", [&] { ao->setParent(late); }, {"B", "C", "A"}},
      {"moved under an earlier root", [&] { co->setParent(group); }, {"C", "B", "A"}},
      {"two under one parent, in child order", [&] { bo->setParent(group); }, {"C", "B", "A"}},
      {"sibling order changes", [&] { bo->setSiblingIndex(0); }, {"B", "C", "A"}},
      {"inside another canvas it is no root", [&] { co->setParent(ao); }, {"B", "A"}},
      {"taken out again it is a root, last", [&] { co->setParent(nullptr); }, {"B", "A", "C"}},
      {"an earlier root destroyed", [&] { world.destroy(group); }, {"A", "C"}},
      {"hidden canvas skipped", [&] { late->setActive(false); }, {"C"}},
      {"shown again", [&] { late->setActive(true); }, {"A", "C"}},
      {"disabled canvas skipped", [&] { a->setEnabled(false); }, {"C"}},
      {"a disabled canvas still owns what is inside it", [&] { co->setParent(ao); }, {}},
      {"enabled again", [&] { a->setEnabled(true); }, {"A"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.change();
    EXPECT_EQ(order(), s.expected);
  }
}

TEST_F(CanvasRegistryTest, DestroyedCanvasesLeaveTheList) {
  Canvas* a = makeCanvas("A");
  Canvas* b = makeCanvas("B");
  Canvas* c = makeCanvas("C");
  Canvas* nested = box(c->object(), "Inner", Vec2(0), Vec2(10))->object()->addComponent<Canvas>();
  ASSERT_TRUE(nested->hasAwoken());
  // The nested canvas is registered like the others although it is never drawn as a root, hence 4
  // with three roots.
  EXPECT_EQ(world.canvases().canvasCount(), 4u);

  world.destroy(b);  // the component alone
  EXPECT_EQ(order(), (Names{"A", "C"}));
  EXPECT_EQ(world.canvases().canvasCount(), 3u);

  // Two registrations go at once, C and Inner, so the count falls from 3 to 1.
  world.destroy(c->object());  // the object, with the canvas nested below it
  EXPECT_EQ(order(), (Names{"A"}));
  EXPECT_EQ(world.canvases().canvasCount(), 1u);

  // Gone before the end of the frame releases them, and not back after it.
  world.step(0.016f);
  EXPECT_EQ(order(), (Names{"A"}));
  world.destroy(a->object());
  EXPECT_TRUE(order().empty());
  EXPECT_EQ(world.canvases().canvasCount(), 0u);
}

TEST_F(CanvasRegistryTest, ACanvasOnAHiddenObjectJoinsWhenFirstShown) {
  SceneObject* o = world.createObject("Later");
  o->setActive(false);
  Canvas* c = o->addComponent<Canvas>();
  // A component wakes only once its object is active, and until then the canvas is not listed.
  EXPECT_FALSE(c->hasAwoken());
  EXPECT_TRUE(order().empty());
  o->setActive(true);
  EXPECT_EQ(order(), (Names{"Later"}));
  EXPECT_EQ(world.canvases().canvasCount(), 1u);
}

TEST(CanvasRegistry, RegisteringTwiceOrNullChangesNothing) {
  HeadlessPlatform platform;
  World world{platform};
  // Adding the component to an active object already registers it, so the explicit add that
  // follows is the repeat.
  Canvas* c = world.createObject("Hud")->addComponent<Canvas>();
  CanvasRegistry& r = world.canvases();
  r.add(c);
  r.add(nullptr);
  r.remove(nullptr);
  EXPECT_EQ(r.canvasCount(), 1u);
  EXPECT_EQ(r.rootsInDrawOrder(world), std::vector<Canvas*>{c});
  // Only the registration goes here; the component stays alive, so adding it again brings it back
  // to the list.
  r.remove(c);
  EXPECT_EQ(r.canvasCount(), 0u);
  EXPECT_TRUE(r.rootsInDrawOrder(world).empty());
  r.add(c);
  EXPECT_EQ(r.rootsInDrawOrder(world), std::vector<Canvas*>{c});
}

}  // namespace
}  // namespace eng
