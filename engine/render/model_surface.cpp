/*
 * Lets a renderer override what a material shows: named texture properties are tried in order of
 * priority for each map, and colour factors are merged through surfaceParams.
 */
#include "engine/render/model_surface.h"

#include "engine/render/mesh_renderer.h"

namespace eng {

// Hands out references, so the empty answer is a static that outlives the call.
const std::string& replacedMap(const MeshRenderer& r, SurfaceMap map) {
  static const std::string none;
  auto first = [&r](std::initializer_list<const char*> names) -> const std::string* {
    for (const char* n : names)
      if (const std::string& path = r.getTexture(n); !path.empty()) return &path;
    return nullptr;
  };
  switch (map) {
    case SurfaceMap::BaseColor:
      if (const std::string* p = first({"_MainTex", "eyeImage"})) return *p;
      // May itself be empty, which again means no replacement.
      return r.texture;
    case SurfaceMap::Emission:
      if (const std::string* p = first({"_EmissionMap", "eyeImage"})) return *p;
      return none;
    case SurfaceMap::Normal:
      if (const std::string* p = first({"_BumpMap"})) return *p;
      return none;
  }
  return none;
}

SurfaceParams modelSurface(const MeshRenderer& r, const ModelMaterial& m) {
  return surfaceParams(r, m.baseColorFactor, m.emissionFactor);
}

bool modelTranslucent(const ModelMaterial& m, const SurfaceParams& s) {
  // Either one is enough: an opaque material still blends when its surface is translucent.
  return m.alphaMode == ModelAlphaMode::Blend || s.translucent();
}

}  // namespace eng
