/*
 * Finds the lighting component that rules a scene and turns its display colours and intensities
 * into the linear values used for shading. Values are checked in two places: awake repairs the
 * component's fields and logs what it replaced, while shading limits ranges again on a copy and
 * leaves the component as it is. The result of active can go straight into shadingOf, null
 * included. The fog and tone helpers then work on the resulting ShadingParams.
 */
#include "engine/render/scene_lighting.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/world.h"
#include "engine/util/log.h"

namespace eng {
namespace {

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// Alpha is dropped by the Vec3 conversion and so is not checked.
bool goodColor(const Vec4& c) { return finite(Vec3(c)) && c.r >= 0 && c.g >= 0 && c.b >= 0; }
bool goodIntensity(float v) { return std::isfinite(v) && v >= 0; }

float toLinear(float c) {
  // A negative base would make the pow below return NaN.
  c = std::max(c, 0.0f);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float toSrgb(float c) {
  c = std::max(c, 0.0f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}
// The filmic curve with the display encoding built in (it stands for the sRGB curve too).
float filmic(float x) {
  // Input up to 0.004 becomes pure black. An input of 1 gives about 6.65 / 7.90 = 0.84, so white
  // is approached only by much brighter light.
  x = std::max(0.0f, x - 0.004f);
  return (x * (6.2f * x + 0.5f)) / (x * (6.2f * x + 1.7f) + 0.06f);
}

SceneLighting* firstActive(SceneObject& o) {
  // An inactive object hides its whole subtree from the search.
  if (!o.activeSelf() || o.isDestroyed()) return nullptr;
  // A disabled component does not end the search; the children are still tried.
  if (auto* l = o.getComponent<SceneLighting>(); l && l->enabled() && !l->isDestroyed()) return l;
  for (const auto& child : o.children())
    if (SceneLighting* l = firstActive(*child)) return l;
  return nullptr;
}

}  // namespace

Vec3 srgbToLinear(Vec3 c) { return Vec3(toLinear(c.r), toLinear(c.g), toLinear(c.b)); }
Vec3 linearToSrgb(Vec3 c) { return Vec3(toSrgb(c.r), toSrgb(c.g), toSrgb(c.b)); }
Vec3 filmicToDisplay(Vec3 c, float exposure) {
  return Vec3(filmic(c.r * exposure), filmic(c.g * exposure), filmic(c.b * exposure));
}

float ShadingParams::fogAmount(float depth) const {
  // The negated comparisons also send NaN to the no-fog result.
  if (!(fogMax > 0) || !(depth > fogStart)) return 0;
  // With fogEnd equal to fogStart the fog is a step, which avoids a division by zero. For start 7,
  // end 45, max 0.8 and depth 26, t is 0.5 and the result is 0.8 * 0.5 = 0.4.
  const float t = fogEnd > fogStart ? std::min(1.0f, (depth - fogStart) / (fogEnd - fogStart)) : 1.0f;
  return fogMax * t * t * (3 - 2 * t);  // a smooth rise: no seam where the fog begins
}

float ShadingParams::opaqueFogDepth() const {
  return fogMax >= 0.999f ? fogEnd : std::numeric_limits<float>::infinity();
}

Vec3 ShadingParams::skyDisplay() const { return filmicToDisplay(fog, exposure); }

void SceneLighting::fields(FieldVisitor& v) {
  v.field("keyDirection", keyDirection);
  v.field("keyColor", keyColor);
  v.field("keyIntensity", keyIntensity);
  v.field("skyColor", skyColor);
  v.field("groundColor", groundColor);
  v.field("ambientIntensity", ambientIntensity);
  v.field("fogColor", fogColor);
  v.field("fogStart", fogStart);
  v.field("fogEnd", fogEnd);
  v.field("fogMax", fogMax);
  v.field("exposure", exposure);
  v.field("glow", glow);
}

void SceneLighting::awake() {
  // A fresh instance supplies the member defaults as fallbacks.
  const SceneLighting d;
  const std::string where = object() ? object()->path() : std::string("?");
  const auto fix = [&where](const char* name, auto& value, const auto& fallback, bool good) {
    if (good) return;
    log::warning("SceneLighting on ", where, ": ", name, " is not usable, using the default");
    value = fallback;
  };
  fix("keyDirection", keyDirection, d.keyDirection, finite(keyDirection) && glm::length(keyDirection) > 1e-5f);
  fix("keyColor", keyColor, d.keyColor, goodColor(keyColor));
  fix("keyIntensity", keyIntensity, d.keyIntensity, goodIntensity(keyIntensity));
  fix("skyColor", skyColor, d.skyColor, goodColor(skyColor));
  fix("groundColor", groundColor, d.groundColor, goodColor(groundColor));
  fix("ambientIntensity", ambientIntensity, d.ambientIntensity, goodIntensity(ambientIntensity));
  fix("fogColor", fogColor, d.fogColor, goodColor(fogColor));
  fix("fogStart", fogStart, d.fogStart, goodIntensity(fogStart));
  // Must come after the fogStart repair, because it compares with it. The fallback stays beyond
  // the start: fogStart 60 with fogEnd 50 gives max(45, 61) = 61.
  fix("fogEnd", fogEnd, std::max(d.fogEnd, fogStart + 1), std::isfinite(fogEnd) && fogEnd > fogStart);
  fix("fogMax", fogMax, d.fogMax, std::isfinite(fogMax) && fogMax >= 0 && fogMax <= 1);
  fix("exposure", exposure, d.exposure, std::isfinite(exposure) && exposure > 0);
  fix("glow", glow, d.glow, goodIntensity(glow));
}

ShadingParams SceneLighting::shading() const {
  ShadingParams s;
  // The fields are public and can change after awake, and normalizing a zero vector would give
  // NaN.
  const Vec3 dir = finite(keyDirection) && glm::length(keyDirection) > 1e-5f ? keyDirection : SceneLighting().keyDirection;
  // Negated because keyDirection is the way the light travels, while shading wants the way back to
  // it.
  s.towardLight = -glm::normalize(dir);
  s.key = srgbToLinear(Vec3(keyColor)) * std::max(0.0f, keyIntensity);
  const float ambient = std::max(0.0f, ambientIntensity);
  s.sky = srgbToLinear(Vec3(skyColor)) * ambient;
  s.ground = srgbToLinear(Vec3(groundColor)) * ambient;
  s.fog = srgbToLinear(Vec3(fogColor));
  s.fogStart = std::max(0.0f, fogStart);
  s.fogEnd = std::max(fogEnd, s.fogStart);
  s.fogMax = std::clamp(fogMax, 0.0f, 1.0f);
  s.exposure = exposure > 0 ? exposure : 1.0f;
  s.glow = std::max(0.0f, glow);
  return s;
}

SceneLighting* SceneLighting::active(const World& world) {
  for (const auto& root : world.roots())
    if (SceneLighting* l = firstActive(*root)) return l;
  return nullptr;
}

ShadingParams SceneLighting::shadingOf(const SceneLighting* lighting) {
  // Worked out once, on the first call, then shared by scenes without lighting.
  static const ShadingParams defaults = SceneLighting().shading();
  return lighting ? lighting->shading() : defaults;
}

}  // namespace eng
