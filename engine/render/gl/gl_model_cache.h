#pragma once
// Models on the GPU: each mesh's vertex and index buffers, made once on its first draw, and
// the pictures of the models' materials, decoded and uploaded once each as they are stored
// (plain RGBA8: the mesh shader decodes the sRGB colour maps itself, as it does the shapes'
// pictures), one texture for the same file in any number of models, all kept for as long as
// some renderer holds a model that uses them (releaseUnused()).
//
// Vertex layout of a model mesh (attribute locations): 0 position, 1 normal, 2 uv0 (as a
// shape's), 3 tangent (xyz, w: see model.h), 4 uv1. Indices are 16-bit for meshes of at most
// 65535 vertices, else 32-bit. Needs a current GL context.
#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/gl/gl_draw_item.h"
#include "engine/render/gl/gl_texture_cache.h"
#include "engine/render/model.h"
#include "engine/render/surface_params.h"

namespace eng {

struct DrawnRenderer;

struct GlModelMesh {
  unsigned vao = 0, vbo = 0, ebo = 0;
  int indexCount = 0;
  unsigned indexType = 0;  // GL_UNSIGNED_SHORT or GL_UNSIGNED_INT
  ModelBounds bounds;      // in the mesh's own space
};

// One mesh of a drawn renderer's model, ready to draw.
struct GlModelDraw {
  const GlModelMesh* mesh = nullptr;
  const ModelMaterial* material = nullptr;
  // The material's pictures and factors, or the renderer's replacement pictures
  // (model_surface.h); the occlusion map, on the second coordinates, is the baked light.
  GlMaterialMaps maps;
  Mat4 model{1.0f};       // mesh space to world
  SurfaceParams surface;  // the material under the renderer's colour and properties
  bool translucent = false;
};

class GlModelCache {
 public:
  struct Stats {
    std::size_t models = 0, meshes = 0, textures = 0;
    std::size_t gpuBytes = 0;  // buffers and textures (with their mipmaps)
  };

  GlModelCache() = default;
  ~GlModelCache();
  GlModelCache(const GlModelCache&) = delete;
  GlModelCache& operator=(const GlModelCache&) = delete;

  // Every mesh of a drawn renderer's model that shows (hands out nothing for a shape);
  // replacement pictures come from `pictures`.
  void collect(const DrawnRenderer& d, GlTextureCache& pictures, const std::function<void(const GlModelDraw&)>& out);
  // How the pictures are to be read, from now on: blending two mipmap levels (else the
  // nearest one), and whether normal and metallic-roughness maps are read at all (surfaces lit
  // at their vertices read neither: they are then not uploaded, and not handed out).
  void setReading(bool trilinear, bool pixelLight) {
    trilinear_ = trilinear;
    pixelLight_ = pixelLight;
  }
  // Frees the GPU data of models no renderer holds any more.
  void releaseUnused();
  Stats stats() const;

 private:
  // A picture on the GPU, shared by every model that carries the same file with the same
  // wrapping (models of a chapter embed the same brick or wood picture each).
  struct Picture {
    GlTexture texture;  // id 0: could not be decoded
    int users = 0;      // entries holding it
  };
  struct Entry {
    std::weak_ptr<const Model> model;
    std::vector<GlModelMesh> meshes;        // vao 0: not made yet
    std::vector<const std::string*> pictures;  // by image: its key in pictures_, null: not asked yet
  };

  Entry& entryOf(const std::shared_ptr<const Model>& m);
  const GlModelMesh& mesh(Entry& e, const Model& m, int index);
  const GlTexture* picture(Entry& e, const Model& m, const ModelMap& map);
  GlMaterialMaps maps(Entry& e, const Model& m, const ModelMaterial& material);
  void release(Entry& e);

  std::unordered_map<const Model*, Entry> entries_;
  std::unordered_map<std::string, Picture> pictures_;  // by the file's hash, size and wrapping
  bool trilinear_ = true;
  bool pixelLight_ = true;
};

}  // namespace eng
