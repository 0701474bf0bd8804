#include "engine/render/gl/gl_renderer.h"

#include "engine/render/drawn_renderers.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/gl/gl_state.h"
#include "engine/render/gl/gl_ui_pass.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_surface.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"

namespace eng {
namespace {

constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec3 vLocal;
void main() {
  gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  vLocal = aPosition;
}
)";

constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec3 vLocal;
uniform vec4 uBase;
uniform vec3 uEmission;
uniform float uDissolve;
uniform bool uUseTexture;
uniform sampler2D uTexture;
uniform vec3 uTowardLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uAlphaCutoff;
out vec4 fragColor;
float cellNoise(vec3 p) {
  return fract(sin(dot(floor(p), vec3(12.9898, 78.233, 37.719))) * 43758.5453);
}
void main() {
  if (uDissolve > 0.0 && cellNoise(vLocal * 16.0) < uDissolve) discard;
  vec4 c = uBase;
  if (uUseTexture) c *= texture(uTexture, vUv);
  if (c.a < uAlphaCutoff) discard;
  vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
  float h = dot(n, uTowardLight) * 0.5 + 0.5;
  vec3 lit = c.rgb * (uAmbient + uLightColor * (h * h)) + uEmission;
  fragColor = vec4(min(lit, vec3(1.0)), c.a);
}
)";


}  // namespace

GlRenderer::GlRenderer() : ui_(std::make_unique<GlUiPass>(textures_, text_)) {}

GlRenderer::~GlRenderer() {
  for (ShapeBuffers& b : shapes_) {
    if (b.vao) glDeleteVertexArrays(1, &b.vao);
    if (b.vbo) glDeleteBuffers(1, &b.vbo);
    if (b.ebo) glDeleteBuffers(1, &b.ebo);
  }
}

bool GlRenderer::init(std::string& problem) {
  if (!meshProgram_.build("mesh", kMeshVertex, kMeshFragment, problem)) return false;
  GlProgram& p = meshProgram_;
  mu_ = MeshUniforms{p.uniform("uModel"),      p.uniform("uViewProj"),   p.uniform("uNormalMatrix"),
                     p.uniform("uBase"),       p.uniform("uEmission"),   p.uniform("uDissolve"),
                     p.uniform("uUseTexture"), p.uniform("uTexture"),    p.uniform("uTowardLight"),
                     p.uniform("uLightColor"), p.uniform("uAmbient"),   p.uniform("uAlphaCutoff")};
  if (!ui_->init(problem)) return false;
  text_.init();  // without fonts texts are skipped (logged), the rest still draws
  glFrontFace(GL_CW);  // cross(b - a, c - a) points out, seen through a left-handed view
  ready_ = true;
  return true;
}

const GlRenderer::ShapeBuffers& GlRenderer::buffers(Shape s) {
  ShapeBuffers& b = shapes_[static_cast<std::size_t>(s)];
  if (b.vao) return b;
  const ShapeMesh mesh = buildShapeMesh(s);
  createVertexArray(b.vao, b.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(MeshVertex)), mesh.vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &b.ebo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint16_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  setFloatAttributes(sizeof(MeshVertex), {{3, offsetof(MeshVertex, position)},
                                           {3, offsetof(MeshVertex, normal)},
                                           {2, offsetof(MeshVertex, uv)}});
  glBindVertexArray(0);
  b.indexCount = int(mesh.indices.size());
  return b;
}

