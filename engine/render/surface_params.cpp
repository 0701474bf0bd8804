/*
 * Folds a renderer's colour, opacity and named properties, plus a material's factor and emission,
 * into one SurfaceParams. The short overload passes a white factor and no emission, so both take
 * the same path. Non-finite renderer values are replaced before they enter a product.
 */
#include "engine/render/surface_params.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_renderer.h"

namespace eng {
namespace {
constexpr const char* kStrengthNames[] = {"qiangdu", "qdu", "qd"};

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
Vec3 finiteOr(Vec3 v, Vec3 fallback) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) ? v : fallback;
}
}  // namespace

SurfaceParams surfaceParams(const MeshRenderer& r) { return surfaceParams(r, Vec4(1.0f), Vec3(0.0f)); }

SurfaceParams surfaceParams(const MeshRenderer& r, const Vec4& baseFactor, const Vec3& ownEmission) {
  SurfaceParams s;
  const Vec3 tint = r.hasColor("eyecol") ? finiteOr(Vec3(r.getColor("eyecol")), Vec3(1.0f)) : Vec3(1.0f);
  s.baseColor = glm::max(finiteOr(Vec3(r.color), Vec3(1.0f)) * Vec3(baseFactor) * tint, Vec3(0.0f));
  s.alpha = std::clamp(finiteOr(r.color.a, 1.0f) * finiteOr(r.opacity, 1.0f) * baseFactor.a, 0.0f, 1.0f);

  // Set properties multiply: "qiangdu" 2 and "qd" 3 give 6. A negative or non-finite one counts as
  // 0 and puts the emission out.
  float strength = 1;
  for (const char* name : kStrengthNames)
    if (r.hasFloat(name)) strength *= std::max(0.0f, finiteOr(r.getFloat(name), 0.0f));
  Vec3 emission = finiteOr(Vec3(r.emission), Vec3(0.0f)) + ownEmission;
  if (r.hasColor("_EmissionColor")) emission += finiteOr(Vec3(r.getColor("_EmissionColor")), Vec3(0.0f));
  // Kept apart from emission so that a caller can scale other emission by it.
  s.emissionScale = glm::max(strength * tint, Vec3(0.0f));
  s.emission = glm::max(emission, Vec3(0.0f)) * s.emissionScale;

  if (r.hasFloat("dis")) s.dissolve = std::clamp(finiteOr(r.getFloat("dis"), 0.0f), 0.0f, 1.0f);
  return s;
}

}  // namespace eng
