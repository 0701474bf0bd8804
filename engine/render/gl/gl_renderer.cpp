/*
 * Draws a frame: render() gathers cameras and draw items from the world once, then drawCamera()
 * picks, sorts and draws from that same list for each camera that shows. The 3D view goes straight
 * to the window or through target_ and the post pass, and the interface follows. The camera lists
 * hold pointers into items_, so items_ must not grow once drawing has begun. init() sets clockwise
 * front faces for the whole renderer, and drawItem() restores that after each mirrored item.
 */
#include "engine/render/gl/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/drawn_renderers.h"
#include "engine/render/gl/gl_state.h"
#include "engine/render/gl/gl_ui_pass.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_surface.h"
#include "engine/render/view_frustum.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"

namespace eng {

// textures_ and text_ are declared before ui_ in the class, so they exist before it is built and
// outlive it.
GlRenderer::GlRenderer() : ui_(std::make_unique<GlUiPass>(textures_, text_)) {}

// Defined here because the header only declares GlUiPass, and unique_ptr needs the whole type to
// delete it.
GlRenderer::~GlRenderer() = default;

bool GlRenderer::init(std::string& problem) {
  // Stops at the first program that fails. ready_ then stays false and render() only clears the
  // window to the sky colour.
  if (!meshProgram_.init(problem) || !glow_.init(problem) || !post_.init(problem) || !ui_->init(problem)) return false;
  text_.init();  // without fonts texts are skipped (logged), the rest still draws
  glFrontFace(GL_CW);  // cross(b - a, c - a) points out, seen through a left-handed view
  ready_ = true;
  return true;
}

void GlRenderer::collectModel(const DrawnRenderer& d) {
  // The scene's colours are display colours and a material's factors linear light.
  const SurfaceParams own = surfaceParams(*d.renderer);
  // Runs once for each part that shows, so one renderer can add several items, or none.
  models_.collect(d, textures_, [&](const GlModelDraw& m) {
    const ModelMaterial& material = *m.material;
    DrawItem item;
    item.renderer = d.renderer;
    item.surface = m.surface;
    item.model = m.model;
    item.layer = d.object->layer();
    item.baseLinear = srgbToLinear(own.baseColor) * Vec3(material.baseColorFactor);
    item.mesh = GlMesh{m.mesh->vao, m.mesh->indexCount, m.mesh->indexType == GL_UNSIGNED_INT,
                       Bounds{m.mesh->bounds.lo, m.mesh->bounds.hi}};
    item.maps = m.maps;
    // The factor is the emission itself where no map shows.
    item.emissionLinear =
        srgbToLinear(own.emission) + (item.maps.emission ? Vec3(0.0f) : material.emissionFactor * own.emissionScale);
    // Other alpha modes get 0, whatever cutoff the material carries.
    item.alphaCutoff = material.alphaMode == ModelAlphaMode::Mask ? material.alphaCutoff : 0.0f;
    item.twoSided = material.doubleSided;
    item.translucent = m.translucent;
    // A negative determinant means the triangles' winding is turned over: a scale of (-1,1,1) does
    // that, (-1,-1,1) does not.
    item.mirrored = glm::determinant(glm::mat3(item.model)) < 0;
    item.worldBounds = item.mesh.bounds.transformed(item.model);
    items_.push_back(item);
  });
}

void GlRenderer::collect(const DrawnRenderer& d) {
  if (d.parts) return collectModel(d);
  DrawItem item;
  item.renderer = d.renderer;
  item.surface = d.surface;
  item.model = d.model;
  item.layer = d.object->layer();
  item.baseLinear = srgbToLinear(d.surface.baseColor);
  item.emissionLinear = srgbToLinear(d.surface.emission);
  // The source is asked first. Its maps are kept even when its mesh is empty, in which case the
  // built-in shape below is drawn with them.
  if (meshSource_) {
    GlMesh mesh;
    GlMaterialMaps maps;
    if (meshSource_->resolve(d, mesh, maps)) {
      item.maps = maps;
      if (mesh.vao && mesh.indexCount > 0) item.mesh = mesh;
    }
  }
  if (!item.mesh.vao) item.mesh = shapes_.get(shapeFromName(d.renderer->shape));
  // A base colour from the mesh source wins over the renderer's own picture.
  if (!item.maps.baseColor) {
    const std::string& picture = replacedMap(*d.renderer, SurfaceMap::BaseColor);
    if (!picture.empty()) item.maps.baseColor = textures_.get(picture);
  }
  // One pixel of the picture that is not opaque is enough to move the item to the blended, sorted
  // list.
  item.translucent = item.surface.translucent() || (item.maps.baseColor && item.maps.baseColor->hasAlpha);
  item.mirrored = glm::determinant(glm::mat3(item.model)) < 0;
  item.worldBounds = item.mesh.bounds.transformed(item.model);
  items_.push_back(item);
}

void GlRenderer::render(World& world, Vec2 size) {
  stats_ = Stats{};
  // At least one pixel each way, so a window of size zero does not give an empty viewport or a
  // division by zero in the aspect ratio.
  const glm::ivec2 window(std::max(1, int(size.x)), std::max(1, int(size.y)));
  const ShadingParams shading = SceneLighting::shadingOf(SceneLighting::active(world));
  background_ = Vec4(shading.skyDisplay(), 1.0f);
  const auto clearWindow = [&] {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.x, window.y);
    glClearColor(background_.r, background_.g, background_.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  };
  if (!ready_) {
    clearWindow();
    return;
  }

  cameras_.clear();
  items_.clear();
  visitDrawn(world, [this](const DrawnRenderer& d) { collect(d); }, [this](Camera* c) { cameras_.push_back(c); });
  // Stable, so cameras of equal depth keep the order in which they were visited.
  std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  if (cameras_.empty() && !noCameraLogged_) {
    log::warningIn("render", "the scene ", world.sceneName(), " has no enabled camera; drawing only the interface");
    noCameraLogged_ = true;
  }

  const float scale = quality_.scaleFor(Vec2(window));
  // At a scale of 0.75 a window of 1920 x 1080 gets a view of 1440 x 810.
  const glm::ivec2 view = glm::max(glm::ivec2(glm::round(Vec2(window) * scale)), glm::ivec2(1));
  // Straight into the window when nothing is to be done to the view afterwards.
  const bool direct = view == window && quality_.samples <= 1 && !quality_.edgeFilter;
  // Gives up the separate buffers while frames go straight to the window.
  if (direct) target_.release();
  if (cameras_.empty() || (!direct && !target_.ensure(view, quality_.samples))) {
    clearWindow();
  } else {
    stats_.viewSize = view;
    if (direct) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, view.x, view.y);
    } else {
      target_.bindForDrawing();
    }
    viewSize_ = view;
    // A camera that clears the colour hides every camera before it: those are not drawn.
    std::size_t start = cameras_.size() - 1;
    while (start > 0 && cameras_[start]->clearDepthOnly) --start;
    // Each camera's backdrop dims what was drawn before it: folded into the colours of the
    // cameras before it and of the sky (the same as laying it over them, without a pass over
    // the whole screen). dims_[i] is what the backdrops of the cameras after i do.
    dims_.assign(cameras_.size(), Vec4(0, 0, 0, 1));
    Vec4 dim(0, 0, 0, 1);  // rgb added, a the share kept
    // Runs from the last camera down to the first one drawn, gathering the backdrops on the way.
    for (std::size_t i = cameras_.size(); i-- > start;) {
      // Stored before this camera's own backdrop is added, as that dims only what lies behind it.
      dims_[i] = dim;
      const Vec4 b = glm::clamp(cameras_[i]->backdrop, Vec4(0.0f), Vec4(1.0f));
      // With two cameras and a black backdrop of alpha 0.6 on the second, dims_[1] stays (0,0,0,1)
      // and dims_[0] becomes (0,0,0,0.4), so a colour of 0.5 in the first is drawn as 0.2.
      dim = Vec4(Vec3(b) * b.a * dim.a + Vec3(dim), dim.a * (1.0f - b.a));
    }
    // By now dim also includes the first drawn camera's backdrop, which has only the sky behind
    // it.
    const Vec3 sky = Vec3(background_) * dim.a + Vec3(dim);
    // glClear obeys the depth mask, so with writes off the old depths would stay.
    glDepthMask(GL_TRUE);
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (std::size_t i = start; i < cameras_.size(); ++i) {
      // Later cameras keep the colours but drop the depths, so their objects cover the earlier
      // ones however far away they are.
      if (i > start) glClear(GL_DEPTH_BUFFER_BIT);
      drawCamera(*cameras_[i], shading, dims_[i]);
      ++stats_.cameras;
    }
    if (!direct) {
      target_.resolve();
      post_.present(target_, window, quality_.edgeFilter);
    }
  }
  glViewport(0, 0, window.x, window.y);
  stats_.uiDraws = ui_->draw(world, Vec2(window));
  // Comes after the last draw because the items point at meshes and pictures of this cache.
  models_.releaseUnused();
}

