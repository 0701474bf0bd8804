/*
 * Turns UTF-8 text into white pictures whose alpha holds glyph coverage. init() has to succeed
 * first, since fonts() hands out nothing until ready_ is set. render() decodes the text, lets
 * breakLines wrap it with measure() as the ruler, then sizes the picture and copies the glyphs in
 * line by line. Measuring and drawing both split a line with forEachRun(), by the fonts
 * lineFonts() picks, so they see the same runs. The calls share sizes_, a cache of open fonts.
 */
#include "engine/render/gl/text_renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/render/gl/text_layout.h"
#include "engine/util/log.h"

namespace eng {

// Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes last. ownsTtf_ is set
// only after TTF_Init succeeded, which keeps the two calls paired.
TextRenderer::~TextRenderer() {
  closeAll();
  if (ownsTtf_) TTF_Quit();
}

void TextRenderer::closeAll() {
  for (Fonts& f : sizes_) {
    if (f.cjk) TTF_CloseFont(f.cjk);
    if (f.fallback) TTF_CloseFont(f.fallback);
  }
  sizes_.clear();
}

bool TextRenderer::init() {
  if (triedInit_) return ready_;
  triedInit_ = true;
  if (TTF_Init() != 0) {
    log::errorIn("text", "cannot start SDL_ttf: ", TTF_GetError(), "; texts are not drawn");
    return false;
  }
  ownsTtf_ = true;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(kCjkFontPath, ec)) {
    log::errorIn("text", "font ", kCjkFontPath, " is missing (Debian package fonts-noto-cjk); texts are not drawn");
    return false;
  }
  if (!std::filesystem::is_regular_file(kFallbackFontPath, ec))
    log::warningIn("text", "fallback font ", kFallbackFontPath,
                   " is missing (Debian package fonts-dejavu-core); characters outside the CJK face show as boxes");
  // Set before the trial open below, because fonts() returns null while ready_ is false. The trial
  // shows that the face really loads, not just that the file exists.
  ready_ = true;
  if (!fonts(24)) {
    ready_ = false;
    return false;
  }
  return true;
}

int TextRenderer::clampSize(int px) { return std::clamp(px, kMinPixelSize, kMaxPixelSize); }

// Finds or opens the fonts for a size, clamped first so that 300 and 256 share one entry. A hit is
// spliced to the front, which relinks the list node without moving its Fonts, so pointers returned
// earlier stay valid until that size is evicted.
TextRenderer::Fonts* TextRenderer::fonts(int pixelSize) {
  if (!ready_) return nullptr;
  const int size = clampSize(pixelSize);
  for (auto it = sizes_.begin(); it != sizes_.end(); ++it) {
    if (it->size != size) continue;
    if (it != sizes_.begin()) sizes_.splice(sizes_.begin(), sizes_, it);
    return &sizes_.front();
  }
  Fonts f;
  f.size = size;
  f.cjk = TTF_OpenFontIndex(kCjkFontPath, size, kCjkFaceIndex);
  if (!f.cjk) {
    log::errorIn("text", "cannot open face ", kCjkFaceIndex, " of ", kCjkFontPath, ": ", TTF_GetError(),
                 "; texts are not drawn");
    ready_ = false;
    return nullptr;
  }
  f.fallback = TTF_OpenFont(kFallbackFontPath, size);  // may be null: the CJK face draws boxes
  for (TTF_Font* font : {f.cjk, f.fallback})
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  // The new face is open by now, so a failed open evicts nothing. With 12 sizes held, a thirteenth
  // closes the one at the back, the longest unused.
  if (sizes_.size() >= kMaxCachedSizes) {
    Fonts& old = sizes_.back();
    TTF_CloseFont(old.cjk);
    if (old.fallback) TTF_CloseFont(old.fallback);
    sizes_.pop_back();
  }
  sizes_.push_front(f);
  return &sizes_.front();
}

