// The look in a real window: the scene's key light, the fog of the distance, the tone curve and
// the halos of what glows. Needs a display (CTest runs these under Xvfb with Mesa).
#include <gtest/gtest.h>

#include <limits>

#include "engine/render/scene_lighting.h"
#include "tests/engine/render/gl/gl_window_fixture.h"

namespace eng {
namespace {

class GlRendererLookTest : public GlWindowTest {
 protected:
  SceneLighting* lighting() {
    if (!lighting_) lighting_ = world->createObject("Lighting")->addComponent<SceneLighting>();
    return lighting_;
  }
  SceneLighting* lighting_ = nullptr;
};

// The key light shines the way the scene's lighting says: turned round, the lit and the
// unlit face of a box change places.
TEST_F(GlRendererLookTest, TheKeyLightShinesTheWayTheScenesLightingSays) {
  SceneObject* o = shape("Box", "box", {0, 0, 4}, {0.6f, 0.6f, 0.6f, 1});
  o->setEulerAngles({0, -45, 0});  // its -X face toward the camera on the left, its -Z face on the right
  o->setLocalScale(Vec3(1.5f));
  const Vec3 left = o->transformPoint({-0.5f, 0, 0}), front = o->transformPoint({0, 0, -0.5f});
  lighting()->keyDirection = Vec3(1, -0.3f, 0.2f);  // onto the -X face, away from the -Z one
  draw();
  EXPECT_GT(at(left).sum(), at(front).sum() + 60) << at(left) << " " << at(front);
  lighting()->keyDirection = Vec3(-1, -0.3f, 0.2f);  // onto the -Z face, away from the -X one
  draw();
  EXPECT_GT(at(front).sum(), at(left).sum() + 60) << at(front) << " " << at(left);

  // A warm key light: the lit face is redder than bluer; the sky's light on the unlit one is cool.
  EXPECT_GT(at(front).r, at(front).b + 20) << at(front);
  EXPECT_GT(at(left).b, at(left).r) << at(left);
}

// The same box near and far: the far one is nearer the sky's colour (the fog's); where the fog
// covers everything, an object is not drawn at all.
TEST_F(GlRendererLookTest, FarObjectsFadeIntoTheFog) {
  lighting()->fogStart = 5;
  lighting()->fogEnd = 40;
  lighting()->fogMax = 0.8f;
  const Vec4 red(0.9f, 0.1f, 0.1f, 1);
  SceneObject* nearBox = shape("Near", "box", {-1, 0, 4}, red);
  SceneObject* farBox = shape("Far", "box", {6, 0, 30}, red);
  farBox->setLocalScale(Vec3(6));
  draw();
  const Rgb sky = background(), nearPx = at(nearBox->position()), farPx = at(farBox->position());
  EXPECT_LT(distance(farPx, sky) + 80, distance(nearPx, sky)) << farPx << " " << nearPx << " sky " << sky;
  EXPECT_GT(farPx.r, farPx.g + 10) << "still red through the fog: " << farPx;
  EXPECT_EQ(renderer().stats().culled, 0);

  // Nothing shows through fog that covers everything: the far box is left out.
  lighting()->fogMax = 1;
  lighting()->fogEnd = 20;
  farBox->setPosition({6, 0, 60});
  draw();
  EXPECT_TRUE(isBackground(at(farBox->position()))) << at(farBox->position());
  EXPECT_EQ(renderer().stats().meshDraws, 1);
  EXPECT_EQ(renderer().stats().culled, 1);
}

// Emission on a black surface shows exactly the tone curve: filmic (more light is always
// brighter, bright parts roll off instead of clipping flat), in display (sRGB) values.
TEST_F(GlRendererLookTest, LightComesOutThroughTheFilmicToneCurve) {
  lighting()->glow = 0;  // no halo over it
  SceneObject* o = shape("Glow", "box", {0, 0, 4}, {0, 0, 0, 1});
  auto* r = o->getComponent<MeshRenderer>();
  int last = -1;
  for (const float strength : {0.05f, 0.2f, 0.5f, 1.0f, 2.0f, 4.0f}) {
    SCOPED_TRACE(strength);
    r->emission = Vec4(0.8f, 0.5f, 0.3f, 1);
    r->setFloat("qiangdu", strength);
    draw();
    const Rgb expected = toRgb(filmicToDisplay(srgbToLinear(Vec3(0.8f, 0.5f, 0.3f) * strength)));
    EXPECT_TRUE(near(centre(), expected, 3)) << centre() << " expected " << expected;
    EXPECT_GT(centre().sum(), last);
    last = centre().sum();
  }
  EXPECT_LT(centre().r, 255) << "4x the light still rolls off below white";
  // The curve itself: black stays black, mid light is mid grey, and it never reaches white.
  EXPECT_EQ(toRgb(filmicToDisplay(Vec3(0.0f))).sum(), 0);
  EXPECT_NEAR(filmicToDisplay(Vec3(0.18f)).r, 0.5f, 0.06f);
  EXPECT_LT(filmicToDisplay(Vec3(50.0f)).r, 1.0f);
  // Exposure scales the light before the curve.
  EXPECT_FLOAT_EQ(filmicToDisplay(Vec3(0.2f), 2).g, filmicToDisplay(Vec3(0.4f)).g);
}

// A lamp has a halo: just outside its outline the sky is brighter than without the lamp's
// light; a wall in front of it hides the halo with the lamp; a scene can turn the glow off.
TEST_F(GlRendererLookTest, WhatGlowsHasAHaloThatWallsHide) {
  SceneObject* lamp = shape("Lamp", "sphere", {0, 0, 5}, {0.9f, 0.8f, 0.6f, 1});
  lamp->setLocalScale(Vec3(0.5f));
  auto* bulb = lamp->getComponent<MeshRenderer>();
  const Vec3 beside = lamp->position() + Vec3(0.4f, 0, 0);  // 0.15 outside its outline
  draw();
  const Rgb dark = at(beside);
  EXPECT_TRUE(isBackground(dark)) << dark;

  bulb->emission = Vec4(1, 0.8f, 0.4f, 1);
  draw();
  const Rgb lit = at(beside);
  EXPECT_GT(lit.sum(), dark.sum() + 30) << lit << " around an unlit lamp " << dark;
  EXPECT_GT(lit.r, lit.b) << "the halo has the lamp's warm colour: " << lit;
  EXPECT_EQ(renderer().stats().glows, 1);
  // Farther out it fades to nothing.
  EXPECT_TRUE(near(at(lamp->position() + Vec3(1.5f, 0, 0)), background(), 4));

  lighting()->glow = 0;
  draw();
  EXPECT_TRUE(isBackground(at(beside))) << at(beside);
  lighting()->glow = 1;

  SceneObject* wall = shape("Wall", "box", {0, 0, 3}, {0.5f, 0.5f, 0.5f, 1});
  wall->setLocalScale(Vec3(3, 3, 0.1f));
  draw();
  const Rgb behindWall = at(beside);
  bulb->emission = Vec4(0.0f);
  draw();
  EXPECT_TRUE(near(at(beside), behindWall, 2)) << at(beside) << " with the lamp lit " << behindWall;
}

// Bad values in a scene's lighting are replaced by the defaults (and logged), so the scene
// still draws as it would without them.
TEST_F(GlRendererLookTest, BrokenLightingValuesDrawAsTheDefaults) {
  SceneObject* o = shape("Box", "box", {0, 0, 4}, {0.6f, 0.6f, 0.6f, 1});
  o->setEulerAngles({-25, 35, 0});
  draw();
  const Rgb plain = centre();
  SceneObject* l = world->createObject("BadLighting");
  auto* bad = l->addComponent<SceneLighting>();
  bad->keyDirection = Vec3(0.0f);
  bad->keyIntensity = -3;
  bad->fogEnd = -1;
  bad->exposure = std::numeric_limits<float>::quiet_NaN();
  bad->awake();
  draw();
  EXPECT_TRUE(near(centre(), plain, 2)) << centre() << " " << plain;
}

}  // namespace
}  // namespace eng
