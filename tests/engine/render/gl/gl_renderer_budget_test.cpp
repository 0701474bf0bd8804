// What the renderer does to stay in its frame budget, in a real window: only what a camera
// sees is drawn, the 3D view may be drawn at a share of the window's size (the interface never
// is), and edges are smoothed by multisampling or the edge filter when asked. Needs a display
// (CTest runs these under Xvfb with Mesa).
#include <gtest/gtest.h>

#include "tests/engine/render/gl/gl_window_fixture.h"

namespace eng {
namespace {

class GlRendererBudgetTest : public GlWindowTest {
 protected:
  // Pixels on rows through a box turned 30 degrees whose colour lies between the box's and the
  // sky's: smoothed edges have them, exact edges do not.
  int blendedEdgePixels(const Rgb& boxColour) {
    int blended = 0;
    const Rgb sky = background();
    for (int y = 100; y < 240; y += 7)
      for (int x = 150; x < 460; ++x) {
        const Rgb c = at(Vec2(x, y));
        if (distance(c, sky) > 30 && distance(c, boxColour) > 30) ++blended;
      }
    return blended;
  }
};

TEST_F(GlRendererBudgetTest, OnlyWhatTheCameraCanSeeIsDrawn) {
  shape("Ahead", "box", {0, 0, 4});
  SceneObject* behind = shape("Behind", "box", {0, 0, -4});
  shape("FarLeft", "box", {-30, 0, 4});
  shape("Below", "box", {0, -20, 4});
  draw();
  EXPECT_EQ(renderer().stats().meshDraws, 1);
  EXPECT_EQ(renderer().stats().culled, 3);
  EXPECT_FALSE(isBackground(centre()));

  // A large object whose middle is behind the camera but which reaches into the view is drawn.
  behind->setLocalScale(Vec3(2, 2, 9));
  draw();
  EXPECT_EQ(renderer().stats().meshDraws, 2);

  // Turned round, the camera sees the other one.
  behind->setLocalScale(Vec3(1));
  camera->object()->setEulerAngles({0, 180, 0});
  draw();
  EXPECT_EQ(renderer().stats().meshDraws, 1);
  EXPECT_FALSE(isBackground(centre()));
}

// Drawn at half the window's size and scaled up: objects stay where the camera puts them,
// the picture fills the window, and the interface is drawn at the window's own pixels.
TEST_F(GlRendererBudgetTest, AScaledViewStaysInPlaceAndTheInterfaceStaysSharp) {
  SdlPlatformOptions o;
  o.antiAliasing = AntiAliasing::None;
  o.renderScale = 0.5f;
  open(o);
  SceneObject* box = shape("Box", "box", {1, 0.5f, 5}, {0.9f, 0.2f, 0.2f, 1});
  badge(Vec2(22, 22), Vec2(62, 62), Vec4(0, 1, 0, 1));  // canvas units: the canvas is twice the window
  draw();
  EXPECT_EQ(renderer().stats().viewSize, glm::ivec2(kW / 2, kH / 2));
  const Rgb onBox = at(box->position());
  EXPECT_GT(onBox.r, onBox.g + 60) << onBox;
  EXPECT_TRUE(isBackground(at(box->transformPoint({0.9f, 0, 0})))) << at(box->transformPoint({0.9f, 0, 0}));
  // The badge's edges are exact at the window's pixels: no half-drawn border.
  EXPECT_TRUE(near(at(Vec2(11.5f, 11.5f)), Rgb{0, 255, 0}, 1)) << at(Vec2(11.5f, 11.5f));
  EXPECT_TRUE(near(at(Vec2(41.5f, 41.5f)), Rgb{0, 255, 0}, 1)) << at(Vec2(41.5f, 41.5f));
  EXPECT_TRUE(isBackground(at(Vec2(10.5f, 20.5f)))) << at(Vec2(10.5f, 20.5f));
  EXPECT_TRUE(isBackground(at(Vec2(42.5f, 20.5f)))) << at(Vec2(42.5f, 20.5f));
  EXPECT_GT(renderer().frameTarget().bytes(), 0);
}

// Drawn at the window's own size without multisampling or filter, the view goes straight into
// the window: no buffers of its own.
TEST_F(GlRendererBudgetTest, AFullSizeViewWithoutSmoothingHasNoBuffersOfItsOwn) {
  shape("Box", "box", {0, 0, 4});
  draw();
  EXPECT_EQ(renderer().stats().viewSize, glm::ivec2(kW, kH));
  EXPECT_EQ(renderer().frameTarget().bytes(), 0);
  EXPECT_EQ(renderer().frameTarget().samples(), 0);
}

// Exact edges have only the box's and the sky's colours; multisampling and the edge filter
// smooth them, each keeping the box where it is.
TEST_F(GlRendererBudgetTest, EdgesAreSmoothedAsAsked) {
  struct Case {
    AntiAliasing aa;
    bool smooth;
    bool multisampled;
    bool ownBuffers;
  };
  for (const Case c : {Case{AntiAliasing::None, false, false, false}, Case{AntiAliasing::Multisample, true, true, true},
                       Case{AntiAliasing::EdgeFilter, true, false, true}}) {
    SCOPED_TRACE(int(c.aa));
    SdlPlatformOptions o;
    o.antiAliasing = c.aa;
    o.renderScale = 1;
    open(o);
    const Vec4 colour(0.1f, 0.8f, 0.2f, 1);
    SceneObject* box = shape("Box", "box", {0, 0, 4}, colour);
    box->setEulerAngles({0, 0, 30});
    box->setLocalScale(Vec3(2));
    draw();
    const Rgb inside = at(box->position());
    EXPECT_GT(inside.g, inside.r + 60) << inside;
    const int blended = blendedEdgePixels(inside);
    if (c.smooth) EXPECT_GT(blended, 20);
    else EXPECT_LT(blended, 3);
    EXPECT_EQ(renderer().frameTarget().samples() > 1, c.multisampled);
    EXPECT_EQ(renderer().frameTarget().bytes() > 0, c.ownBuffers);
  }
}

}  // namespace
}  // namespace eng
