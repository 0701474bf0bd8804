/*
 * Checks how a renderer's name, its sample limit and the chosen settings become a RenderQuality,
 * and which 3D scale that quality then gives a window. The first test pins down which names count
 * as software; the second takes its expected light and filter flags from the same
 * isSoftwareRenderer, so it leans on the first. The last holds the automatic scale to its pixel
 * budget and its lower limit.
 */
#include "engine/render/gl/render_quality.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(RenderQuality, SoftwareRenderersAreKnownByName) {
  struct Case {
    const char* name;
    bool software;
  };
  // The AMD name contains "LLVM" too, so matching on that word alone would take a real GPU for
  // software. An empty name counts as hardware.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Google SwiftShader", true},
      {"Software Rasterizer", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"Mali-G78", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isSoftwareRenderer(c.name), c.software) << c.name;
}

TEST(RenderQuality, EachRendererGetsWhatItCanAfford) {
  struct Case {
    const char* what;
    const char* renderer;
    int maxSamples;
    AntiAliasing aa;
    float renderScale;
    int samples;
    bool edgeFilter;
    float scaleAt1224, scaleAt1080p;
  };
  // A renderScale of 0 leaves the scale automatic. Samples stop at maxSamples: 4 wanted with a
  // limit of 2 gives 2. 1224x684 is about 0.84 million pixels and stays whole; 1920x1080 at 0.695
  // per side draws about 1.0 of its 2.07 million.
  const Case cases[] = {
      {"a GPU: 4x multisampling, every pixel", "Mali-G78", 16, AntiAliasing::Auto, 0, 4, false, 1, 1},
      {"a GPU with 2 samples at most", "Adreno (TM) 506", 2, AntiAliasing::Auto, 0, 2, false, 1, 1},
      {"software: no multisampling, fewer pixels in a large window", "llvmpipe", 4, AntiAliasing::Auto, 0, 1, false, 1,
       0.695f},
      {"software, multisampling asked for", "llvmpipe", 4, AntiAliasing::Multisample, 0, 4, false, 1, 0.695f},
      {"the edge filter asked for", "Mali-G78", 16, AntiAliasing::EdgeFilter, 0, 1, true, 1, 1},
      {"no smoothing asked for", "Mali-G78", 16, AntiAliasing::None, 0, 1, false, 1, 1},
      {"a fixed scale", "llvmpipe", 4, AntiAliasing::Auto, 0.6f, 1, false, 0.6f, 0.6f},
      {"a fixed scale is kept to 0.25 .. 1", "Mali-G78", 4, AntiAliasing::Auto, 7, 4, false, 1, 1},
      {"a tiny fixed scale", "Mali-G78", 4, AntiAliasing::Auto, 0.01f, 4, false, 0.25f, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RenderQuality q = chooseRenderQuality(c.renderer, c.maxSamples, c.aa, c.renderScale);
    EXPECT_EQ(q.samples, c.samples);
    EXPECT_EQ(q.edgeFilter, c.edgeFilter);
    // A software renderer lights maps at the vertices and reads one mipmap level.
    EXPECT_EQ(q.pixelLight, !isSoftwareRenderer(c.renderer));
    EXPECT_EQ(q.trilinear, !isSoftwareRenderer(c.renderer));
    EXPECT_NEAR(q.scaleFor({1224, 684}), c.scaleAt1224, 0.005f);
    EXPECT_NEAR(q.scaleFor({1920, 1080}), c.scaleAt1080p, 0.005f);
  }
}

TEST(RenderQuality, TheAutomaticScaleKeepsToItsBudgetButNotBelowHalf) {
  RenderQuality q = chooseRenderQuality("llvmpipe", 4, AntiAliasing::Auto, 0);
  for (const Vec2 w : {Vec2(1224, 684), Vec2(1920, 1080), Vec2(2560, 1440)}) {
    const float s = q.scaleFor(w);
    // The scale applies to both sides, so the pixel count falls with its square; the 0.1% leaves
    // room for float rounding.
    EXPECT_LE(w.x * s * w.y * s, float(RenderQuality::kSoftwarePixels) * 1.001f) << w.x;
  }
  // The budget alone would ask for about 0.17 here, so the lower limit wins and the budget is
  // exceeded.
  EXPECT_FLOAT_EQ(q.scaleFor({7680, 4320}), RenderQuality::kMinScale);
  EXPECT_FLOAT_EQ(q.scaleFor({0, 0}), 1.0f);  // a window not there yet
  EXPECT_EQ(q.describe({1920, 1080}), "software renderer: no multisampling, 3D view at 69%");
  EXPECT_EQ(chooseRenderQuality("Mali-G78", 4, AntiAliasing::Auto, 0).describe({1224, 684}),
            "4x multisampling, 3D view at 100%");
}

}  // namespace
}  // namespace eng