void GlRenderer::collectModel(const DrawnRenderer& d) {
  models_.collect(d, textures_, [&](const GlModelDraw& m) {
    DrawItem item;
    item.renderer = d.renderer;
    item.surface = m.surface;
    item.model = m.model;
    item.layer = d.object->layer();
    item.texture = m.maps.baseColor;
    item.translucent = m.translucent;
    item.modelMesh = m.mesh;
    item.material = m.material;
    item.maps = m.maps;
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
  item.shape = shapeFromName(d.renderer->shape);
  const std::string& picture = replacedMap(*d.renderer, SurfaceMap::BaseColor);
  item.texture = picture.empty() ? nullptr : textures_.get(picture);
  item.translucent = item.surface.translucent() || (item.texture && item.texture->hasAlpha);
  items_.push_back(item);
}

void GlRenderer::render(World& world, Vec2 size) {
  stats_ = Stats{};
  const int w = std::max(1, int(size.x)), h = std::max(1, int(size.y));
  glViewport(0, 0, w, h);
  glDepthMask(GL_TRUE);
  glClearColor(background.r, background.g, background.b, background.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!ready_) return;

  cameras_.clear();
  items_.clear();
  visitDrawn(world, [this](const DrawnRenderer& d) { collect(d); }, [this](Camera* c) { cameras_.push_back(c); });
  std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  if (cameras_.empty() && !noCameraLogged_) {
    log::warningIn("render", "the scene ", world.sceneName(), " has no enabled camera; drawing only the interface");
    noCameraLogged_ = true;
  }

  bool first = true;
  for (const Camera* cam : cameras_) {
    if (!first) glClear(cam->clearDepthOnly ? GL_DEPTH_BUFFER_BIT : (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
    first = false;
    ui_->fillScreen(Vec2(w, h), cam->backdrop);
    drawCamera(*cam, Vec2(w, h));
    ++stats_.cameras;
  }
  stats_.uiDraws = ui_->draw(world, Vec2(w, h));
  models_.releaseUnused();
}

void GlRenderer::drawCamera(const Camera& cam, Vec2 size) {
  const Mat4 view = cam.viewMatrix();
  const Mat4 viewProj = cam.projectionMatrix(size.x / size.y) * view;

  meshProgram_.use();
  glUniformMatrix4fv(mu_.viewProj, 1, GL_FALSE, &viewProj[0][0]);
  glUniform3fv(mu_.towardLight, 1, &light.towardLight[0]);
  glUniform3fv(mu_.lightColor, 1, &light.color[0]);
  glUniform3fv(mu_.ambient, 1, &light.ambient[0]);
  glUniform1i(mu_.texture, 0);
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);

  translucent_.clear();
  for (const DrawItem& item : items_) {
    if (!cam.seesLayer(item.layer)) continue;
    if (!item.translucent) {
      drawItem(item);
      continue;
    }
    translucent_.push_back(item);
    translucent_.back().depth = (view * item.model[3]).z;
  }
  if (translucent_.empty()) return;
  std::stable_sort(translucent_.begin(), translucent_.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
  beginBlending();
  for (const DrawItem& item : translucent_) drawItem(item);
  endBlending();
}

void GlRenderer::drawItem(const DrawItem& item) {
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
  const bool mirrored = glm::determinant(glm::mat3(item.model)) < 0;
  const Vec4 base(item.surface.baseColor, item.surface.alpha);
  glUniformMatrix4fv(mu_.model, 1, GL_FALSE, &item.model[0][0]);
  glUniformMatrix3fv(mu_.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
  glUniform4fv(mu_.base, 1, &base[0]);
  glUniform3fv(mu_.emission, 1, &item.surface.emission[0]);
  glUniform1f(mu_.dissolve, item.surface.dissolve);
  glUniform1i(mu_.useTexture, item.texture ? 1 : 0);
  glBindTexture(GL_TEXTURE_2D, item.texture ? item.texture->id : textures_.white().id);
  const bool masked = item.material && item.material->alphaMode == ModelAlphaMode::Mask;
  glUniform1f(mu_.alphaCutoff, masked ? item.material->alphaCutoff : 0.0f);
  const bool twoSided = item.material && item.material->doubleSided;
  if (twoSided) glDisable(GL_CULL_FACE);
  if (mirrored) glFrontFace(GL_CCW);
  if (item.modelMesh) {
    glBindVertexArray(item.modelMesh->vao);
    glDrawElements(GL_TRIANGLES, item.modelMesh->indexCount, item.modelMesh->indexType, nullptr);
  } else {
    const ShapeBuffers& b = buffers(item.shape);
    glBindVertexArray(b.vao);
    glDrawElements(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_SHORT, nullptr);
  }
  if (mirrored) glFrontFace(GL_CW);
  if (twoSided) glEnable(GL_CULL_FACE);
  ++stats_.meshDraws;
}

void GlRenderer::finish() const { glFinish(); }

bool GlRenderer::readPixels(int w, int h, std::vector<std::uint8_t>& rgba) const {
  if (w <= 0 || h <= 0) return false;
  std::vector<std::uint8_t> rows(std::size_t(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  if (glGetError() != GL_NO_ERROR) return false;
  rgba.resize(rows.size());
  const std::size_t row = std::size_t(w) * 4;
  for (int y = 0; y < h; ++y) std::copy_n(rows.data() + std::size_t(h - 1 - y) * row, row, rgba.data() + std::size_t(y) * row);
  return true;
}

}  // namespace eng