int TextRenderer::fontFor(char32_t c, int pixelSize) {
  Fonts* f = fonts(pixelSize);
  if (!f) return -1;
  if (TTF_GlyphIsProvided32(f->cjk, c)) return 0;
  if (f->fallback && TTF_GlyphIsProvided32(f->fallback, c)) return 1;
  return -1;
}

// Wide means at least 80% of an ideograph's advance: if that is 24 pixels, an advance of 20 passes
// (200 >= 192) and 19 does not (190). A failed metrics call is remembered as not wide.
bool TextRenderer::wideInCjkFace(const Fonts& f, char32_t c) {
  if (c < 0x80 || isCjk(c)) return false;
  if (auto it = wide_.find(c); it != wide_.end()) return it->second;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  bool wide = false;
  // Measured against the face's own ideograph width, so the answer holds at every size.
  int ideograph = 0;
  if (TTF_GlyphMetrics32(f.cjk, U'\u4e00', &minx, &maxx, &miny, &maxy, &ideograph) == 0 && ideograph > 0 &&
      TTF_GlyphMetrics32(f.cjk, c, &minx, &maxx, &miny, &maxy, &advance) == 0)
    wide = advance * 10 >= ideograph * 8;
  wide_.emplace(c, wide);
  return wide;
}

std::vector<TTF_Font*> TextRenderer::lineFonts(const Fonts& f, std::u32string_view line) {
  std::vector<TTF_Font*> out(line.size(), f.cjk);
  auto isSpace = [](char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xa0; };
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char32_t c = line[i];
    const bool inCjk = TTF_GlyphIsProvided32(f.cjk, c);
    const bool inFallback = f.fallback && TTF_GlyphIsProvided32(f.fallback, c);
    if (!inCjk) {
      if (inFallback) out[i] = f.fallback;
      continue;
    }
    if (!inFallback || !wideInCjkFace(f, c)) continue;
    // The nearest characters on both sides that say which script this is (spaces and other
    // such punctuation say nothing): beside Chinese it keeps the CJK face's full width.
    auto chineseNext = [&](std::size_t from, int step) {
      // A step of -1 becomes the largest size_t, so adding it counts down; stepping below 0 wraps
      // to a huge k, which ends the loop.
      for (std::size_t k = from; k < line.size(); k += std::size_t(step)) {
        const char32_t n = line[k];
        if (isSpace(n) || wideInCjkFace(f, n)) continue;
        return isCjk(n);
      }
      return false;
    };
    // One Chinese side is enough to keep the CJK face. In 中“ab” the first quote has 中 on its left
    // and stays; the last sees b on its left and the line's end on its right, so it takes the
    // fallback.
    const bool before = i > 0 && chineseNext(i - 1, -1);
    const bool after = chineseNext(i + 1, 1);
    if (!before && !after) out[i] = f.fallback;
  }
  return out;
}

// Runs of characters that one font draws; characters neither font has go to the CJK face.
template <class Fn>
void TextRenderer::forEachRun(const Fonts& f, std::u32string_view line, Fn&& fn) {
  const std::vector<TTF_Font*> fontOf = lineFonts(f, line);
  std::size_t start = 0;
  // i runs one past the end so that the last run is passed on too. Fonts A A B give runs of 2 and
  // 1 characters; an empty line gives none.
  for (std::size_t i = 1; i <= line.size(); ++i)
    if (i == line.size() || fontOf[i] != fontOf[start]) {
      fn(fontOf[start], line.substr(start, i - start));
      start = i;
    }
}

int TextRenderer::fontAt(std::u32string_view line, std::size_t i, int pixelSize) {
  Fonts* f = fonts(pixelSize);
  if (!f || i >= line.size()) return -1;
  const TTF_Font* font = lineFonts(*f, line)[i];
  if (font == f->fallback) return 1;
  return TTF_GlyphIsProvided32(f->cjk, line[i]) ? 0 : -1;
}

