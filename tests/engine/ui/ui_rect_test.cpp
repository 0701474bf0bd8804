/*
 * Checks how an element's anchors, pivot, anchored position, size delta and scale turn into
 * rectangles in canvas units and in window pixels, and how the setters work back from a wanted
 * place to those fields. The fixture builds one canvas holding one fixed-size panel; the tests add
 * elements under either, or under nothing, change fields, scales or the window size, and read the
 * rects again. No layout call comes between a change and the next read, so results must follow the
 * current values. Expected rects are either worked out by hand from the panel's corners or
 * computed from the anchor points.
 */
#include "engine/ui/ui_rect.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_support.h"

namespace eng {
namespace {
using namespace uitest;

// GoogleTest builds a new fixture for each test, so changes to the panel or the window carry over
// only between the passes of a loop inside one test.
class UiRectTest : public UiFixture {
 protected:
  void SetUp() override {
    canvas = makeCanvas();
    // 400 x 200 around (712, 392) on the 1224 x 684 canvas: (512, 292) .. (912, 492).
    parent = createUiElement(world, "Panel", canvas->object());
    // Anchors and pivot keep their defaults, which centre the element on its parent: 612 + 100 =
    // 712 and 342 + 50 = 392. Other defaults would shift the hand-worked rects under the panel.
    parent->sizeDelta = Vec2(400, 200);
    parent->anchoredPosition = Vec2(100, 50);
  }
  Canvas* canvas = nullptr;
  UiRect* parent = nullptr;
};

// parentScale goes on the shared panel and scale on the element itself, each for x and y alike.
struct LayoutCase {
  const char* name;
  float parentScale;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  float scale;
  Rect expected;  // canvas units
};

TEST_F(UiRectTest, AnchorsPivotSizeAndPositionGiveTheCanvasRect) {
  // Size is the anchor span plus sizeDelta, and the pivot lands at its own fraction of that span,
  // moved by anchoredPosition. With the off-centre pivot the size is 400 - 20 = 380 by 200 - 40 =
  // 160 and the pivot is at (512, 492) + (5, -5) = (517, 487), giving (517, 327) .. (897, 487). A
  // doubled parent doubles offsets and sizes too: the left edge is 312 + 2 * 10 = 332 and the
  // width 2 * 30 = 60.
  const LayoutCase cases[] = {
      {"fixed, centred", 1, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, 1, {{662, 367}, {762, 417}}},
      {"fixed, lower-left corner", 1, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, 1, {{522, 312}, {552, 352}}},
      {"fixed, lower-right, pivot there", 1, {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 20}, 1,
       {{852, 302}, {902, 322}}},
      {"stretched over the parent", 1, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, 1, {{512, 292}, {912, 492}}},
      {"stretched, inset", 1, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, 1, {{522, 312}, {902, 472}}},
      {"stretched, off-centre pivot moves with the position", 1, {0, 0}, {1, 1}, {0, 1}, {5, -5}, {-20, -40}, 1,
       {{517, 327}, {897, 487}}},
      {"top bar stretched across", 1, {0, 1}, {1, 1}, {.5f, 1}, {0, -5}, {0, 30}, 1, {{512, 457}, {912, 487}}},
      {"own scale 2 about a corner pivot", 1, {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {10, 10}, 2,
       {{712, 392}, {732, 412}}},
      {"own scale 0.5 about the centre", 1, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, .5f,
       {{687, 367}, {737, 417}}},
      // The parent doubled about its pivot (712, 392): (312, 192) .. (1112, 592).
      {"fixed, under a doubled parent", 2, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, 1, {{332, 232}, {392, 312}}},
      {"stretched, under a doubled parent", 2, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, 1,
       {{332, 232}, {1092, 552}}},
      {"both scaled", 2, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 10}, .5f, {{1092, 582}, {1112, 592}}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Set on every pass, even to 1, because the panel keeps the scale of the case before.
    parent->object()->setLocalScale(Vec3(c.parentScale, c.parentScale, 1));
    UiRect* r = createUiElement(world, c.name, parent->object());
    r->anchorMin = c.anchorMin;
    r->anchorMax = c.anchorMax;
    r->pivot = c.pivot;
    r->anchoredPosition = c.anchoredPosition;
    r->sizeDelta = c.sizeDelta;
    r->object()->setLocalScale(Vec3(c.scale, c.scale, 1));
    expectRect(r->canvasRect(), c.expected);
    // At 1224 x 684 a canvas unit is a pixel.
    expectRect(r->screenRect(), c.expected);
    EXPECT_EQ(r->parentRect(), parent);
    EXPECT_EQ(r->canvas(), canvas);
    world.destroy(r->object());
  }
}

TEST_F(UiRectTest, RectInParentIsRelativeToTheParentCornerWithOnlyItsOwnScale) {
  parent->object()->setLocalScale(Vec3(2, 2, 1));
  UiRect* r = box(parent->object(), "Item", Vec2(10, 20), Vec2(30, 40));
  // Unequal factors tell the axes apart. Its own scale makes 30 x 40 into 15 x 80, so rectInParent
  // ends at (25, 100); the parent's 2 then gives 30 x 160 on the canvas. size() stays 30 x 40
  // because it leaves scale out.
  r->object()->setLocalScale(Vec3(0.5f, 2, 1));
  expectRect(r->rectInParent(), {{10, 20}, {25, 100}});
  expectRect(r->canvasRect(), {{332, 232}, {362, 392}});
  expectNear(r->lossyScale(), Vec2(1, 4));
  expectNear(r->size(), Vec2(30, 40));
}

TEST_F(UiRectTest, NestsThroughSeveralLevelsAndPassesOverObjectsWithoutARect) {
  UiRect* middle = createUiElement(world, "Middle", parent->object());
  middle->anchorMin = Vec2(0);
  middle->anchorMax = Vec2(1);
  middle->sizeDelta = Vec2(-100, -100);  // (562, 342) .. (862, 442)
  SceneObject* plain = world.createObject("Plain", middle->object());
  plain->setLocalScale(Vec3(5, 5, 1));  // not an element: its scale plays no part
  UiRect* corner = createUiElement(world, "Corner", plain);
  // Anchored to the top-right corner of Middle, through Plain. If Plain's scale counted, the rect
  // would be 100 x 50 instead of 20 x 10.
  corner->anchorMin = corner->anchorMax = corner->pivot = Vec2(1);
  corner->sizeDelta = Vec2(20, 10);
  expectRect(middle->canvasRect(), {{562, 342}, {862, 442}});
  expectRect(corner->canvasRect(), {{842, 432}, {862, 442}});
  EXPECT_EQ(corner->parentRect(), middle);
}

TEST_F(UiRectTest, TheCanvasObjectSpansTheCanvasWhateverItsFields) {
  UiRect* root = canvas->object()->getComponent<UiRect>();
  // These fields and the scale below would move and resize an ordinary element; on the canvas
  // object the layout ignores them.
  root->sizeDelta = Vec2(5, 5);
  root->anchoredPosition = Vec2(300, 300);
  canvas->object()->setLocalScale(Vec3(3, 3, 1));
  platform.setScreenSize(Vec2(800, 600));
  // The scale is 800 / 1224, about 0.654, so 600 pixels of height make 918 canvas units.
  const Vec2 size(1224, 600 / (800 / 1224.0f));  // matched widths: the canvas is taller
  expectRect(root->canvasRect(), {{0, 0}, size});
  expectRect(root->screenRect(), {{0, 0}, {800, 600}});
  EXPECT_EQ(root->parentRect(), nullptr);
  // Its children are laid out in it as if the canvas were their parent.
  UiRect* full = createUiElement(world, "Full", canvas->object());
  full->anchorMin = Vec2(0);
  full->anchorMax = Vec2(1);
  full->sizeDelta = Vec2(0);
  expectRect(full->canvasRect(), {{0, 0}, size});
  EXPECT_EQ(full->parentRect(), root);
}

TEST_F(UiRectTest, WithoutACanvasElementsUseAReferenceCanvasAtScaleOne) {
  UiRect* loose = createUiElement(world, "Loose", nullptr);
  // Centred on 1224 x 684, that is on (612, 342), so the left edge is 612 - 50 = 562 and the
  // bottom 342 - 20 = 322.
  loose->sizeDelta = Vec2(100, 40);
  EXPECT_EQ(loose->canvas(), nullptr);
  expectRect(loose->canvasRect(), {{562, 322}, {662, 362}});
  expectRect(loose->screenRect(), loose->canvasRect());
}

// Offsets run from the anchor corners to the rect's corners, so a negative offsetMax pulls the
// top-right corner inwards.
struct OffsetCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot;
  Vec2 offsetMin, offsetMax;  // set in this order
};

TEST_F(UiRectTest, OffsetsPlaceTheCornersRelativeToTheAnchorCorners) {
  const OffsetCase cases[] = {
      {"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {10, 20}, {-30, -40}},
      {"stretched, corner pivot", {0, 0}, {1, 1}, {0, 1}, {-5, 0}, {5, 15}},
      {"fixed point", {.5f, .5f}, {.5f, .5f}, {.25f, .75f}, {-50, -10}, {60, 30}},
      {"stretched across the top", {0, 1}, {1, 1}, {.5f, 1}, {8, -30}, {-8, 0}},
  };
  // Read once before the loop, which holds because this test never changes the panel.
  const Rect p = parent->canvasRect();
  for (const OffsetCase& c : cases) {
    SCOPED_TRACE(c.name);
    UiRect* r = createUiElement(world, c.name, parent->object());
    r->anchorMin = c.anchorMin;
    r->anchorMax = c.anchorMax;
    r->pivot = c.pivot;
    // Position and size start away from zero, so a setter that ignored the current values would
    // shift the corner it must leave alone.
    r->anchoredPosition = Vec2(7, -3);
    r->sizeDelta = Vec2(11, 13);
    const Vec2 anchorLow = p.pointAt(c.anchorMin);
    const Vec2 anchorHigh = p.pointAt(c.anchorMax);
    // Reading: the corners sit at the anchors plus the offsets.
    expectNear(r->canvasRect().min, anchorLow + r->offsetMin());
    expectNear(r->canvasRect().max, anchorHigh + r->offsetMax());
    // Writing one corner leaves the other where it was.
    const Vec2 highBefore = r->canvasRect().max;
    // In the first case the low anchor is (512, 292), so the corner moves to (522, 312). The later
    // setOffsetMax puts the other at (912, 492) + (-30, -40) = (882, 452).
    r->setOffsetMin(c.offsetMin);
    expectNear(r->offsetMin(), c.offsetMin);
    expectNear(r->canvasRect().min, anchorLow + c.offsetMin);
    expectNear(r->canvasRect().max, highBefore);
    r->setOffsetMax(c.offsetMax);
    expectNear(r->offsetMax(), c.offsetMax);
    expectNear(r->offsetMin(), c.offsetMin);
    expectRect(r->canvasRect(), {anchorLow + c.offsetMin, anchorHigh + c.offsetMax});
  }
}

struct LocalCase {
  const char* name;
  Vec2 parentPivot, anchorMin, anchorMax, pivot;
  float parentScale;
};

// Local position is measured in the parent's own units. In the scaled case the panel spans (-88,
// 392) .. (712, 792) with its pivot at (712, 392), and the child's pivot is at (312, 792) + 2 *
// (3, 4) = (318, 800). The difference (-394, 408) divided by 2 gives (-197, 204).
TEST_F(UiRectTest, LocalPositionIsThePivotRelativeToTheParentPivot) {
  const LocalCase cases[] = {
      {"all centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, 1},
      {"top-left parent pivot, top anchors", {0, 1}, {0, 1}, {0, 1}, {0, 1}, 1},
      {"stretched child", {.5f, .5f}, {0, 0}, {1, 1}, {.2f, .8f}, 1},
      {"scaled parent", {1, 0}, {.5f, 1}, {.5f, 1}, {.5f, .5f}, 2},
  };
  for (const LocalCase& c : cases) {
    SCOPED_TRACE(c.name);
    parent->pivot = c.parentPivot;
    parent->object()->setLocalScale(Vec3(c.parentScale, c.parentScale, 1));
    UiRect* r = createUiElement(world, c.name, parent->object());
    r->anchorMin = c.anchorMin;
    r->anchorMax = c.anchorMax;
    r->pivot = c.pivot;
    r->anchoredPosition = Vec2(3, 4);
    r->sizeDelta = Vec2(40, 20);
    // Read after the panel's pivot and scale are set, since both move its rect. The value stays
    // good for the rest of the pass, where only the child changes.
    const Rect pr = parent->canvasRect();
    const Vec2 parentPivot = pr.pointAt(c.parentPivot);
    // Works out the expected value from canvas rects, independently of localPosition(). It
    // captures r by reference, so each call sees the child's latest place.
    auto pivotOffset = [&] { return (r->canvasRect().pointAt(r->pivot) - parentPivot) / c.parentScale; };
    expectNear(r->localPosition(), pivotOffset());
    for (Vec2 target : {Vec2(0, 0), Vec2(-120, 35.5f), Vec2(10, -60)}) {
      // Moving must not resize, for stretched anchors as well, where the size also depends on the
      // parent.
      const Vec2 sizeBefore = r->size();
      r->setLocalPosition(target);
      expectNear(r->localPosition(), target);
      expectNear(pivotOffset(), target);
      expectNear(r->size(), sizeBefore);
    }
    // Moving by anchoredPosition moves localPosition by the same amount.
    const Vec2 before = r->localPosition();
    r->anchoredPosition += Vec2(5, -7);
    expectNear(r->localPosition(), before + Vec2(5, -7));
    world.destroy(r->object());
  }
}

TEST_F(UiRectTest, SetSizeKeepsThePivotForFixedAndStretchedAnchors) {
  for (bool stretched : {false, true}) {
    SCOPED_TRACE(stretched ? "stretched" : "fixed");
    UiRect* r = createUiElement(world, "Sized", parent->object());
    // The stretched anchors span 320 x 80 of the panel, so a size of 64 x 32 needs a sizeDelta of
    // (-256, -48); with fixed anchors sizeDelta is the size itself.
    r->anchorMin = stretched ? Vec2(0.1f, 0.2f) : Vec2(0.5f);
    r->anchorMax = stretched ? Vec2(0.9f, 0.6f) : Vec2(0.5f);
    r->pivot = Vec2(0.25f, 1);
    r->sizeDelta = Vec2(10, 10);
    const Vec2 pivotBefore = r->canvasRect().pointAt(r->pivot);
    r->setSize(Vec2(64, 32));
    expectNear(r->size(), Vec2(64, 32));
    expectNear(r->canvasRect().size(), Vec2(64, 32));
    expectNear(r->canvasRect().pointAt(r->pivot), pivotBefore);
    world.destroy(r->object());
  }
}

// ---- screen placement, under several window sizes ----

struct WindowCase {
  Vec2 screen;
};
// The first two have the reference's proportions, at one and two times its size. The others are
// taller for their width: 1080 / 1920 = 0.5625 and 600 / 800 = 0.75, against 684 / 1224, about
// 0.559.
const WindowCase kWindows[] = {{{1224, 684}}, {{2448, 1368}}, {{1920, 1080}}, {{800, 600}}};

TEST_F(UiRectTest, SetScreenPositionPutsThePivotOnThePixel) {
  // Unequal parent scales mean that pixels convert back to anchoredPosition by a different factor
  // on each axis. The element's own scale acts about its pivot, so it does not move the point
  // being placed.
  parent->object()->setLocalScale(Vec3(1.5f, 0.75f, 1));
  UiRect* r = createUiElement(world, "Dragged", parent->object());
  r->anchorMin = Vec2(0.2f, 0.1f);
  r->anchorMax = Vec2(0.4f, 0.9f);
  r->pivot = Vec2(0.3f, 0.6f);
  r->object()->setLocalScale(Vec3(2, 2, 1));
  for (const WindowCase& w : kWindows) {
    SCOPED_TRACE(testing::Message() << w.screen.x << "x" << w.screen.y);
    platform.setScreenSize(w.screen);
    // Covers a corner, the centre, points at the window's edges and a half pixel. The element is
    // not reset between targets or windows, so the result must not depend on where it was.
    for (Vec2 px : {Vec2(0, 0), w.screen * 0.5f, Vec2(w.screen.x - 1, 17), Vec2(123.5f, w.screen.y)}) {
      r->setScreenPosition(px);
      expectNear(r->screenRect().pointAt(r->pivot), px, 2e-3f);
    }
    // A screen delta moves the rect by exactly that many pixels.
    const Rect before = r->screenRect();
    // At 1224 x 684 the parent's scale turns this into an anchoredPosition change of 40 / 1.5,
    // about 26.7, and -25 / 0.75, about -33.3.
    r->moveByScreenDelta(Vec2(40, -25));
    expectRect(r->screenRect(), {before.min + Vec2(40, -25), before.max + Vec2(40, -25)}, 2e-3f);
  }
}

TEST_F(UiRectTest, ScreenRectFollowsTheWindowWithTheReferenceFitted) {
  // Pinned to the top-right corner of the canvas, 100 x 50.
  UiRect* pinned = createUiElement(world, "Pinned", canvas->object());
  pinned->anchorMin = pinned->anchorMax = pinned->pivot = Vec2(1);
  pinned->sizeDelta = Vec2(100, 50);
  // Centred on the canvas, 200 x 100.
  UiRect* centred = createUiElement(world, "Centred", canvas->object());
  centred->sizeDelta = Vec2(200, 100);
  for (const WindowCase& w : kWindows) {
    SCOPED_TRACE(testing::Message() << w.screen.x << "x" << w.screen.y);
    platform.setScreenSize(w.screen);
    // Pixels per canvas unit. At 2448 x 1368 it is 2, so the pinned rect is 200 x 100 pixels, from
    // (2248, 1268) to the window's corner.
    const float k = fitScale(w.screen);
    expectRect(pinned->screenRect(), {w.screen - Vec2(100, 50) * k, w.screen}, 2e-3f);
    expectRect(centred->screenRect(), {w.screen * 0.5f - Vec2(100, 50) * k, w.screen * 0.5f + Vec2(100, 50) * k},
               2e-3f);
    EXPECT_TRUE(centred->containsScreenPoint(w.screen * 0.5f));
    // The far edge belongs to the rect; a hundredth of a pixel beyond it does not.
    EXPECT_TRUE(centred->containsScreenPoint(centred->screenRect().max));
    EXPECT_FALSE(centred->containsScreenPoint(centred->screenRect().max + Vec2(0.01f, 0)));
  }
}

TEST_F(UiRectTest, AParentScaledToZeroCannotBePlacedOnTheScreen) {
  LogCapture logged;
  // With a zero x scale no anchoredPosition can reach a given pixel, as the conversion would
  // divide by zero. Both calls must leave the position alone, on the y axis too although its scale
  // is 1, and log the element's path.
  parent->object()->setLocalScale(Vec3(0, 1, 1));
  UiRect* r = createUiElement(world, "Flat", parent->object());
  r->setScreenPosition(Vec2(10, 10));
  r->moveByScreenDelta(Vec2(10, 10));
  expectNear(r->anchoredPosition, Vec2(0));
  EXPECT_TRUE(logged.has("Canvas/Panel/Flat"));
}

}  // namespace
}  // namespace eng
