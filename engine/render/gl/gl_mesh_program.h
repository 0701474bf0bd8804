#pragma once
// The lit surface shader of the mesh pass, in variants: plain (a colour and emission: the
// built-in shapes as scenes give them), with a picture, or with material maps (a base colour,
// normal, metallic-roughness, emission and baked-light maps), each with or without the cuts
// of a dissolving surface and of a masked material's alpha. A variant is compiled the first time it is needed.
//
// The shading, in linear light: hemisphere ambient (sky above, ground below) and one key
// light with a little wrap on the diffuse colour, emission added, then the filmic tone curve
// (scene_lighting.h) out to display colours; the fog of the distance from the eye mixed in
// toward the sky's display colour; the surface's opacity. Plain surfaces are lit at their
// vertices, which is exact for flat faces under a light from one direction and keeps the
// cost of a pixel low on a software renderer; with maps, every pixel is lit: the normal map
// bends the normal, the baked light multiplies the diffuse light, and the key light adds a
// highlight by roughness and metalness. Where the renderer cannot afford that (a software
// renderer, render_quality.h), surfaces with maps are lit at their vertices too and read only
// their base colour and baked light pictures (the normal and metallic-roughness maps are left
// out, their factors kept), unless an emission map needs every pixel.
//
// Needs a current GL context.
#include <array>
#include <memory>
#include <string>

#include "engine/math/math.h"
#include "engine/render/gl/gl_program.h"

namespace eng {

struct DrawItem;
struct ShadingParams;
class GlTextureCache;

class GlMeshProgram {
 public:
  // A shader has no branches that depend on uniforms: a software renderer runs both sides of
  // one. What a surface has is chosen by variant instead.
  enum Flags : unsigned { kMaps = 1, kBaseMap = 2, kDissolve = 4, kVertexLight = 8 };
  static constexpr int kVariants = 16;

  // Samplers' texture units.
  enum Unit : int { kBaseUnit = 0, kNormalUnit, kMaterialUnit, kEmissionUnit, kBakedUnit };

  // Builds the plain variant (the others wait until they are drawn); false with the reason.
  bool init(std::string& problem);
  // The variant for an item: maps when it has some, the cut when it dissolves or is masked;
  // without `pixelLight` maps are lit at the vertices (below).
  static unsigned variantOf(const DrawItem& item, bool pixelLight = true);

  // Starts a camera's pass: what every variant is to use from now on. `dim` dims the colours
  // drawn (display colour x dim.a + dim.rgb: the backdrops of the cameras drawn later).
  void beginCamera(const Mat4& viewProj, Vec3 eye, const ShadingParams& shading, const Vec4& dim);
  // Uses the variant and draws one item (the mesh must be bound by the caller). False when
  // the variant cannot be built (logged once).
  bool use(unsigned variant);
  void setItem(const DrawItem& item, GlTextureCache& textures);

 private:
  struct Uniforms {
    int model = -1, viewProj = -1, normalMatrix = -1, handedness = -1;
    int base = -1, emission = -1, dissolve = -1, alphaCutoff = -1;
    int roughness = -1, metallic = -1, normalScale = -1, emissive = -1, bakedScale = -1;
    int eye = -1, towardLight = -1, key = -1, sky = -1, ground = -1, fog = -1, fogParams = -1, exposure = -1,
        dim = -1;
  };
  struct Variant {
    std::unique_ptr<GlProgram> program;
    Uniforms u;
    bool failed = false;
    unsigned cameraSerial = 0;  // the camera pass whose uniforms it holds
  };
  bool build(unsigned variant, std::string& problem);
  void uploadCamera(Variant& v);

  std::array<Variant, kVariants> variants_{};
  Variant* current_ = nullptr;
  unsigned currentIndex_ = 0;
  unsigned cameraSerial_ = 0;
  Mat4 viewProj_{1.0f};
  Vec3 eye_{0.0f};
  struct Camera {
    Vec3 towardLight, key, sky, ground, fog;
    Vec3 fogParams;  // start, 1 / (end - start), max
    float exposure;
    Vec4 dim;
  } camera_{};
};

}  // namespace eng
