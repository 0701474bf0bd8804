#pragma once
// Texts as pictures, through SDL2_ttf: the Simplified Chinese face of Noto Sans CJK covers
// Chinese, Latin and Cyrillic; DejaVu Sans stands in, character by character, for anything
// the CJK face lacks. The CJK face draws some punctuation shared with European scripts
// (curly quotes and apostrophes, dashes, the ellipsis, the middle dot, ...) a full em wide,
// as Chinese typesetting wants; amid Latin or Cyrillic text such a character is drawn by
// DejaVu Sans at its European width, beside Chinese by the CJK face. Lines are broken by
// text_layout; each line is drawn in runs of one font and the runs share a baseline.
// Pictures are white with coverage in alpha, so the caller tints them with the text's colour.
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/math.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

struct TextImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width x height, top row first
  int lineCount = 0;
};

class TextRenderer {
 public:
  static constexpr const char* kCjkFontPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  static constexpr long kCjkFaceIndex = 2;  // Noto Sans CJK SC
  static constexpr const char* kFallbackFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 256;
  static constexpr std::size_t kMaxCachedSizes = 12;

  enum class Align { Left, Center, Right };

  TextRenderer() = default;
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Opens the library and checks both fonts; false (logged once) when the CJK face is missing.
  // Works without a display.
  bool init();
  bool ready() const { return ready_; }

  // Which of the fonts draws `c`: 0 the CJK face, 1 the fallback, -1 neither.
  int fontFor(char32_t c, int pixelSize = 24);
  // Which font draws character `i` of `line` (0 the CJK face, 1 the fallback, -1 neither):
  // as fontFor, except that a character the CJK face draws full width and that is not
  // Chinese itself goes to the fallback unless its nearest neighbours are Chinese.
  int fontAt(std::u32string_view line, std::size_t i, int pixelSize = 24);
  // Width in pixels of one line at this size.
  float measure(std::u32string_view line, int pixelSize);
  int lineSkip(int pixelSize);

  // Draws `text`, broken into lines no wider than `wrapWidth` pixels (<= 0: only at "\n").
  // Lines are aligned inside the widest one. An empty picture for empty text or no fonts.
  TextImage render(std::string_view utf8, int pixelSize, float wrapWidth, Align align, float lineSpacing = 1);

 private:
  struct Fonts {
    int size = 0;
    TTF_Font* cjk = nullptr;
    TTF_Font* fallback = nullptr;
  };
  Fonts* fonts(int pixelSize);
  static int clampSize(int pixelSize);
  // The font for each character of `line` (the CJK face for characters neither has).
  std::vector<TTF_Font*> lineFonts(const Fonts& f, std::u32string_view line);
  // Whether the CJK face draws `c` an em wide although `c` is no CJK character.
  bool wideInCjkFace(const Fonts& f, char32_t c);
  // Calls fn(font, run) for each run of characters of `line` drawn by one font.
  template <class Fn>
  void forEachRun(const Fonts& f, std::u32string_view line, Fn&& fn);
  void closeAll();

  std::list<Fonts> sizes_;  // most recently used first
  std::unordered_map<char32_t, bool> wide_;  // wideInCjkFace, by character
  bool ready_ = false;
  bool triedInit_ = false;
  bool ownsTtf_ = false;
};

}  // namespace eng
