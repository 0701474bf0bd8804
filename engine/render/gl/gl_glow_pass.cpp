/*
 * Builds a list of camera-facing quads for glowing items and draws them as one additive batch.
 * After a single init(), each camera goes through begin(), add() for its items, and draw(). The
 * quads are laid out in world space with the axes that begin() stored, so the matrix given to
 * draw() must belong to the same camera. draw() leaves the list in place; begin() is what empties
 * it.
 */
#include "engine/render/gl/gl_glow_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "engine/render/gl/gl_draw_item.h"
#include "engine/render/gl/gl_state.h"
#include "engine/render/scene_lighting.h"

namespace eng {
namespace {

// Inner size, margin and colour are equal at all six vertices of a card, so they pass flat. Only
// the local position is interpolated, for the fragment stage to measure its distance from the
// outline.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aInner;
layout(location = 3) in float aMargin;
layout(location = 4) in vec3 aColor;
uniform mat4 uViewProj;
out vec2 vLocal;
flat out vec2 vInner;
flat out float vMargin;
flat out vec3 vColor;
void main() {
  gl_Position = uViewProj * vec4(aPosition, 1.0);
  vLocal = aLocal;
  vInner = aInner;
  vMargin = aMargin;
  vColor = aColor;
}
)";

// Full over the outline, then a smooth fall to nothing across the margin.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vLocal;
flat in vec2 vInner;
flat in float vMargin;
flat in vec3 vColor;
out vec4 fragColor;
void main() {
  float d = length(max(abs(vLocal) - vInner, vec2(0.0))) / vMargin;
  float a = clamp(1.0 - d, 0.0, 1.0);
  fragColor = vec4(vColor * (a * a), 0.0);
}
)";

float luminance(Vec3 c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

}  // namespace

GlGlowPass::~GlGlowPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
}

bool GlGlowPass::init(std::string& problem) {
  if (!program_.build("glow", kVertex, kFragment, problem)) return false;
  uViewProj_ = program_.uniform("uViewProj");
  createVertexArray(vao_, vbo_);
  // Listed in the order of the shader's locations 0 to 4; the two must change together.
  setFloatAttributes(sizeof(Vertex), {{3, offsetof(Vertex, position)},
                                      {2, offsetof(Vertex, local)},
                                      {2, offsetof(Vertex, inner)},
                                      {1, offsetof(Vertex, margin)},
                                      {3, offsetof(Vertex, color)}});
  glBindVertexArray(0);
  return true;
}

void GlGlowPass::begin(Vec3 eye, const Quat& orientation, float nearClip, float kept) {
  vertices_.clear();
  eye_ = eye;
  right_ = orientation * Vec3(1, 0, 0);
  up_ = orientation * Vec3(0, 1, 0);
  forward_ = orientation * Vec3(0, 0, 1);
  near_ = nearClip;
  kept_ = kept;
}

void GlGlowPass::add(const DrawItem& item, const ShadingParams& shading) {
  const Vec3 light = item.emissionLinear + glm::max(item.maps.glow, Vec3(0.0f)) * item.surface.emissionScale;
  const float strength = luminance(light);
  // The negated comparisons also turn away NaN, which would fail a plain "less than" test.
  if (!(strength > kThreshold) || !(shading.glow > 0)) return;
  const Bounds& b = item.worldBounds;
  const Vec2 inner(b.extentAlong(right_), b.extentAlong(up_));
  // In front of the object, so that the object does not hide its own halo.
  const Vec3 centre = b.center() - forward_ * (b.extentAlong(forward_) + 0.02f);
  const float depth = glm::dot(centre - eye_, forward_);
  // A card at or behind the near plane is dropped whole rather than cut by it.
  if (depth < near_ + 0.01f) return;
  const float fade = 1.0f - shading.fogAmount(glm::dot(b.center() - eye_, forward_));
  // Alpha dims the halo only below one half: 0.25 gives half strength, 0.5 and above full
  // strength.
  const Vec3 color =
      light * (kStrength * shading.glow * fade * kept_ * std::min(1.0f, item.surface.alpha * 2));
  if (!(luminance(color) > 0.002f)) return;
  // For half sizes 1 and 0.5 the margin is 0.1 + 0.35 + 0.15 = 0.6, making the card's half extents
  // 1.6 and 1.1.
  const float margin = 0.1f + 0.7f * std::min(inner.x, inner.y) + 0.15f * std::max(inner.x, inner.y);
  const Vec2 extent = inner + Vec2(margin);
  const Vec2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  for (const Vec2& c : corners) {
    const Vec2 local = c * extent;
    vertices_.push_back(Vertex{centre + right_ * local.x + up_ * local.y, local, inner, margin, color});
  }
}

int GlGlowPass::draw(const Mat4& viewProj) {
  if (vertices_.empty()) return 0;
  glBindVertexArray(vao_);
  streamVertices(vbo_, capacity_, vertices_.data(), vertices_.size() * sizeof(Vertex));
  program_.use();
  glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, &viewProj[0][0]);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The colour is already weighted by the falloff, so it is added as it is; the target's alpha is
  // kept.
  glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glBindVertexArray(0);
  return int(vertices_.size() / 6);
}

}  // namespace eng