void GlRenderer::drawCamera(const Camera& cam, const ShadingParams& shading, const Vec4& dim) {
  const glm::ivec2 size = viewSize_;
  const Mat4 view = cam.viewMatrix();
  const Mat4 viewProj = cam.projectionMatrix(float(size.x) / float(size.y)) * view;
  const Vec3 eye = cam.object() ? cam.object()->position() : Vec3(0.0f);
  const ViewFrustum frustum(viewProj);
  const float fogHidesAll = shading.opaqueFogDepth();
  const Vec3 forward = cam.object() ? cam.object()->rotation() * Vec3(0, 0, 1) : Vec3(0, 0, 1);
  glow_.begin(eye, cam.object() ? cam.object()->rotation() : Quat(1, 0, 0, 0), std::max(cam.nearClip, 0.01f), dim.a);

  opaque_.clear();
  translucent_.clear();
  for (DrawItem& item : items_) {
    if (!cam.seesLayer(item.layer)) continue;
    // Distance along the camera's forward axis, positive in front; the fog test and both sorts use
    // it. It is worked out anew for each camera.
    item.depth = (view * Vec4(item.worldBounds.center(), 1.0f)).z;
    // Fog is tested at the near side of the bounds: with fog opaque at 40, a centre at 50 and an
    // extent of 5 give 45 and the item is skipped, while a centre at 44 gives 39 and it stays.
    if (!frustum.mayShow(item.worldBounds) || item.depth - item.worldBounds.extentAlong(forward) > fogHidesAll) {
      ++stats_.culled;
      continue;
    }
    (item.translucent ? translucent_ : opaque_).push_back(&item);
    glow_.add(item, shading);
  }
  // Nearest first lets the depth test reject hidden pixels before they are shaded.
  std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem* a, const DrawItem* b) { return a->depth < b->depth; });
  // Blending depends on order, so the furthest come first; the stable sort keeps items of equal
  // depth from swapping between frames.
  std::stable_sort(translucent_.begin(), translucent_.end(),
                   [](const DrawItem* a, const DrawItem* b) { return a->depth > b->depth; });

  // Has to precede the first drawItem(), since the variants take their camera values from here.
  meshProgram_.beginCamera(viewProj, eye, shading, dim);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (const DrawItem* item : opaque_) drawItem(*item);
  if (!translucent_.empty()) {
    beginBlending();
    for (const DrawItem* item : translucent_) drawItem(*item);
    endBlending();
  }
  glBindVertexArray(0);
  stats_.glows += glow_.draw(viewProj);
}

