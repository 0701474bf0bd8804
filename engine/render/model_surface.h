#pragma once
// What one mesh of a model looks like as a renderer draws it: its material under the
// renderer's own colour and run-time properties (surface_params.h), worked out on the CPU.
//
// Pictures: a renderer's named texture properties replace a material's maps (and a shape's
// one picture, which is its base colour map):
//   "_MainTex"      the base colour map (so does the renderer's `texture` field)
//   "eyeImage"      the picture a glowing eye shows: the base colour map and the emission map
//   "_EmissionMap"  the emission map
//   "_BumpMap"      the normal map
// A named property wins over `texture`, which wins over the material's own map.
#include <string>

#include "engine/render/model.h"
#include "engine/render/surface_params.h"

namespace eng {

class MeshRenderer;

enum class SurfaceMap { BaseColor, Emission, Normal };

// The picture (a path under assets/) that replaces map `map` of what `r` draws, or "" when
// the material's own is drawn.
const std::string& replacedMap(const MeshRenderer& r, SurfaceMap map);

// The renderer's surface over a material.
SurfaceParams modelSurface(const MeshRenderer& r, const ModelMaterial& m);
// Whether a mesh with this material and surface is blended (drawn after the opaque ones).
bool modelTranslucent(const ModelMaterial& m, const SurfaceParams& s);

}  // namespace eng
