#pragma once
// Draws a world with OpenGL 3.3 core: every enabled Camera on an active object, lowest depth
// first (a camera with clearDepthOnly draws over the ones before it, as the close-up camera
// does, over its backdrop: the room dimmed behind a close-up), each drawing the MeshRenderers
// on active objects whose layer it sees; then the interface canvases over everything.
//
// The cameras draw at the share of the window's size and with the anti-aliasing that the
// RenderQuality sets (render_quality.h): straight into the window when that is its whole size
// without multisampling or edge filter, else into buffers of the 3D view's own
// (gl_frame_target.h), which are then scaled up into the window (gl_post_pass.h). The
// interface is drawn after, at the window's own pixels. Only what a camera can see is drawn: an
// object whose bounds lie outside the camera's view, or wholly in fog that hides everything,
// is skipped. Opaque objects are drawn nearest first, translucent ones after them, furthest
// first, blended and without depth writes. One draw call an object.
//
// The look: the scene's lighting (scene_lighting.h: a warm key light, sky and ground light,
// fog, exposure, glow) on every surface, as gl_mesh_program.h shades it, halos around what
// glows (gl_glow_pass.h); the sky is the fog's colour. What a material means is in
// surface_params.h. Models' meshes and pictures are kept in the model cache
// (gl_model_cache.h), each mesh of a model one draw item with its material's maps; meshes
// made in code and their maps can come in through a GlMeshSource (gl_draw_item.h). The matrices
// are exactly Camera::viewMatrix and Camera::projectionMatrix (left-handed).
//
// Needs a current GL 3.3 core context from construction to destruction.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/gl/gl_draw_item.h"
#include "engine/render/gl/gl_frame_target.h"
#include "engine/render/gl/gl_glow_pass.h"
#include "engine/render/gl/gl_mesh_program.h"
#include "engine/render/gl/gl_model_cache.h"
#include "engine/render/gl/gl_post_pass.h"
#include "engine/render/gl/gl_shape_meshes.h"
#include "engine/render/gl/gl_texture_cache.h"
#include "engine/render/gl/render_quality.h"
#include "engine/render/gl/text_renderer.h"
#include "engine/render/scene_lighting.h"

namespace eng {

class Camera;
struct DrawnRenderer;
class World;
class GlUiPass;

class GlRenderer {
 public:
  struct Stats {
    int cameras = 0;
    int meshDraws = 0;  // draw calls of meshes, every camera together
    int triangles = 0;  // in those draw calls
    int culled = 0;     // renderers a camera would have drawn but does not see
    int glows = 0;      // halos around glowing parts
    int uiDraws = 0;
    glm::ivec2 viewSize{0, 0};  // the 3D view's pixels
  };

  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Builds the programs; false with the reason in `problem`.
  bool init(std::string& problem);
  // Before the first frame (pictures keep the filtering they were uploaded with).
  void setQuality(const RenderQuality& quality) {
    quality_ = quality;
    models_.setReading(quality.trilinear, quality.pixelLight);
  }
  const RenderQuality& quality() const { return quality_; }
  // Meshes and material maps for renderers that have more than a built-in shape (models).
  void setMeshSource(std::unique_ptr<GlMeshSource> source) { meshSource_ = std::move(source); }
  GlMeshSource* meshSource() const { return meshSource_.get(); }

  // Draws one frame into the window's framebuffer of `drawableSize` pixels.
  void render(World& world, Vec2 drawableSize);
  // Waits until the GPU has drawn everything asked so far (for measuring frames).
  void finish() const;
  // The window framebuffer's pixels as RGBA, top row first.
  bool readPixels(int width, int height, std::vector<std::uint8_t>& rgba) const;

  // The display colour of the sky drawn last (where no object is).
  Vec4 background() const { return background_; }
  const Stats& stats() const { return stats_; }
  const GlFrameTarget& frameTarget() const { return target_; }
  GlTextureCache& textures() { return textures_; }
  GlModelCache& models() { return models_; }
  TextRenderer& text() { return text_; }

 private:
  // One drawn renderer into the frame's list.
  void collect(const DrawnRenderer& d);
  // The meshes of a drawn renderer's model into the frame's list.
  void collectModel(const DrawnRenderer& d);
  // `dim`: what the later cameras' backdrops do to this one's colours (c x dim.a + dim.rgb).
  void drawCamera(const Camera& cam, const ShadingParams& shading, const Vec4& dim);
  void drawItem(const DrawItem& item);

  GlMeshProgram meshProgram_;
  GlShapeMeshes shapes_;
  GlGlowPass glow_;
  GlFrameTarget target_;
  GlPostPass post_;
  GlTextureCache textures_;
  GlModelCache models_;
  TextRenderer text_;
  std::unique_ptr<GlUiPass> ui_;
  std::unique_ptr<GlMeshSource> meshSource_;
  RenderQuality quality_;
  std::vector<Camera*> cameras_;
  std::vector<Vec4> dims_;
  std::vector<DrawItem> items_;
  std::vector<const DrawItem*> opaque_, translucent_;
  Vec4 background_{0.0f, 0.0f, 0.0f, 1.0f};
  glm::ivec2 viewSize_{1, 1};
  Stats stats_;
  bool ready_ = false;
  bool noCameraLogged_ = false;
};

}  // namespace eng