void GlRenderer::drawItem(const DrawItem& item) {
  // An item whose variant cannot be built is left out and not counted.
  if (!meshProgram_.use(GlMeshProgram::variantOf(item, quality_.pixelLight))) return;
  meshProgram_.setItem(item, textures_);
  // Mirrored triangles arrive with the opposite winding, so the front face is swapped for this
  // draw; otherwise culling would remove the outer sides.
  if (item.mirrored) glFrontFace(GL_CCW);
  if (item.twoSided) glDisable(GL_CULL_FACE);
  glBindVertexArray(item.mesh.vao);
  glDrawElements(GL_TRIANGLES, item.mesh.indexCount, item.mesh.wideIndices ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                 nullptr);
  if (item.twoSided) glEnable(GL_CULL_FACE);
  if (item.mirrored) glFrontFace(GL_CW);
  ++stats_.meshDraws;
  stats_.triangles += item.mesh.indexCount / 3;
}

void GlRenderer::finish() const { glFinish(); }

bool GlRenderer::readPixels(int w, int h, std::vector<std::uint8_t>& rgba) const {
  if (w <= 0 || h <= 0) return false;
  std::vector<std::uint8_t> rows(std::size_t(w) * h * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Reads the back buffer, so it must be called before the window swaps its buffers.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  if (glGetError() != GL_NO_ERROR) return false;
  rgba.resize(rows.size());
  const std::size_t row = std::size_t(w) * 4;
  // GL hands out the bottom row first, so rows are copied in reverse: with h = 3, output row 0
  // comes from row 2. The caller's vector is left untouched when reading fails.
  for (int y = 0; y < h; ++y) std::copy_n(rows.data() + std::size_t(h - 1 - y) * row, row, rgba.data() + std::size_t(y) * row);
  return true;
}

}  // namespace eng
