#pragma once
// What the mesh pass draws of one MeshRenderer, and the hook through which meshes other than
// the built-in shapes (models) and their material maps come in.
//
// A GlMesh is a vertex array in the renderer's layout, attribute locations:
//   0 position (vec3)  1 normal (vec3)  2 uv0 (vec2)
//   3 tangent (vec4: xyz the way u grows, w = +-1 so that cross(normal, tangent) * w is the way
//     v grows; see mesh_tangents.h)  4 uv1 (vec2: the baked-light map's coordinates)
// in the engine's space (left-handed, +Z forward), texture coordinate (0, 0) the bottom-left
// of a picture. An attribute the mesh leaves disabled reads (0, 0, 0, 1). Triangles are wound
// so that cross(b - a, c - a) points out of the surface, as the built-in shapes are.
//
// GlMaterialMaps are the textures of a lit material; each one absent (null) is neutral:
//   baseColor          RGBA, sRGB-encoded; multiplies the renderer's colour and alpha
//   normal             tangent-space normals, linear (0.5, 0.5, 1 is flat)
//   metallicRoughness  linear; green is roughness, blue is metalness (x the factors)
//   emission           sRGB-encoded; x emissive, added to the renderer's own emission; both
//                      follow the game's strength properties ("qiangdu", ...)
//   bakedLight         sRGB-encoded, on uv1; x bakedLightScale multiplies the diffuse light
// The renderer's own emission gets a halo (gl_glow_pass.h) by itself; light that comes from an
// emission map gets one of `glow` (linear, x the strength properties), which the filler sets
// to what the map gives on the whole (0: none). The textures belong to whoever filled them and
// must outlive the frame.
#include "engine/math/math.h"
#include "engine/render/gl/gl_texture_cache.h"
#include "engine/render/surface_params.h"
#include "engine/render/view_frustum.h"

namespace eng {

struct DrawnRenderer;
class MeshRenderer;

struct GlMesh {
  unsigned vao = 0;  // 0: none (the renderer's built-in shape is drawn)
  int indexCount = 0;
  bool wideIndices = false;  // 32-bit indices, else 16-bit
  Bounds bounds;             // object space, before the model matrix
};

struct GlMaterialMaps {
  const GlTexture* baseColor = nullptr;
  const GlTexture* normal = nullptr;
  const GlTexture* metallicRoughness = nullptr;
  const GlTexture* emission = nullptr;
  const GlTexture* bakedLight = nullptr;
  float metallic = 0;
  float roughness = 1;
  float normalScale = 1;
  Vec3 emissive{1.0f};  // multiplies the emission map
  float bakedLightScale = 1;
  Vec3 glow{0.0f};      // the halo of the emission map's light

  // Some map is there (the lit-material program draws it).
  bool any() const { return baseColor || normal || metallicRoughness || emission || bakedLight; }
};

// Gives meshes and material maps for drawn renderers. The renderer asks it once a frame for
// each drawn renderer, before it falls back to the renderer's built-in shape and texture.
class GlMeshSource {
 public:
  virtual ~GlMeshSource() = default;
  // Fills `mesh` (or leaves its vao 0 for the built-in shape) and `maps` for `drawn`; false
  // when it has nothing for it.
  virtual bool resolve(const DrawnRenderer& drawn, GlMesh& mesh, GlMaterialMaps& maps) = 0;
};

// One renderer to draw this frame.
struct DrawItem {
  const MeshRenderer* renderer = nullptr;
  Mat4 model{1.0f};
  int layer = 0;
  SurfaceParams surface;       // as surface_params.h works it out
  Vec3 baseLinear{1.0f};       // the base colour as linear light
  Vec3 emissionLinear{0.0f};   // the emission as linear light
  GlMesh mesh;                 // the source's, or the renderer's built-in shape
  GlMaterialMaps maps;         // the renderer's own texture goes in maps.baseColor
  Bounds worldBounds;
  float alphaCutoff = 0;        // a masked material: where the alpha is under it, cut away
  bool twoSided = false;       // both faces drawn (else only the front)
  bool translucent = false;
  bool mirrored = false;       // the model matrix turns the winding over
  float depth = 0;             // view distance for the camera being drawn
};

}  // namespace eng
