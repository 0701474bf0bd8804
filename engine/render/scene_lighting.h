#pragma once
// The light and the air of a scene: one warm key light (the way it shines and its colour),
// the ambient light of the sky above and of the ground below, the distance fog, the exposure
// of the tone curve and the strength of the glow around the parts that give light. One per
// scene, on any object; the renderer takes the first enabled one on an active object, and the
// defaults (warm lamplight in cool night air) when a scene has none.
//
// Colours are written as everywhere in scene files ("#rrggbb" or [r, g, b, a]) and read as
// display colours (sRGB); the intensities multiply them. Fog: nothing of it up to fogStart
// metres in front of the eye (along the view), rising smoothly to fogMax of the fog colour at
// fogEnd and beyond. The sky behind everything is the fog colour.
#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace eng {

class World;

// What the shaders get of a scene's lighting: unit and linear values, intensities applied.
struct ShadingParams {
  Vec3 towardLight{0.0f, 1.0f, 0.0f};  // unit, from a surface toward the key light
  Vec3 key{1.0f};                      // linear colour x intensity
  Vec3 sky{0.3f};                      // ambient from above, linear x intensity
  Vec3 ground{0.2f};                   // ambient from below, linear x intensity
  Vec3 fog{0.0f};                      // linear
  float fogStart = 0, fogEnd = 1, fogMax = 0;
  float exposure = 1;
  float glow = 1;

  // The share of the fog colour at `depth` metres in front of the eye (0 to fogMax).
  float fogAmount(float depth) const;
  // Whatever lies deeper than this shows nothing but fog (infinity when the fog never covers
  // fully).
  float opaqueFogDepth() const;
  // The display colour (sRGB, 0..1) of the sky: the fog colour through the tone curve.
  Vec3 skyDisplay() const;
};

class SceneLighting : public Component {
  VEL_TYPE(SceneLighting)

 public:
  Vec3 keyDirection{0.25f, -0.8f, 0.55f};  // the way the key light shines (world; any length)
  Vec4 keyColor{1.0f, 0.78f, 0.52f, 1.0f};  // warm lamplight
  float keyIntensity = 2.2f;
  Vec4 skyColor{0.40f, 0.47f, 0.65f, 1.0f};     // cool night sky
  Vec4 groundColor{0.42f, 0.36f, 0.30f, 1.0f};  // light thrown back from the ground
  float ambientIntensity = 1.5f;
  Vec4 fogColor{0.13f, 0.16f, 0.23f, 1.0f};  // cool night air
  float fogStart = 7;
  float fogEnd = 45;
  float fogMax = 0.8f;
  float exposure = 1;
  float glow = 1;  // 0: no glow around lit parts

  void fields(FieldVisitor& v) override;
  // Values a scene gets wrong (a zero direction, negative intensities, a fog ending before
  // it starts, not finite) are logged with the object's path and replaced by the defaults.
  void awake() override;

  ShadingParams shading() const;
  // The first enabled SceneLighting on an active object (depth first over the roots), else null.
  static SceneLighting* active(const World& world);
  // The shading of `lighting`, or the defaults' when it is null.
  static ShadingParams shadingOf(const SceneLighting* lighting);
};

// sRGB display value -> linear light, and back (exact curves, per channel, clamped at 0).
Vec3 srgbToLinear(Vec3 c);
Vec3 linearToSrgb(Vec3 c);
// The filmic tone curve of the renderer: linear light x exposure -> display colour (sRGB
// encoded, 0..1). The shaders apply the same curve.
Vec3 filmicToDisplay(Vec3 linear, float exposure = 1);

}  // namespace eng
