/*
 * Checks which graphics lie under a pixel and in what order, how that follows the draw order of
 * elements and canvases, and how group alpha multiplies down the tree. The fixture builds one
 * canvas with four overlapping images, and at() reduces a raycast to object names, front first, to
 * compare with a list. Draw order runs the other way, back to front. Tests change the tree, the
 * flags or the window and cast again at once, so each cast has to reflect the current state.
 */
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas_group.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_test_support.h"

namespace eng {
namespace {
using namespace uitest;

// Also checks that each hit's graphic sits on the object reported with it, so each test that goes
// through at() covers this. EXPECT_EQ does not stop the function, and the list still comes back
// whole.
std::vector<std::string> names(const std::vector<UiHit>& hits) {
  std::vector<std::string> out;
  for (const UiHit& h : hits) {
    EXPECT_EQ(h.graphic->object(), h.object);
    out.push_back(h.object->name());
  }
  return out;
}

std::vector<std::string> names(const std::vector<UiGraphic*>& gs) {
  std::vector<std::string> out;
  for (UiGraphic* g : gs) out.push_back(g->object()->name());
  return out;
}

class UiRaycastTest : public UiFixture {
 protected:
  // Positions are offsets from the parent's lower-left corner and add up: First is at 50 + 10 = 60
  // and Inner at 60 + 40 = 100. Inner is created last but drawn before Second, because order
  // follows the tree and not creation.
  void SetUp() override {
    back = makeCanvas("Back", 0);
    // Panel (50, 50) .. (350, 350) holds First (60, 60) .. (260, 260) with Inner
    // (100, 100) .. (160, 160) in it, and Second (100, 100) .. (300, 300) after it.
    panel = image(back->object(), "Panel", Vec2(50, 50), Vec2(300, 300));
    first = image(panel->object(), "First", Vec2(10, 10), Vec2(200, 200));
    second = image(panel->object(), "Second", Vec2(50, 50), Vec2(200, 200));
    inner = image(first->object(), "Inner", Vec2(40, 40), Vec2(60, 60));
  }
  // At the 1224 x 684 window a pixel is a canvas unit, so tests can use the coordinates above
  // directly; after a resize they must be scaled.
  std::vector<std::string> at(Vec2 px, unsigned mask = kAllLayers) { return names(raycast(world, px, mask)); }
  using Names = std::vector<std::string>;

