/*
 * Checks how SceneLighting turns a scene's authored values into ShadingParams, how fog grows with
 * distance, and which component a world uses. The first two tests are plain arithmetic on values
 * and need no world. The other two build a headless world, because awake() names its object in the
 * log and active() looks through the scene's objects.
 */
#include "engine/render/scene_lighting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "tests/support/log_capture.h"

namespace eng {
namespace {

TEST(SceneLighting, ShadingIsLinearAndUnitWithIntensitiesApplied) {
  SceneLighting l;
  l.keyDirection = Vec3(0, -2, 0);
  l.keyColor = Vec4(1, 0.5f, 0, 1);
  l.keyIntensity = 2;
  l.skyColor = Vec4(0.5f, 0.5f, 0.5f, 1);
  l.ambientIntensity = 0.5f;
  const ShadingParams s = l.shading();
  // The authored direction is the way the light travels, at any length; shading() turns it round
  // and makes it unit, so (0, -2, 0) becomes (0, 1, 0).
  EXPECT_NEAR(glm::distance(s.towardLight, Vec3(0, 1, 0)), 0, 1e-6f);
  EXPECT_NEAR(s.key.r, 2, 1e-5f);
  // Intensity multiplies the linear colour: 0.214 * 2 = 0.428. Doubling the sRGB 0.5 first would
  // give a full 1.
  EXPECT_NEAR(s.key.g, 2 * 0.21404f, 1e-4f);  // sRGB 0.5 is 0.214 of the light
  EXPECT_NEAR(s.sky.r, 0.5f * 0.21404f, 1e-4f);
  EXPECT_NEAR(linearToSrgb(srgbToLinear(Vec3(0.3f, 0.6f, 0.9f))).g, 0.6f, 1e-5f);
}

TEST(SceneLighting, FogRisesSmoothlyFromItsStartToItsEnd) {
  ShadingParams s;
  s.fogStart = 10;
  s.fogEnd = 30;
  s.fogMax = 0.8f;
  EXPECT_EQ(s.fogAmount(0), 0);
  EXPECT_EQ(s.fogAmount(10), 0);
  EXPECT_NEAR(s.fogAmount(20), 0.4f, 1e-5f);
  EXPECT_NEAR(s.fogAmount(30), 0.8f, 1e-5f);
  EXPECT_NEAR(s.fogAmount(300), 0.8f, 1e-5f);
  // A straight ramp would already give 0.8 * 1/20 = 0.04 here, so this bound demands a curve that
  // starts flat.
  EXPECT_LT(s.fogAmount(11), 0.01f) << "no seam where it begins";
  float last = 0;
  for (float d = 10; d <= 30; d += 0.5f) {
    EXPECT_GE(s.fogAmount(d), last);
    last = s.fogAmount(d);
  }
  // Fog capped at 0.8 leaves something visible at every distance, so no depth is opaque; with a
  // cap of 1 that depth is fogEnd.
  EXPECT_TRUE(std::isinf(s.opaqueFogDepth()));
  s.fogMax = 1;
  EXPECT_EQ(s.opaqueFogDepth(), 30);
  s.fogMax = 0;
  EXPECT_EQ(s.fogAmount(100), 0);
}

TEST(SceneLighting, BadValuesFromASceneAreLoggedAndReplaced) {
  HeadlessPlatform platform;
  World world(platform);
  auto* l = world.createObject("Sky")->addComponent<SceneLighting>();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  l->keyDirection = Vec3(0);
  l->keyColor = Vec4(nan, 0, 0, 1);
  l->ambientIntensity = -1;
  l->fogStart = 20;
  l->fogEnd = 5;
  l->fogMax = 2;
  l->exposure = 0;
  l->glow = nan;
  vtest::LogCapture log;
  // The bad values were set after addComponent, so awake() is called by hand to check them, with
  // the log capture already in place.
  l->awake();
  const SceneLighting d;
  EXPECT_EQ(l->keyDirection, d.keyDirection);
  EXPECT_EQ(l->keyColor, d.keyColor);
  EXPECT_EQ(l->ambientIntensity, d.ambientIntensity);
  // Only the end of a reversed pair is replaced: 20 stays, and 5 becomes some value beyond it.
  EXPECT_EQ(l->fogStart, 20);
  EXPECT_GT(l->fogEnd, l->fogStart);
  EXPECT_EQ(l->fogMax, d.fogMax);
  EXPECT_EQ(l->exposure, d.exposure);
  EXPECT_EQ(l->glow, d.glow);
  EXPECT_TRUE(log.has("SceneLighting on Sky: keyDirection is not usable"));
  EXPECT_TRUE(log.has("fogEnd is not usable"));
}

TEST(SceneLighting, TheFirstEnabledOneOnAnActiveObjectCounts) {
  HeadlessPlatform platform;
  World world(platform);
  EXPECT_EQ(SceneLighting::active(world), nullptr);
  EXPECT_EQ(SceneLighting::shadingOf(nullptr).key, SceneLighting().shading().key);
  // Both unusable candidates are created before the usable one, so taking simply the first
  // component found would fail.
  SceneObject* hidden = world.createObject("Hidden");
  hidden->addComponent<SceneLighting>();
  hidden->setActive(false);
  SceneObject* parent = world.createObject("Room");
  auto* off = world.createObject("Off", parent)->addComponent<SceneLighting>();
  off->setEnabled(false);
  auto* used = world.createObject("Used", parent)->addComponent<SceneLighting>();
  EXPECT_EQ(SceneLighting::active(world), used);
}

}  // namespace
}  // namespace eng