namespace {

int runWidth(TTF_Font* font, std::u32string_view run) {
  int w = 0, h = 0;
  const std::string s = encodeUtf8(run);
  if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

}  // namespace

float TextRenderer::measure(std::u32string_view line, int pixelSize) {
  Fonts* f = fonts(pixelSize);
  if (!f || line.empty()) return 0;
  int width = 0;
  forEachRun(*f, line, [&](TTF_Font* font, std::u32string_view run) { width += runWidth(font, run); });
  return float(width);
}

int TextRenderer::lineSkip(int pixelSize) {
  Fonts* f = fonts(pixelSize);
  return f ? TTF_FontLineSkip(f->cjk) : 0;
}

TextImage TextRenderer::render(std::string_view utf8, int pixelSize, float wrapWidth, Align align,
                               float lineSpacing) {
  TextImage img;
  Fonts* f = fonts(pixelSize);
  if (!f || utf8.empty()) return img;
  const std::u32string text = decodeUtf8(utf8);
  const int size = f->size;
  const std::vector<std::u32string> lines =
      breakLines(text, wrapWidth, [this, size](std::u32string_view s) { return measure(s, size); });
  f = fonts(size);  // measuring keeps this size at the front; the pointer stays valid
  if (lines.empty()) return img;

  TTF_Font* fontsUsed[] = {f->cjk, f->fallback};
  int ascent = 0, height = 0;
  for (TTF_Font* font : fontsUsed) {
    if (!font) continue;
    ascent = std::max(ascent, TTF_FontAscent(font));
    height = std::max(height, TTF_FontHeight(font));
  }
  const float spacing = std::isfinite(lineSpacing) && lineSpacing > 0 ? lineSpacing : 1.0f;
  const int skip = std::max(1, int(std::lround(TTF_FontLineSkip(f->cjk) * spacing)));

  std::vector<int> widths;
  widths.reserve(lines.size());
  for (const auto& l : lines) widths.push_back(int(std::ceil(measure(l, size))));
  img.width = std::max(1, *std::max_element(widths.begin(), widths.end()));
  // The last line needs the full font height, the others only the skip: 3 lines with skip 30 and
  // height 35 make 95 rows.
  img.height = std::max(1, int(lines.size() - 1) * skip + height);
  img.lineCount = int(lines.size());
  img.rgba.assign(std::size_t(img.width) * img.height * 4, 0);
  // Empty pixels are white as well, so blending neighbouring pixels changes coverage and not
  // colour.
  for (std::size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 255;

  const SDL_Color white{255, 255, 255, 255};
  for (std::size_t li = 0; li < lines.size(); ++li) {
    int x = align == Align::Left ? 0 : align == Align::Center ? (img.width - widths[li]) / 2 : img.width - widths[li];
    const int lineTop = int(li) * skip;
    forEachRun(*f, lines[li], [&](TTF_Font* font, std::u32string_view run) {
      const std::string s = encodeUtf8(run);
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, s.c_str(), white);
      if (!glyphs) return;
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(glyphs);
      if (!argb) return;
      // Puts the runs on one baseline: with ascents of 28 and 22, the second font's surface starts
      // 6 rows lower.
      const int top = lineTop + ascent - TTF_FontAscent(font);
      SDL_LockSurface(argb);
      for (int y = 0; y < argb->h; ++y) {
        const int dy = top + y;
        if (dy < 0 || dy >= img.height) continue;
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int xx = 0; xx < argb->w; ++xx) {
          const int dx = x + xx;
          if (dx < 0 || dx >= img.width) continue;
          std::uint8_t& a = img.rgba[(std::size_t(dy) * img.width + dx) * 4 + 3];
          // The larger coverage wins, so where the surfaces of two runs or lines overlap, the
          // later one's empty pixels do not erase the earlier glyphs.
          a = std::max<std::uint8_t>(a, std::uint8_t(row[xx] >> 24));
        }
      }
      SDL_UnlockSurface(argb);
      SDL_FreeSurface(argb);
      // Advances by the measured width rather than the surface's, which is how measure() adds up
      // the runs.
      x += runWidth(font, run);
    });
  }
  return img;
}

}  // namespace eng