  Canvas* back = nullptr;
  UiImage *panel = nullptr, *first = nullptr, *second = nullptr, *inner = nullptr;
};

TEST_F(UiRaycastTest, HitsComeFrontToBackInDrawOrder) {
  // A parent comes first, then each child with its whole subtree. (120, 120) lies inside all four
  // images, so the hits there are this list reversed.
  EXPECT_EQ(names(drawOrder(*back)), (Names{"Panel", "First", "Inner", "Second"}));
  // Later siblings are in front of earlier ones and their children; children in front of
  // their parents.
  EXPECT_EQ(at(Vec2(120, 120)), (Names{"Second", "Inner", "First", "Panel"}));
  EXPECT_EQ(at(Vec2(55, 55)), (Names{"Panel"}));
  EXPECT_EQ(at(Vec2(70, 70)), (Names{"First", "Panel"}));
  EXPECT_TRUE(at(Vec2(10, 10)).empty());
  EXPECT_EQ(raycastFirst(world, Vec2(120, 120)).graphic, second);
  // A miss gives a hit with a null object, which callers can test for.
  EXPECT_EQ(raycastFirst(world, Vec2(10, 10)).object, nullptr);
  // Reordering siblings reorders the hits.
  second->object()->setSiblingIndex(0);
  EXPECT_EQ(at(Vec2(120, 120)), (Names{"Inner", "First", "Second", "Panel"}));
}

TEST_F(UiRaycastTest, CanvasesGoBySortingOrderThenHierarchy) {
  Canvas* front = makeCanvas("Front", 5);
  Canvas* tie = makeCanvas("Tie", 0);
  image(front->object(), "OnFront", Vec2(100, 100), Vec2(10, 10));
  image(tie->object(), "OnTie", Vec2(100, 100), Vec2(10, 10));
  // Front is highest; Tie ties with Back and comes later in the hierarchy.
  EXPECT_EQ(canvasesInDrawOrder(world), (std::vector<Canvas*>{back, tie, front}));
  EXPECT_EQ(at(Vec2(105, 105)), (Names{"OnFront", "OnTie", "Second", "Inner", "First", "Panel"}));
  // The new order counts from the next raycast on. Canvases do not interleave: all of Back's hits
  // come before those of Front (5) and Tie (0).
  back->sortingOrder = 9;
  EXPECT_EQ(at(Vec2(105, 105)), (Names{"Second", "Inner", "First", "Panel", "OnFront", "OnTie"}));
}

TEST_F(UiRaycastTest, SkipsWhatIsHiddenOffMaskedOrBlocked) {
  const Vec2 p(120, 120);
  // Each change has an undo, and the loop checks the full list after it, so a case that leaks
  // state fails under its own name and not in the next one.
  struct Case {
    const char* name;
    std::function<void()> change, undo;
    Names expected;
  };
  // Added before the table because the lambdas use it. Enabled and with blocksRaycasts still on,
  // it changes nothing, as the checks after each undo confirm.
  UiCanvasGroup* group = panel->object()->addComponent<UiCanvasGroup>();
  // What is inherited differs: an inactive object or a group with blocksRaycasts off removes the
  // whole subtree, while raycastTarget, the layer and a disabled graphic affect only the one
  // element. So with raycastTarget off on First, Inner is still hit.
  const Case cases[] = {
      {"hidden object", [&] { second->object()->setActive(false); }, [&] { second->object()->setActive(true); },
       {"Inner", "First", "Panel"}},
      {"hidden parent hides the subtree", [&] { first->object()->setActive(false); },
       [&] { first->object()->setActive(true); }, {"Second", "Panel"}},
      {"hidden canvas", [&] { back->object()->setActive(false); }, [&] { back->object()->setActive(true); }, {}},
      {"disabled canvas", [&] { back->setEnabled(false); }, [&] { back->setEnabled(true); }, {}},
      {"disabled graphic", [&] { inner->setEnabled(false); }, [&] { inner->setEnabled(true); },
       {"Second", "First", "Panel"}},
      {"raycastTarget off", [&] { first->raycastTarget = false; }, [&] { first->raycastTarget = true; },
       {"Second", "Inner", "Panel"}},
      {"group stops raycasts below it", [&] { group->blocksRaycasts = false; }, [&] { group->blocksRaycasts = true; },
       {}},
      {"a disabled group does not", [&] { group->blocksRaycasts = false; group->setEnabled(false); },
       [&] { group->blocksRaycasts = true; group->setEnabled(true); }, {"Second", "Inner", "First", "Panel"}},
      {"group on one branch", [&] { first->object()->addComponent<UiCanvasGroup>()->blocksRaycasts = false; },
       [&] { world.destroy(first->object()->getComponent<UiCanvasGroup>()); }, {"Second", "Panel"}},
      {"layer outside the mask", [&] { inner->object()->setLayer(kDefaultLayer); },
       [&] { inner->object()->setLayer(kUILayer); }, {"Second", "First", "Panel"}},
      {"moved away", [&] { second->rect()->anchoredPosition = Vec2(500, 500); },
       [&] { second->rect()->anchoredPosition = Vec2(50, 50); }, {"Inner", "First", "Panel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    // The mask admits only the UI layer; with every layer allowed, the case that moves Inner to
    // the default layer would change nothing.
    EXPECT_EQ(at(p, 1u << kUILayer), c.expected);
    c.undo();
    EXPECT_EQ(at(p, 1u << kUILayer), (Names{"Second", "Inner", "First", "Panel"}));
  }
  // The layer only matters through the mask.
  inner->object()->setLayer(kDefaultLayer);
  EXPECT_EQ(at(p, kAllLayers), (Names{"Second", "Inner", "First", "Panel"}));
}

TEST_F(UiRaycastTest, TextsAreNotHitUnlessAsked) {
  // Covers Second completely and is its child, so it would be the front hit wherever Second is, if
  // it took raycasts.
  UiText* label = box(second->object(), "Label", Vec2(0), Vec2(200, 200))->object()->addComponent<UiText>();
  EXPECT_FALSE(label->raycastTarget);
  EXPECT_EQ(at(Vec2(120, 120)).front(), "Second");
  label->raycastTarget = true;
  EXPECT_EQ(at(Vec2(120, 120)).front(), "Label");
}

TEST_F(UiRaycastTest, AGraphicWithoutARectIsNeitherDrawnNorHitAndIsLoggedOnce) {
  // Must exist before the first walk over the canvas, which is when the message is logged. The
  // count of one covers all captured lines, so the raycast after drawOrder must not log it again.
  LogCapture logged;
  SceneObject* bare = world.createObject("Bare", back->object());
  bare->addComponent<UiImage>();
  EXPECT_EQ(names(drawOrder(*back)), (Names{"Panel", "First", "Inner", "Second"}));
  at(Vec2(120, 120));
  EXPECT_TRUE(logged.has("UiImage on Back/Bare has no UiRect"));
  EXPECT_EQ(logged.lines.size(), 1u);
}

TEST_F(UiRaycastTest, ButtonsOnParentsOfTheHitAreFound) {
  UiButton* button = panel->object()->addComponent<UiButton>();
  // The hit is Second, which has no button; the search climbs to Panel and finds it there.
  const UiHit hit = raycastFirst(world, Vec2(120, 120));
  EXPECT_EQ(findInParents<UiButton>(hit.object), button);
  EXPECT_EQ(UiSystem::findInParents<UiButton>(inner->object()), button);
  // The search goes only upwards: Back is above the button, so nothing is found. A null start
  // gives null as well.
  EXPECT_EQ(findInParents<UiButton>(back->object()), nullptr);
  EXPECT_EQ(findInParents<UiButton>(nullptr), nullptr);
}

TEST_F(UiRaycastTest, HitsFollowTheWindowSize) {
  for (Vec2 screen : {Vec2(2448, 1368), Vec2(800, 600), Vec2(1920, 1080)}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    platform.setScreenSize(screen);
    // The images hang from the canvas's lower-left corner, so their pixel positions are just
    // multiplied by k. At 2448 x 1368, (55, 55) becomes (110, 110), still in the strip that only
    // Panel covers.
    const float k = fitScale(screen);
    EXPECT_EQ(at(Vec2(55, 55) * k), (Names{"Panel"}));
    EXPECT_EQ(at(Vec2(120, 120) * k), (Names{"Second", "Inner", "First", "Panel"}));
    EXPECT_TRUE(at(Vec2(40, 40) * k).empty());
  }
}

// ---- alpha through groups ----

TEST_F(UiRaycastTest, EffectiveAlphaMultipliesEveryEnabledGroupAbove) {
  // The graphic's own alpha is a factor too, which is why the case with all groups at 1 expects
  // 0.5.
  inner->color.a = 0.5f;
  UiCanvasGroup* onPanel = panel->object()->addComponent<UiCanvasGroup>();
  UiCanvasGroup* onFirst = first->object()->addComponent<UiCanvasGroup>();
  UiCanvasGroup* onInner = inner->object()->addComponent<UiCanvasGroup>();
  struct Case {
    float panel, first, inner;
    bool firstEnabled;
    float expected;
  };
  // The fourth case gives 0.5 * 0.5 * 0.4 * 0.5 = 0.05, so a group on the graphic's own object
  // counts as well. With First's group disabled its 0.4 drops out: 0.5 * 0.5 * 1 = 0.25.
  const Case cases[] = {
      {1, 1, 1, true, 0.5f},      {0.5f, 1, 1, true, 0.25f}, {0.5f, 0.4f, 1, true, 0.1f},
      {0.5f, 0.4f, 0.5f, true, 0.05f}, {0.5f, 0.4f, 1, false, 0.25f}, {0, 1, 1, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.panel << " " << c.first << " " << c.inner << " " << c.firstEnabled);
    onPanel->alpha = c.panel;
    onFirst->alpha = c.first;
    onInner->alpha = c.inner;
    // Set on every pass, because the groups are shared and the case after the disabled one needs
    // this one on again.
    onFirst->setEnabled(c.firstEnabled);
    EXPECT_NEAR(inner->effectiveAlpha(), c.expected, 1e-6f);
    // A sibling branch sees only the groups above it.
    EXPECT_NEAR(second->effectiveAlpha(), c.panel, 1e-6f);
  }
}

}  // namespace
}  // namespace eng
