#pragma once
// The interface pass: draws every root Canvas over the 3D cameras in the interface draw
// order (engine/ui/ui_system.h). Images are their sprite (or plain colour) tinted by their
// colour at their effective alpha, cut by their fill or sliced into nine pieces; texts are
// drawn through TextRenderer into textures that are kept per text element and made again
// only when the text, its pixel size, wrap width, alignment or line spacing change (the
// colour is a tint, so a colour change or fade costs nothing). A text with its gradient on
// is shaded from gradientTop at the top of its block to gradientBottom at the bottom, also
// without a new texture. Needs a current GL context.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_texture_cache.h"

namespace eng {

class TextRenderer;
class World;
class UiImage;
class UiText;
struct Rect;

class GlUiPass {
 public:
  // Texts not drawn for this many frames give their textures back.
  static constexpr int kTextKeepFrames = 120;

  GlUiPass(GlTextureCache& textures, TextRenderer& text);
  ~GlUiPass();
  GlUiPass(const GlUiPass&) = delete;
  GlUiPass& operator=(const GlUiPass&) = delete;

  bool init(std::string& problem);
  // Draws the interface over the current framebuffer; returns the number of draw calls.
  int draw(World& world, Vec2 screenSize);
  std::size_t cachedTexts() const { return texts_.size(); }

 private:
  struct Vertex {
    Vec2 position;
    Vec2 uv;
    Vec4 color;
  };
  struct Batch {
    unsigned texture = 0;
    int first = 0;
    int count = 0;
  };
  struct TextEntry {
    std::string text;
    int pixelSize = 0;
    int wrapWidth = 0;
    int align = 0;
    float lineSpacing = 1;
    GlTexture texture;
    std::uint64_t lastFrame = 0;
  };

  void addImage(const UiImage& image);
  void addText(const UiText& text);
  void addQuad(const Rect& r, const Rect& uv, const Vec4& color, unsigned texture);
  void addFan(const std::vector<Vec2>& polygon, const Rect& full, const Vec4& color, unsigned texture);
  void pushVertex(Vec2 p, Vec2 uv, const Vec4& color, unsigned texture);
  void dropOldTexts();
  // Uploads vertices_ and draws batches_ with blending.
  int flush(Vec2 screenSize);

  GlTextureCache& textures_;
  TextRenderer& text_;
  GlProgram program_;
  int uScreen_ = -1, uTexture_ = -1;
  unsigned vao_ = 0, vbo_ = 0;
  std::size_t vboCapacity_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::unordered_map<const UiText*, TextEntry> texts_;
  std::uint64_t frame_ = 0;
};

}  // namespace eng
