/*
 * Checks how surfaceParams() folds a MeshRenderer's colour, opacity, emission and named material
 * properties into the few values a surface is drawn with. A table of cases each sets up a fresh
 * renderer and compares the result; separate tests cover the emission scale and the flags derived
 * from alpha and dissolve. Properties that are not set act as neutral values.
 */
#include "engine/render/surface_params.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/render/mesh_renderer.h"

namespace eng {
namespace {

void expectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

struct Case {
  const char* what;
  // Changes a default renderer; the fields after it are what surfaceParams() must then return.
  std::function<void(MeshRenderer&)> set;
  Vec3 base;
  // The colour's alpha times the opacity, held to at most 1: 0.5 * 0.5 = 0.25, while an opacity of
  // 3 gives 1.
  float alpha;
  // The renderer's emission plus _EmissionColor, then multiplied by the strengths and the eyecol
  // tint.
  Vec3 emission;
  float dissolve;
};

TEST(SurfaceParams, MaterialPropertiesActAsDocumentedMultipliers) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"defaults", [](MeshRenderer&) {}, {1, 1, 1}, 1, {0, 0, 0}, 0},
      {"colour and opacity", [](MeshRenderer& r) { r.color = {0.5f, 0.25f, 1, 0.5f}; r.opacity = 0.5f; },
       {0.5f, 0.25f, 1}, 0.25f, {0, 0, 0}, 0},
      {"opacity above one is clamped", [](MeshRenderer& r) { r.opacity = 3; }, {1, 1, 1}, 1, {0, 0, 0}, 0},
      {"emission", [](MeshRenderer& r) { r.emission = {0.2f, 0.4f, 0, 1}; }, {1, 1, 1}, 1, {0.2f, 0.4f, 0}, 0},
      {"_EmissionColor adds",
       [](MeshRenderer& r) { r.emission = {0.2f, 0, 0, 1}; r.setColor("_EmissionColor", {0, 0.3f, 0, 1}); },
       {1, 1, 1}, 1, {0.2f, 0.3f, 0}, 0},
      {"qiangdu scales the glow",
       [](MeshRenderer& r) { r.emission = {0.5f, 0.5f, 0.5f, 1}; r.setFloat("qiangdu", 2); }, {1, 1, 1}, 1,
       {1, 1, 1}, 0},
      {"a negative strength is no glow",
       [](MeshRenderer& r) { r.emission = {0.5f, 0.5f, 0.5f, 1}; r.setFloat("qiangdu", -1); }, {1, 1, 1}, 1,
       {0, 0, 0}, 0},
      {"qdu and qd multiply together",
       [](MeshRenderer& r) {
         // The strengths make 3.5 * 2 = 7, so 0.1 becomes 0.7 and 0.3 becomes 2.1: glow is not cut
         // off at 1.
         r.setColor("_EmissionColor", {0.1f, 0.2f, 0.3f, 1});
         r.setFloat("qdu", 3.5f);
         r.setFloat("qd", 2);
       },
       {1, 1, 1}, 1, {0.7f, 1.4f, 2.1f}, 0},
      {"eyecol tints colour and glow",
       [](MeshRenderer& r) {
         // The tint works per channel on both: green is 0.8 * 0.5 = 0.4 in the base colour and 1 *
         // 0.5 in the glow.
         r.color = {0.8f, 0.8f, 0.8f, 1};
         r.emission = {1, 1, 1, 1};
         r.setColor("eyecol", {1, 0.5f, 0, 1});
       },
       {0.8f, 0.4f, 0}, 1, {1, 0.5f, 0}, 0},
      {"dis is the dissolved share", [](MeshRenderer& r) { r.setFloat("dis", 0.25f); }, {1, 1, 1}, 1, {0, 0, 0}, 0.25f},
      {"dis is clamped", [](MeshRenderer& r) { r.setFloat("dis", 4); }, {1, 1, 1}, 1, {0, 0, 0}, 1},
      {"values that are not numbers fall back",
       [nan](MeshRenderer& r) {
         // One bad channel discards the whole colour: the result is white, not the zeros given for
         // green and blue.
         r.color = {nan, 0, 0, 1};
         r.opacity = nan;
         r.setFloat("dis", nan);
         // A strength that is not a number counts as 0 and puts out the white glow set below,
         // whereas an unset strength counts as 1.
         r.setFloat("qiangdu", nan);
         r.emission = {1, 1, 1, 1};
       },
       {1, 1, 1}, 1, {0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new renderer for each case, so that properties set by one do not reach the next.
    MeshRenderer r;
    c.set(r);
    const SurfaceParams s = surfaceParams(r);
    expectNear(s.baseColor, c.base);
    EXPECT_NEAR(s.alpha, c.alpha, 1e-5f);
    expectNear(s.emission, c.emission);
    EXPECT_NEAR(s.dissolve, c.dissolve, 1e-5f);
  }
}

// Emission from elsewhere (a model's emission map) follows the same strength and tint.
TEST(SurfaceParams, TheEmissionScaleIsTheStrengthTimesTheTint) {
  MeshRenderer r;
  expectNear(surfaceParams(r).emissionScale, {1, 1, 1});
  r.setFloat("qiangdu", 0.5f);
  r.setFloat("qd", 3);
  r.setColor("eyecol", {1, 0.5f, 0, 1});
  // Strength 0.5 * 3 = 1.5, then the tint: 1.5 * 0.5 = 0.75 for green and 0 for blue.
  expectNear(surfaceParams(r).emissionScale, {1.5f, 0.75f, 0});
  r.setFloat("qiangdu", 0);
  expectNear(surfaceParams(r).emissionScale, {0, 0, 0});
}

TEST(SurfaceParams, InvisibleAndTranslucentThresholds) {
  struct Case {
    float opacity, dis;
    bool invisible, translucent;
  };
  // Zero opacity or a full dissolve makes a surface invisible. Translucency follows opacity alone,
  // so a half dissolved surface is neither.
  for (const Case c : {Case{1, 0, false, false}, Case{0.5f, 0, false, true}, Case{0, 0, true, true},
                       Case{1, 1, true, false}, Case{1, 0.5f, false, false}}) {
    SCOPED_TRACE(testing::Message() << "opacity " << c.opacity << " dis " << c.dis);
    MeshRenderer r;
    r.opacity = c.opacity;
    r.setFloat("dis", c.dis);
    const SurfaceParams s = surfaceParams(r);
    EXPECT_EQ(s.invisible(), c.invisible);
    EXPECT_EQ(s.translucent(), c.translucent);
  }
}

}  // namespace
}  // namespace eng
