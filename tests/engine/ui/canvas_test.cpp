/*
 * Checks how a canvas turns the window size into a scale and a canvas size, and what happens when
 * one canvas sits inside another. The tests change the window through platform.setScreenSize and
 * then query the same Canvas again, so a scale kept from an earlier window would give a wrong
 * result. Log lines are read through a LogCapture made before the step that should log.
 */
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_support.h"

namespace eng {
namespace {
using namespace uitest;

class UiCanvasTest : public UiFixture {};

struct ScreenCase {
  Vec2 screen;
  float scale;
  Vec2 canvasSize;
};

// The whole reference canvas always fits the window: wider windows match heights and get
// more width, narrower ones match widths and get more height.
TEST_F(UiCanvasTest, FitsTheReferenceInsideAndMapsScreenAndCanvasBothWays) {
  Canvas* c = makeCanvas();
  // The scale is the smaller of width / 1224 and height / 684. At 800 x 600 that is the smaller of
  // 0.654 and 0.877, so the widths match and the height becomes 600 / 0.654 = 918.
  const ScreenCase cases[] = {
      {{1224, 684}, 1, {1224, 684}},
      {{2448, 1368}, 2, {1224, 684}},
      {{1920, 1080}, 1920 / 1224.0f, {1224, 1080 / (1920 / 1224.0f)}},  // 16 : 9 is a little narrower
      {{2560, 1080}, 1080 / 684.0f, {2560 / (1080 / 684.0f), 684}},
      {{1280, 720}, 1280 / 1224.0f, {1224, 720 / (1280 / 1224.0f)}},
      {{800, 600}, 800 / 1224.0f, {1224, 918}},
      {{1280, 1024}, 1280 / 1224.0f, {1224, 1024 / (1280 / 1224.0f)}},
      {{600, 1000}, 600 / 1224.0f, {1224, 2040}},
  };
  for (const ScreenCase& s : cases) {
    SCOPED_TRACE(testing::Message() << s.screen.x << "x" << s.screen.y);
    platform.setScreenSize(s.screen);
    expectNear(c->screenSize(), s.screen);
    EXPECT_NEAR(c->scaleFactor(), s.scale, 1e-5f);
    expectNear(c->canvasSize(), s.canvasSize);
    expectRect(c->canvasRect(), {{0, 0}, s.canvasSize});
    // Origins and far corners meet; the centre maps to the centre.
    expectNear(c->screenToCanvas(Vec2(0)), Vec2(0));
    expectNear(c->screenToCanvas(s.screen), s.canvasSize);
    expectNear(c->canvasToScreen(s.canvasSize * 0.5f), s.screen * 0.5f);
    for (Vec2 px : {Vec2(13, 600), Vec2(799.5f, 0.25f)}) {
      expectNear(c->canvasToScreen(c->screenToCanvas(px)), px);
      expectNear(c->screenToCanvas(px), px / s.scale);
    }
  }
}

TEST_F(UiCanvasTest, AReferenceResolutionChangesTheScale) {
  Canvas* c = makeCanvas();
  c->referenceResolution = Vec2(1920, 1080);
  platform.setScreenSize(Vec2(1224, 684));
  // The ratios are 1224 / 1920 = 0.6375 and 684 / 1080 = 0.6333. The second is smaller, so heights
  // match and the canvas width grows to about 1932.6.
  EXPECT_NEAR(c->scaleFactor(), 684 / 1080.0f, 1e-6f);
  expectNear(c->canvasSize(), Vec2(1224 * 1080 / 684.0f, 1080), 1e-2f);
}

TEST_F(UiCanvasTest, AnEmptyScreenOrBadReferenceFallsBackToScaleOne) {
  LogCapture logged;
  Canvas* c = makeCanvas("Hud");
  platform.setScreenSize(Vec2(640, 0));
  EXPECT_EQ(c->scaleFactor(), 1.0f);
  EXPECT_TRUE(logged.has("Canvas on Hud"));
  // Logged once, not on every query.
  const auto lines = logged.lines.size();
  c->scaleFactor();
  EXPECT_EQ(logged.lines.size(), lines);
}

TEST_F(UiCanvasTest, ACanvasInsideAnotherIsPartOfTheOuterOne) {
  LogCapture logged;
  Canvas* outer = makeCanvas("Outer");
  UiRect* inner = box(outer->object(), "Inner", Vec2(100, 100), Vec2(200, 200));
  Canvas* nested = inner->object()->addComponent<Canvas>();
  EXPECT_TRUE(logged.has("Outer/Inner"));
  EXPECT_FALSE(nested->isRoot());
  EXPECT_TRUE(outer->isRoot());
  UiRect* child = box(inner->object(), "Child", Vec2(10, 10), Vec2(5, 5));
  // The search for a canvas passes over the nested one. Positions therefore add up in the outer
  // canvas's units: 100 for Inner plus 10 for Child gives 110.
  EXPECT_EQ(child->canvas(), outer);
  expectRect(inner->canvasRect(), {{100, 100}, {300, 300}});
  expectRect(child->canvasRect(), {{110, 110}, {115, 115}});
  EXPECT_EQ(canvasesInDrawOrder(world), std::vector<Canvas*>{outer});
}

}  // namespace
}  // namespace eng
