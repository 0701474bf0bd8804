#pragma once
// What the renderer draws for a MeshRenderer's material, worked out on the CPU (no GL here).
//
//   base colour  = color.rgb, tinted by the colour property "eyecol" when it is set
//   alpha        = color.a x opacity, clamped to [0, 1]
//   emission     = (emission.rgb + "_EmissionColor".rgb) x strength, tinted by "eyecol";
//                  strength is the product of the float properties "qiangdu", "qdu" and
//                  "qd" that are set (each counted as at least 0), 1 when none is;
//                  emissionScale = strength x tint, for emission that comes from elsewhere
//                  (a model's emission map) and follows the same properties
//   dissolve     = float "dis" clamped to [0, 1]: 0 drawn whole, 1 gone; in between the
//                  surface is cut away in small cells, that share of them
// A texture multiplies the base colour and alpha in the shader. A model's material comes in
// under the same rules: its base colour factor multiplies color (and its alpha color.a), its
// emission adds to emission before the strength and the tint (model_surface.h).
#include "engine/math/math.h"

namespace eng {

class MeshRenderer;

struct SurfaceParams {
  Vec3 baseColor{1.0f};
  float alpha = 1;
  Vec3 emission{0.0f};
  Vec3 emissionScale{1.0f};
  float dissolve = 0;

  // Nothing of it would show.
  bool invisible() const { return alpha <= 0.001f || dissolve >= 0.999f; }
  // Needs blending (drawn after the opaque objects, back to front).
  bool translucent() const { return alpha < 0.999f; }
};

SurfaceParams surfaceParams(const MeshRenderer& r);
// The same over a material's base colour factor and emission.
SurfaceParams surfaceParams(const MeshRenderer& r, const Vec4& baseFactor, const Vec3& ownEmission);

}  // namespace eng
