// A model's material under a renderer's colour and the game's run-time properties, and the
// named pictures that replace its maps.
#include "engine/render/model_surface.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/mesh_renderer.h"

namespace eng {
namespace {

TEST(ModelSurface, TheMaterialComesInUnderTheRenderersColourAndProperties) {
  ModelMaterial m;
  m.baseColorFactor = {0.5f, 1.0f, 0.25f, 0.8f};
  m.emissionFactor = {0.2f, 0.0f, 0.0f};
  MeshRenderer r;
  // Colours multiply per channel: green 1.0 x 0.5 = 0.5, alpha 0.8 x 0.5 = 0.4. That alpha alone
  // makes the surface translucent, as the alpha mode is still the default.
  r.color = {1, 0.5f, 1, 0.5f};
  SurfaceParams s = modelSurface(r, m);
  EXPECT_EQ(s.baseColor, Vec3(0.5f, 0.5f, 0.25f));
  EXPECT_FLOAT_EQ(s.alpha, 0.4f);
  EXPECT_EQ(s.emission, Vec3(0.2f, 0, 0));
  EXPECT_TRUE(modelTranslucent(m, s));

  // Both alphas return to 1, so that the translucency checks below depend on the alpha mode alone.
  r.color = Vec4(1.0f);
  m.baseColorFactor.a = 1;
  r.setColor("_EmissionColor", {0, 0.4f, 0, 1});
  r.setFloat("qiangdu", 2);
  // The tint reaches both results: emission red (0.2 + 0) x 2 x 0.5 = 0.2, base red 0.5 x 1 x 0.5
  // = 0.25. The strength of 2 leaves the base colour as it is.
  r.setColor("eyecol", {0.5f, 1, 1, 1});
  s = modelSurface(r, m);
  EXPECT_EQ(s.emission, Vec3(0.2f, 0.8f, 0));  // (own + renderer's) x strength x tint
  EXPECT_EQ(s.baseColor, Vec3(0.25f, 1.0f, 0.25f));
  EXPECT_FALSE(modelTranslucent(m, s));
  m.alphaMode = ModelAlphaMode::Blend;
  EXPECT_TRUE(modelTranslucent(m, s));
}

TEST(ModelSurface, NamedPicturesReplaceTheMaterialsMaps) {
  struct Case {
    const char* what;
    std::function<void(MeshRenderer&)> set;
    // The path expected for each map; an empty one means the renderer replaces nothing there.
    const char *base, *emission, *normal;
  } cases[] = {
      {"nothing set", [](MeshRenderer&) {}, "", "", ""},
      {"the texture field", [](MeshRenderer& r) { r.texture = "a.png"; }, "a.png", "", ""},
      {"eyeImage: what the eye shows and glows", [](MeshRenderer& r) { r.setTexture("eyeImage", "eye.png"); }, "eye.png",
       "eye.png", ""},
      {"a named picture wins over the field",
       [](MeshRenderer& r) {
         r.texture = "a.png";
         r.setTexture("_MainTex", "main.png");
       },
       "main.png", "", ""},
      {"_EmissionMap and _BumpMap",
       [](MeshRenderer& r) {
         r.setTexture("_EmissionMap", "glow.png");
         r.setTexture("_BumpMap", "bumps.png");
       },
       "", "glow.png", "bumps.png"},
      {"an empty path takes the property away",
       [](MeshRenderer& r) {
         // One property feeds two maps, so clearing it must empty both the base colour and the
         // emission.
         r.setTexture("eyeImage", "eye.png");
         r.setTexture("eyeImage", "");
       },
       "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new renderer for each case keeps properties set by one from reaching the next.
    MeshRenderer r;
    c.set(r);
    EXPECT_EQ(replacedMap(r, SurfaceMap::BaseColor), c.base);
    EXPECT_EQ(replacedMap(r, SurfaceMap::Emission), c.emission);
    EXPECT_EQ(replacedMap(r, SurfaceMap::Normal), c.normal);
  }
  MeshRenderer r;
  r.setTexture("eyeImage", "eye.png");
  EXPECT_TRUE(r.hasTexture("eyeImage"));
  EXPECT_EQ(r.getTexture("eyeImage"), "eye.png");
  // A name never set reads back as an empty path, just as replacedMap reports a map without
  // replacement.
  EXPECT_EQ(r.getTexture("other"), "");
}

}  // namespace
}  // namespace eng
