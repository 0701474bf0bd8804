/*
 * Lays tool pictures out on one opaque sheet, each shown full size on navy and again, scaled down,
 * in a framed slot beside it. contactSheet sizes and fills the sheet first, then paints each cell
 * from back to front through rect and blit, which both end in put, where clipping and blending
 * happen.
 */
#include "tools/toolpics/contact_sheet.h"

#include <algorithm>
#include <cmath>

namespace toolpics {
namespace {

constexpr int kBig = ToolPicture::kSize;
constexpr int kSlot = 60;       // the bar's picture size
constexpr int kFrame = 72;      // the slot's frame
// One column's step: the full picture, a gap, the frame and the gap before the next column.
constexpr int kCell = kBig + 16 + kFrame + 16;
const Rgba8 kNavy{22, 28, 52, 255};
const Rgba8 kGold{201, 163, 64, 255};
const Rgba8 kBack{12, 14, 26, 255};

// Blends c over the pixel by its alpha and leaves the result opaque; points off the sheet are
// dropped, so callers need not clip.
void put(Sheet& s, int x, int y, Rgba8 c) {
  if (x < 0 || y < 0 || x >= s.width || y >= s.height) return;
  Rgba8& d = s.pixels[std::size_t(y) * std::size_t(s.width) + std::size_t(x)];
  const float a = c.a / 255.0f;
  d.r = std::uint8_t(c.r * a + d.r * (1 - a));
  d.g = std::uint8_t(c.g * a + d.g * (1 - a));
  d.b = std::uint8_t(c.b * a + d.b * (1 - a));
  d.a = 255;
}

void rect(Sheet& s, int x0, int y0, int w, int h, Rgba8 c) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) put(s, x, y, c);
}

void blit(Sheet& s, int x0, int y0, const std::vector<Rgba8>& px, int size) {
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) put(s, x0 + x, y0 + y, px[std::size_t(y) * std::size_t(size) + std::size_t(x)]);
}

}  // namespace

// Averages the box of source pixels under each output pixel. px must hold kBig * kBig entries,
// since the reads are not checked here.
std::vector<Rgba8> scaledDown(const std::vector<Rgba8>& px, int size) {
  std::vector<Rgba8> out(std::size_t(size) * std::size_t(size));
  const float k = float(kBig) / float(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float r = 0, g = 0, b = 0, a = 0, n = 0;
      // Rounding outwards gives every box at least one pixel when k is fractional; neighbouring
      // boxes may then share edge pixels.
      for (int sy = int(y * k); sy < std::min(kBig, int(std::ceil((y + 1) * k))); ++sy)
        for (int sx = int(x * k); sx < std::min(kBig, int(std::ceil((x + 1) * k))); ++sx) {
          const Rgba8& c = px[std::size_t(sy) * kBig + std::size_t(sx)];
          const float ca = c.a / 255.0f;
          // Weighting by alpha keeps clear pixels from darkening the edges: one opaque pixel of
          // red 200 among three clear ones gives red 200, alpha 63.
          r += c.r * ca;
          g += c.g * ca;
          b += c.b * ca;
          a += ca;
          n += 1;
        }
      Rgba8& o = out[std::size_t(y) * std::size_t(size) + std::size_t(x)];
      if (a > 0) o = {std::uint8_t(r / a), std::uint8_t(g / a), std::uint8_t(b / a), std::uint8_t(255 * a / n)};
    }
  return out;
}

Sheet contactSheet(const std::vector<std::vector<std::vector<Rgba8>>>& rows) {
  Sheet s;
  // Starting at 1 keeps the sheet a column wide even with no pictures.
  std::size_t cols = 1;
  for (const auto& r : rows) cols = std::max(cols, r.size());
  s.width = int(cols) * kCell + 16;
  s.height = int(rows.size()) * (kBig + 16) + 16;
  s.pixels.assign(std::size_t(s.width) * std::size_t(s.height), kBack);
  for (std::size_t ri = 0; ri < rows.size(); ++ri)
    for (std::size_t ci = 0; ci < rows[ri].size(); ++ci) {
      const int x = 16 + int(ci) * kCell, y = 16 + int(ri) * (kBig + 16);
      const std::vector<Rgba8>& picture = rows[ri][ci];
      // A picture of any other size, such as an empty one, leaves its navy panel and frame bare.
      const bool drawn = picture.size() == std::size_t(kBig) * kBig;
      rect(s, x, y, kBig, kBig, kNavy);
      if (drawn) blit(s, x, y, picture, kBig);
      const int fx = x + kBig + 16, fy = y + (kBig - kFrame) / 2;
      rect(s, fx, fy, kFrame, kFrame, kGold);
      rect(s, fx + 3, fy + 3, kFrame - 6, kFrame - 6, kNavy);
      if (drawn) blit(s, fx + (kFrame - kSlot) / 2, fy + (kFrame - kSlot) / 2, scaledDown(picture, kSlot), kSlot);
    }
  return s;
}

}  // namespace toolpics
