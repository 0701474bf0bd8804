/*
 * Turns the interface into one list of coloured, textured triangles each frame and draws it in as
 * few calls as the drawing order allows. draw() walks the canvases, addImage() and addText()
 * append vertices through pushVertex(), which groups them into batches by texture, and flush()
 * uploads and draws the lot. Text textures outlive the frame in texts_, where the frame counter
 * tells which have gone unused. init() must have succeeded before draw(), since it makes the
 * program and the vertex array.
 */
#include "engine/render/gl/gl_ui_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/render/gl/gl_state.h"
#include "engine/render/gl/text_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"

namespace eng {
namespace {

// Positions are in pixels with the origin at the bottom left: on a screen 1920 wide, x = 960
// becomes 960 / 1920 * 2 - 1 = 0, the middle.
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Infinite and NaN sizes are refused as well as empty or inverted ones, so later divisions by the
// size and conversions to int get sound numbers.
bool usable(const Rect& r) {
  const Vec2 s = r.size();
  return std::isfinite(s.x) && std::isfinite(s.y) && s.x > 0 && s.y > 0;
}

}  // namespace

GlUiPass::GlUiPass(GlTextureCache& textures, TextRenderer& text) : textures_(textures), text_(text) {}

GlUiPass::~GlUiPass() {
  for (auto& [owner, e] : texts_) GlTextureCache::release(e.texture);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlUiPass::init(std::string& problem) {
  if (!program_.build("interface", kUiVertex, kUiFragment, problem)) return false;
  uScreen_ = program_.uniform("uScreen");
  uTexture_ = program_.uniform("uTexture");
  createVertexArray(vao_, vbo_);
  setFloatAttributes(sizeof(Vertex),
                     {{2, offsetof(Vertex, position)}, {2, offsetof(Vertex, uv)}, {4, offsetof(Vertex, color)}});
  glBindVertexArray(0);
  return true;
}

// Only the last batch can grow, because joining an earlier one would change what covers what.
// Textures A, A, B, A therefore make three batches.
void GlUiPass::pushVertex(Vec2 p, Vec2 uv, const Vec4& color, unsigned texture) {
  if (batches_.empty() || batches_.back().texture != texture)
    batches_.push_back(Batch{texture, int(vertices_.size()), 0});
  vertices_.push_back(Vertex{p, uv, color});
  ++batches_.back().count;
}

void GlUiPass::addQuad(const Rect& r, const Rect& uv, const Vec4& color, unsigned texture) {
  const Vec2 p[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
  const Vec2 t[4] = {uv.min, {uv.max.x, uv.min.y}, uv.max, {uv.min.x, uv.max.y}};
  // Two triangles share the diagonal from corner 0 to corner 2.
  for (int i : {0, 1, 2, 0, 2, 3}) pushVertex(p[i], t[i], color, texture);
}

// Splits a polygon into triangles around its first point, which suits shapes where that point sees
// every edge. Five points give three triangles; fewer than three give none. Texture coordinates
// come from each point's place in `full`, whose size must not be zero.
void GlUiPass::addFan(const std::vector<Vec2>& poly, const Rect& full, const Vec4& color, unsigned texture) {
  const Vec2 size = full.size();
  auto uvOf = [&](Vec2 p) { return (p - full.min) / size; };
  for (std::size_t i = 1; i + 1 < poly.size(); ++i)
    for (const Vec2& p : {poly[0], poly[i], poly[i + 1]}) pushVertex(p, uvOf(p), color, texture);
}

void GlUiPass::addImage(const UiImage& image) {
  const UiRect* rect = image.rect();
  if (!rect) return;
  const float alpha = image.effectiveAlpha();
  // Written as a negated comparison so that a NaN alpha is skipped too.
  if (!(alpha > 0.001f)) return;
  const Rect full = image.drawRect(rect->screenRect());
  if (!usable(full)) return;
  const GlTexture* sprite = image.sprite.empty() ? nullptr : textures_.get(image.sprite);
  // With no sprite, or one that failed to load, the white texture leaves the plain image colour.
  const unsigned tex = sprite ? sprite->id : textures_.white().id;
  const Vec4 color(Vec3(image.color), std::clamp(alpha, 0.0f, 1.0f));
  if (image.imageType == UiImage::Type::Filled && image.fillMethod == UiImage::FillMethod::Radial360) {
    addFan(image.radialFillPolygon(full), full, color, tex);
  } else if (image.imageType == UiImage::Type::Sliced && sprite) {
    // Slicing needs a sprite; a sliced image without one falls to the plain rectangle below.
    for (const UiImage::SliceQuad& q : image.slicedQuads(full)) addQuad(q.rect, q.uv, color, tex);
  } else {
    const Rect shown = image.fillRect(full);
    if (usable(shown)) addQuad(shown, image.fillUv(), color, tex);
  }
}

void GlUiPass::addText(const UiText& t) {
  const UiRect* rect = t.rect();
  if (!rect || t.text.empty() || !text_.ready()) return;
  const float alpha = t.effectiveAlpha();
  if (!(alpha > 0.001f)) return;
  const Rect box = rect->screenRect();
  if (!usable(box)) return;
  const Canvas* canvas = rect->canvas();
  // The text is rendered at its final size on screen instead of being stretched: font size 20 at a
  // scale of 1.5 gives 30 pixels, if within the limits. The absolute value keeps a mirrored
  // element's size positive.
  const float scale = (canvas ? canvas->scaleFactor() : 1.0f) * std::abs(rect->lossyScale().y);
  const int pixelSize = std::clamp(int(std::lround(float(t.fontSize) * scale)), TextRenderer::kMinPixelSize,
                                   TextRenderer::kMaxPixelSize);
  // Zero stands for no wrapping, so a wrapped box narrower than one pixel is raised to 1.
  const int wrapWidth = t.wrap ? std::max(1, int(std::floor(box.size().x))) : 0;
  const Vec2 anchor = t.alignmentPoint();  // (0..1, 0..1) inside the rect
  const int align = anchor.x < 0.25f ? 0 : anchor.x < 0.75f ? 1 : 2;

  TextEntry& e = texts_[&t];
  // Marked before the cache check, so an unchanged text also counts as used and is kept by
  // dropOldTexts().
  e.lastFrame = frame_;
  // A missing texture also leads here, so a text that rendered to nothing is tried again each
  // frame it is drawn.
  if (!e.texture.id || e.text != t.text || e.pixelSize != pixelSize || e.wrapWidth != wrapWidth || e.align != align ||
      e.lineSpacing != t.lineSpacing) {
    e.text = t.text;
    e.pixelSize = pixelSize;
    e.wrapWidth = wrapWidth;
    e.align = align;
    e.lineSpacing = t.lineSpacing;
    const TextImage img = text_.render(t.text, pixelSize, float(wrapWidth), static_cast<TextRenderer::Align>(align),
                                       t.lineSpacing);
    if (img.width <= 0 || img.height <= 0) {
      GlTextureCache::release(e.texture);
      return;
    }
    GlTextureCache::update(e.texture, img.rgba.data(), img.width, img.height);
  }
  if (!e.texture.id) return;
  const Vec2 size(float(e.texture.width), float(e.texture.height));
  // The anchor shares out the free space: a 40 pixel text in a 100 pixel box at anchor 0.5 starts
  // 30 pixels in. Rounding to whole pixels keeps the texture's pixels lined up with the screen's,
  // so linear filtering does not blur the letters.
  const Vec2 min = glm::floor(box.min + (box.size() - size) * anchor + 0.5f);
  const float a = std::clamp(alpha, 0.0f, 1.0f);
  const Rect quad{min, min + size};
  if (!t.gradient) {
    addQuad(quad, Rect{Vec2(0.0f), Vec2(1.0f)}, Vec4(Vec3(t.color), a), e.texture.id);
    return;
  }
  // The text block is one quad: its lower vertices take the bottom colour, its upper ones the top.
  auto shade = [a](const Vec4& c) { return Vec4(Vec3(c), std::clamp(c.a, 0.0f, 1.0f) * a); };
  // Each end's own alpha multiplies the element's: 0.5 in the gradient at an element alpha of 0.5
  // gives 0.25.
  const Vec4 bottom = shade(t.gradientBottom), top = shade(t.gradientTop);
  const Vec2 p[4] = {quad.min, {quad.max.x, quad.min.y}, quad.max, {quad.min.x, quad.max.y}};
  const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Vec4* c[4] = {&bottom, &bottom, &top, &top};
  for (int i : {0, 1, 2, 0, 2, 3}) pushVertex(p[i], uv[i], *c[i], e.texture.id);
}

void GlUiPass::dropOldTexts() {
  for (auto it = texts_.begin(); it != texts_.end();) {
    // The key is not dereferenced here, so an entry may outlast its text element. With draw()
    // calling this every 30 frames, a text last drawn in frame 100 goes at frame 240, the first
    // check more than 120 frames later.
    if (frame_ - it->second.lastFrame > std::uint64_t(kTextKeepFrames)) {
      GlTextureCache::release(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

int GlUiPass::draw(World& world, Vec2 screenSize) {
  ++frame_;
  vertices_.clear();
  batches_.clear();
  for (Canvas* canvas : canvasesInDrawOrder(world)) {
    for (UiGraphic* g : drawOrder(*canvas)) {
      if (const auto* image = dynamic_cast<const UiImage*>(g)) addImage(*image);
      else if (const auto* text = dynamic_cast<const UiText*>(g)) addText(*text);
    }
  }
  // Texts drawn this frame carry the current frame number, so no texture waiting in batches_ is
  // deleted before flush().
  if (frame_ % 30 == 0) dropOldTexts();
  return flush(screenSize);
}

int GlUiPass::flush(Vec2 screenSize) {
  if (vertices_.empty()) return 0;

  glBindVertexArray(vao_);
  // Binds the array buffer itself; the attribute pointers set in init() stay valid when the store
  // grows, as the buffer keeps its name.
  streamVertices(vbo_, vboCapacity_, vertices_.data(), vertices_.size() * sizeof(Vertex));

  program_.use();
  glUniform2f(uScreen_, screenSize.x, screenSize.y);
  glUniform1i(uTexture_, 0);
  glActiveTexture(GL_TEXTURE0);
  // Depth testing and culling remain off afterwards; endBlending() restores just the depth writes
  // and turns blending off.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  beginBlending();
  for (const Batch& b : batches_) {
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glDrawArrays(GL_TRIANGLES, b.first, b.count);
  }
  endBlending();
  glBindVertexArray(0);
  return int(batches_.size());
}

}  // namespace eng
