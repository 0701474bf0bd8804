/*
 * Copies the finished 3D view into the window's framebuffer with a single triangle, smoothing
 * edges on request. present() picks a shader variant, sets the state it needs, and samples the
 * view's texture across the window. Variants are compiled when first asked for and kept in
 * present_; init() builds the plain one, which is also the fallback when the edge filter cannot be
 * built.
 */
#include "engine/render/gl/gl_post_pass.h"

#include <epoxy/gl.h>

#include "engine/render/gl/gl_frame_target.h"
#include "engine/util/log.h"

namespace eng {
namespace {

// One triangle over the whole target, its texture coordinates 0..1 across the target.
constexpr const char* kVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Has no version line, because presentVariant() puts that and the define in front. The filter
// leaves a pixel alone when its contrast is below an eighth of the brightest luma, or 0.0312 if
// that is more: at 0.8 the limit is 0.1. The wider blend b is dropped for a when its luma leaves
// the range of the samples around the pixel.
constexpr const char* kPresent = R"(
in vec2 vUv;
uniform sampler2D uView;
uniform vec2 uTexel;
out vec4 fragColor;
#ifdef EDGE_FILTER
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
// FXAA: where the contrast around a pixel is high, blend along the edge's direction.
vec3 edgeFiltered(vec2 uv) {
  vec3 nw = texture(uView, uv + vec2(-1.0, -1.0) * uTexel).rgb;
  vec3 ne = texture(uView, uv + vec2(1.0, -1.0) * uTexel).rgb;
  vec3 sw = texture(uView, uv + vec2(-1.0, 1.0) * uTexel).rgb;
  vec3 se = texture(uView, uv + vec2(1.0, 1.0) * uTexel).rgb;
  vec3 m = texture(uView, uv).rgb;
  float lNw = luma(nw), lNe = luma(ne), lSw = luma(sw), lSe = luma(se), lM = luma(m);
  float lMin = min(lM, min(min(lNw, lNe), min(lSw, lSe)));
  float lMax = max(lM, max(max(lNw, lNe), max(lSw, lSe)));
  if (lMax - lMin < max(0.0312, lMax * 0.125)) return m;
  vec2 dir = vec2(-((lNw + lNe) - (lSw + lSe)), (lNw + lSw) - (lNe + lSe));
  float reduce = max((lNw + lNe + lSw + lSe) * (0.25 / 8.0), 1.0 / 128.0);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
  vec3 a = 0.5 * (texture(uView, uv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uView, uv + dir * (2.0 / 3.0 - 0.5)).rgb);
  vec3 b = a * 0.5 + 0.25 * (texture(uView, uv - dir * 0.5).rgb + texture(uView, uv + dir * 0.5).rgb);
  float lB = luma(b);
  return (lB < lMin || lB > lMax) ? a : b;
}
#endif
void main() {
#ifdef EDGE_FILTER
  fragColor = vec4(edgeFiltered(vUv), 1.0);
#else
  fragColor = texture(uView, vUv);  // the view is opaque everywhere
#endif
}
)";

}  // namespace

GlPostPass::~GlPostPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlPostPass::init(std::string& problem) {
  // Stays without attributes, as the corners come from gl_VertexID, but a core profile draws only
  // with a vertex array bound.
  glGenVertexArrays(1, &vao_);
  if (!presentVariant(false)) {
    problem = "the window's pass cannot be built";
    return false;
  }
  return true;
}

GlPostPass::Present* GlPostPass::presentVariant(bool edgeFilter) {
  Present& p = present_[edgeFilter ? 1 : 0];
  if (p.program) return &p;
  // A failed build is remembered, so it is not compiled and logged again every frame.
  if (p.failed) return nullptr;
  // GLSL wants the version line before anything else, so the define follows it.
  std::string source = "#version 330 core\n";
  if (edgeFilter) source += "#define EDGE_FILTER 1\n";
  source += kPresent;
  auto program = std::make_unique<GlProgram>();
  std::string problem;
  if (!program->build("present", kVertex, source.c_str(), problem)) {
    log::errorIn("render", "the ", problem);
    p.failed = true;
    return nullptr;
  }
  p.texel = program->uniform("uTexel");
  // glUniform1i writes to the program in use. Unit 0 is the one present() binds the view to.
  program->use();
  glUniform1i(program->uniform("uView"), 0);
  p.program = std::move(program);
  return &p;
}

void GlPostPass::drawTriangle() const {
  glBindVertexArray(vao_);
  // Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), which covers the whole target without
  // a diagonal seam.
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlPostPass::present(const GlFrameTarget& target, glm::ivec2 window, bool edgeFilter) {
  Present* p = presentVariant(edgeFilter);
  if (!p) p = presentVariant(false);
  if (!p) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, window.x, window.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  // The triangle is counterclockwise and would be culled where clockwise is the front, as
  // GlRenderer sets it.
  glDisable(GL_CULL_FACE);
  p->program->use();
  // The step is one pixel of the view, not of the window, so the filter finds edges at the size
  // they were drawn.
  glUniform2f(p->texel, 1.0f / float(target.size().x), 1.0f / float(target.size().y));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, target.viewTexture());
  drawTriangle();
}

}  // namespace eng
