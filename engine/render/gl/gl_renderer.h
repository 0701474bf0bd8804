#pragma once
// Draws a world with OpenGL 3.3 core: every enabled Camera on an active object, lowest depth
// first (a camera with clearDepthOnly draws over the ones before it, as the close-up camera
// does, over its backdrop: the room dimmed behind a close-up), each drawing the MeshRenderers
// on active objects whose layer it sees; then the interface canvases over everything.
//
// Meshes of the built-in shapes are made once, on first use, and kept in GPU buffers; models'
// meshes and pictures likewise, in the model cache (gl_model_cache.h), each mesh one draw
// item with its material. Each object (or model mesh) is one draw call: opaque ones first, then translucent ones back to front with
// blending and without depth writes. Shading is one directional light with ambient and
// half-Lambert diffuse, plus emission; see surface_params.h for what a material means.
// The matrices are exactly Camera::viewMatrix and Camera::projectionMatrix (left-handed).
//
// Needs a current GL 3.3 core context from construction to destruction.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/gl/gl_model_cache.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_texture_cache.h"
#include "engine/render/shape_mesh.h"
#include "engine/render/surface_params.h"
#include "engine/render/gl/text_renderer.h"

namespace eng {

class Camera;
struct DrawnRenderer;
class MeshRenderer;
class SceneObject;
class World;
class GlUiPass;

class GlRenderer {
 public:
  struct Light {
    Vec3 towardLight = glm::normalize(Vec3(-0.3f, 0.8f, -0.5f));  // world direction to the light
    Vec3 color{0.7f};
    Vec3 ambient{0.35f};
  };
  struct Stats {
    int cameras = 0;
    int meshDraws = 0;
    int uiDraws = 0;
  };

  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Builds the programs; false with the reason in `problem`.
  bool init(std::string& problem);
  // Draws one frame into the current framebuffer of `drawableSize` pixels.
  void render(World& world, Vec2 drawableSize);
  // Waits until the GPU has drawn everything asked so far (for measuring frames).
  void finish() const;
  // The current framebuffer's pixels as RGBA, top row first.
  bool readPixels(int width, int height, std::vector<std::uint8_t>& rgba) const;

  Light light;
  Vec4 background{0.10f, 0.11f, 0.13f, 1.0f};
  const Stats& stats() const { return stats_; }
  GlTextureCache& textures() { return textures_; }
  GlModelCache& models() { return models_; }
  TextRenderer& text() { return text_; }

 private:
  struct ShapeBuffers {
    unsigned vao = 0, vbo = 0, ebo = 0;
    int indexCount = 0;
  };
  struct DrawItem {
    const MeshRenderer* renderer = nullptr;
    Mat4 model{1.0f};
    int layer = 0;
    Shape shape = Shape::Box;
    SurfaceParams surface;
    const GlTexture* texture = nullptr;
    bool translucent = false;
    float depth = 0;  // view z for the camera being drawn
    // A model's mesh, drawn instead of the shape, with its material and pictures (`texture`
    // is then its base colour map).
    const GlModelMesh* modelMesh = nullptr;
    const ModelMaterial* material = nullptr;
    GlModelMaps maps;
  };
  struct MeshUniforms {
    int model = -1, viewProj = -1, normalMatrix = -1, base = -1, emission = -1, dissolve = -1, useTexture = -1,
        texture = -1, towardLight = -1, lightColor = -1, ambient = -1, alphaCutoff = -1;
  };

  // One drawn renderer into the frame's list.
  void collect(const DrawnRenderer& d);
  // The meshes of a drawn renderer's model into the frame's list.
  void collectModel(const DrawnRenderer& d);
  void drawCamera(const Camera& cam, Vec2 size);
  void drawItem(const DrawItem& item);
  const ShapeBuffers& buffers(Shape s);

  GlProgram meshProgram_;
  MeshUniforms mu_;
  std::array<ShapeBuffers, kShapeCount> shapes_{};
  GlTextureCache textures_;
  GlModelCache models_;
  TextRenderer text_;
  std::unique_ptr<GlUiPass> ui_;
  std::vector<Camera*> cameras_;
  std::vector<DrawItem> items_;
  std::vector<const DrawItem*> opaque_;
  std::vector<DrawItem> translucent_;
  Stats stats_;
  bool ready_ = false;
  bool noCameraLogged_ = false;
};

}  // namespace eng
