/*
 * Paints pictures from signed distance shapes, pixel by pixel, and writes and reads them as PNG.
 * The paint calls scan the whole canvas and blend over what is there, so the order of calls is the
 * order of layers. Colours stay premultiplied by alpha until pixels() divides them out. dropShadow
 * works from the alpha painted so far, so it belongs after the painting and before pixels().
 */
#include "tools/toolpics/tool_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/render/model.h"
#include "engine/render/model_image.h"

namespace toolpics {
namespace {

// Light from the upper left, a little in front.
const Vec3 kLight = glm::normalize(Vec3(-0.55f, 0.6f, 0.58f));

// Smoothstep: 0 up to e0, 1 from e1 on, 0.5 halfway, and level at both ends. The two edges must
// differ, as their difference is the divisor.
float smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

Vec3 rgb(int r, int g, int b) { return Vec3(float(r), float(g), float(b)) / 255.0f; }

}  // namespace

namespace materials {
// Cast metals: a strong highlight on the rim.
Material bronze() { return {rgb(178, 122, 58), rgb(66, 38, 16), rgb(255, 222, 150), 6, 0.8f}; }
Material gilded() { return {rgb(226, 180, 70), rgb(92, 62, 14), rgb(255, 244, 190), 5, 0.9f}; }
Material brass() { return {rgb(204, 164, 72), rgb(84, 60, 18), rgb(255, 238, 170), 5, 0.85f}; }
Material iron() { return {rgb(104, 110, 118), rgb(26, 28, 34), rgb(210, 220, 232), 6, 0.55f}; }
Material steel() { return {rgb(150, 160, 172), rgb(36, 40, 48), rgb(240, 246, 255), 5, 0.8f}; }
// Stones and glazes: jade glows from within, stone is matt.
Material jade() { return {rgb(70, 168, 112), rgb(14, 70, 44), rgb(200, 255, 220), 7, 0.6f}; }
Material paleJade() { return {rgb(196, 226, 200), rgb(64, 108, 80), rgb(250, 255, 246), 7, 0.6f}; }
Material celadon() { return {rgb(140, 190, 170), rgb(40, 86, 72), rgb(230, 255, 244), 6, 0.7f}; }
Material stone() { return {rgb(150, 150, 146), rgb(52, 52, 56), rgb(226, 226, 220), 4, 0.15f}; }
Material ivory() { return {rgb(236, 224, 196), rgb(110, 92, 60), rgb(255, 252, 240), 5, 0.4f}; }
Material pearl() { return {rgb(244, 238, 226), rgb(120, 110, 120), rgb(255, 255, 255), 10, 0.9f}; }
Material gem() { return {rgb(40, 84, 200), rgb(10, 20, 70), rgb(190, 220, 255), 8, 1.0f}; }
// Lacquer, woods, paper and silk.
Material redLacquer() { return {rgb(176, 32, 26), rgb(62, 8, 8), rgb(255, 170, 150), 5, 0.75f}; }
Material wood() { return {rgb(156, 104, 58), rgb(60, 34, 14), rgb(236, 196, 140), 4, 0.25f}; }
Material darkWood() { return {rgb(110, 64, 36), rgb(40, 20, 10), rgb(210, 160, 110), 4, 0.3f}; }
Material paper() { return {rgb(232, 212, 160), rgb(110, 84, 40), rgb(255, 248, 220), 3, 0.1f}; }
Material silk() { return {rgb(186, 44, 54), rgb(70, 12, 20), rgb(255, 170, 170), 5, 0.35f}; }
}  // namespace materials

// w_ and h_ must be declared before px_, whose size is computed from them. A width or height below
// 1 becomes 1, so the canvas is never empty.
ToolPicture::ToolPicture(int width, int height)
    : w_(std::max(1, width)), h_(std::max(1, height)), px_(std::size_t(w_) * std::size_t(h_)) {}

// Gives the centre of a pixel in drawing units: origin in the middle, y upward, one unit to a
// pixel. On a 100 x 100 canvas pixel (0, 0) lies at (-49.5, 49.5).
Vec2 ToolPicture::at(int x, int y) const {
  return Vec2(float(x) + 0.5f - float(w_) / 2.0f, float(h_) / 2.0f - (float(y) + 0.5f));
}

// Source-over blending with a premultiplied destination: p.c already carries its alpha, so only
// the new colour is multiplied. Half opaque over half opaque gives 0.5 + 0.5 * 0.5 = 0.75.
void ToolPicture::over(int x, int y, Vec3 color, float alpha) {
  // Written as a negation so that a NaN alpha is turned away as well.
  if (!(alpha > 0)) return;
  alpha = std::min(alpha, 1.0f);
  Px& p = px(x, y);
  p.c = color * alpha + p.c * (1 - alpha);
  p.a = alpha + p.a * (1 - alpha);
}

// Paints a shape as a bevelled solid. The distance is negative inside, and coverage falls over one
// unit across the edge: full at -0.5, half at 0, none at 0.5.
void ToolPicture::fill(const Sdf& shape, const Material& m) {
  constexpr float e = 0.5f;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const Vec2 p = at(x, y);
      const float d = shape(p);
      const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (cover <= 0) continue;
      // The slope of the distance, from samples half a unit to either side, points out of the
      // shape. It costs four more evaluations, so uncovered pixels are skipped first.
      Vec2 g(shape(p + Vec2(e, 0)) - shape(p - Vec2(e, 0)), shape(p + Vec2(0, e)) - shape(p - Vec2(0, e)));
      const float gl = glm::length(g);
      // Where the slope vanishes, as at the centre of a circle, there is no direction to
      // normalise; zero leaves the normal facing the viewer.
      g = gl > 1e-5f ? g / gl : Vec2(0.0f);
      // Depth grows inward from the edge. With a bevel of 6 the slope is 1 at the edge, 0.5 three
      // units in and 0 from six on, so the middle is flat.
      const float depth = -d;
      // The rim slopes down to the edge: its normal leans outward.
      const float slope = 1.0f - smooth(0.0f, m.bevel, depth);
      const Vec3 n = glm::normalize(Vec3(g * (1.4f * slope), 1.0f));
      const float diffuse = std::max(0.0f, glm::dot(n, kLight));
      // The half vector between the light and a viewer straight ahead; the highlight peaks where
      // the normal lines up with it.
      const Vec3 h = glm::normalize(kLight + Vec3(0, 0, 1));
      const float specular = std::pow(std::max(0.0f, glm::dot(n, h)), 24.0f) * m.shine;
      // Lighter toward the top of the picture, as if lit from above.
      const float lift = 1.0f + 0.10f * (p.y / (float(h_) / 2.0f));
      Vec3 c = m.base * (0.45f + 0.75f * diffuse) * lift;
      // The highlight is mixed in before the outline, so the outline stays dark even on a shining
      // rim.
      c = glm::mix(c, m.light, std::clamp(specular, 0.0f, 1.0f));
      // The outline: dark at the very edge.
      c = glm::mix(m.dark, c, smooth(m.outline * 0.5f, m.outline + 0.5f, depth));
      // The lit colour can reach 1.2 * 1.1 = 1.32 times the base, hence the clamp.
      over(x, y, glm::clamp(c, Vec3(0.0f), Vec3(1.0f)), cover);
    }
}

// Uses the same edge coverage as fill but no lighting, and opacity scales the coverage.
void ToolPicture::flat(const Sdf& shape, Vec3 color, float opacity) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const float cover = std::clamp(0.5f - shape(at(x, y)), 0.0f, 1.0f);
      over(x, y, color, cover * opacity);
    }
}

void ToolPicture::shade(const Sdf& shape, const std::function<Vec3(Vec2)>& color, float opacity) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const Vec2 p = at(x, y);
      const float cover = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
      // The colour function is called only for covered pixels, with the point in drawing units.
      if (cover > 0) over(x, y, glm::clamp(color(p), Vec3(0.0f), Vec3(1.0f)), cover * opacity);
    }
}

void ToolPicture::engrave(const Sdf& line, const Material& m, float opacity) {
  // The lower lip catches the light, the groove itself is dark; only where paint is.
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const Px& here = px(x, y);
      // Needs the surface painted first: pixels less than half covered are left alone, so a line
      // running past the silhouette is cut off there.
      if (here.a < 0.5f) continue;
      const Vec2 p = at(x, y);
      const float lip = std::clamp(0.5f - line(p + Vec2(0.9f, -0.9f)), 0.0f, 1.0f);
      const float groove = std::clamp(0.5f - line(p), 0.0f, 1.0f);
      // The factor 1 - groove keeps the light off the groove itself, which is darkened next.
      over(x, y, m.light, lip * (1 - groove) * 0.45f * opacity);
      over(x, y, m.dark, groove * opacity);
    }
}

// Full strength at the centre, a quarter of it at half the radius, nothing from the radius on. It
// also paints on empty canvas, so a glow made before a fill lies behind the shape. The radius is a
// divisor and must not be zero.
void ToolPicture::glow(Vec2 c, float radius, Vec3 color, float strength) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const float r = glm::length(at(x, y) - c) / radius;
      if (r >= 1) continue;
      const float a = (1 - r) * (1 - r) * strength;
      over(x, y, color, a);
    }
}

// Only alpha changes here: in premultiplied form black adds nothing to the colour. A second call
// would take the first shadow as part of the picture.
void ToolPicture::dropShadow(float opacity) {
  // The picture's coverage, moved to the lower right and blurred (three box passes).
  std::vector<float> a(px_.size(), 0.0f), tmp(px_.size());
  constexpr int dx = 3, dy = 3, r = 2;
  const std::size_t w = std::size_t(w_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      // Rows run downward, so looking up and to the left moves the shadow down and to the right.
      // Pixels whose source is off the canvas keep 0.
      const int sx = x - dx, sy = y - dy;
      if (sx >= 0 && sy >= 0) a[std::size_t(y) * w + std::size_t(x)] = px(sx, sy).a;
    }
  // Each pass blurs the rows into tmp and the columns back into a, ten samples a pixel instead of
  // 25. Three passes of radius 2 spread the shadow by up to 6 pixels and come close to a Gaussian.
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        float s = 0;
        for (int k = -r; k <= r; ++k) s += a[std::size_t(y) * w + std::size_t(std::clamp(x + k, 0, w_ - 1))];
        tmp[std::size_t(y) * w + std::size_t(x)] = s / float(2 * r + 1);
      }
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        float s = 0;
        for (int k = -r; k <= r; ++k) s += tmp[std::size_t(std::clamp(y + k, 0, h_ - 1)) * w + std::size_t(x)];
        a[std::size_t(y) * w + std::size_t(x)] = s / float(2 * r + 1);
      }
  }
  // A black shadow under the picture: it shows only where the picture lets it through.
  for (std::size_t i = 0; i < px_.size(); ++i) px_[i].a += a[i] * opacity * (1 - px_[i].a);
}

std::vector<Rgba8> ToolPicture::pixels() const {
  std::vector<Rgba8> out(px_.size());
  for (std::size_t i = 0; i < px_.size(); ++i) {
    const Px& p = px_[i];
    // Skips clear pixels, which keep the default value, and so avoids dividing by zero below.
    if (p.a <= 0) continue;
    // Undoes the premultiplying, since PNG stores straight alpha.
    const Vec3 c = glm::clamp(p.c / p.a, Vec3(0.0f), Vec3(1.0f));
    out[i] = {std::uint8_t(c.r * 255 + 0.5f), std::uint8_t(c.g * 255 + 0.5f), std::uint8_t(c.b * 255 + 0.5f),
              std::uint8_t(std::clamp(p.a, 0.0f, 1.0f) * 255 + 0.5f)};
  }
  return out;
}

// ---- PNG (zlib stored blocks, CRC-32 and Adler-32: no library needed) ----

namespace {

// Takes a byte at a time through a table, built on the first call, that holds the effect of eight
// single-bit steps for each byte value.
std::uint32_t crc32(const std::uint8_t* data, std::size_t n) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t crc = ~0u;
  for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// Both sums stay below 65521 and so fit 16 bits each. A single byte of 1 gives a = 2 and b = 2,
// packed as 0x00020002; no data gives 1.
std::uint32_t adler32(const std::vector<std::uint8_t>& data) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : data) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

// Most significant byte first, as PNG fields and the zlib checksum need.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(std::uint8_t(v >> s));
}

// Appends length, type, data and checksum. The type must have at least four characters, as exactly
// four are copied.
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  put32(out, std::uint32_t(data.size()));
  // Marked after the length because the checksum covers only type and data. An index survives the
  // inserts below, which may move the buffer.
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put32(out, crc32(out.data() + start, out.size() - start));
}

// Wraps the bytes uncompressed. A block's length has 16 bits, so 70000 bytes become blocks of
// 65535 and 4465. The loop tests at its end, so empty input still gets the final block the format
// needs.
std::vector<std::uint8_t> zlibStored(const std::vector<std::uint8_t>& raw) {
  std::vector<std::uint8_t> z = {0x78, 0x01};
  std::size_t pos = 0;
  do {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
    const bool last = pos + n == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(std::uint8_t(n & 0xFF));
    z.push_back(std::uint8_t(n >> 8));
    // The length is repeated with its bits inverted, low byte first like the length itself.
    z.push_back(std::uint8_t(~n & 0xFF));
    z.push_back(std::uint8_t((~n >> 8) & 0xFF));
    z.insert(z.end(), raw.begin() + long(pos), raw.begin() + long(pos + n));
    pos += n;
  } while (pos < raw.size());
  put32(z, adler32(raw));
  return z;
}

}  // namespace

// Expects at least w * h pixels, top row first; the count is not checked.
std::vector<std::uint8_t> encodePng(const std::vector<Rgba8>& px, int w, int h) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr;
  put32(ihdr, std::uint32_t(w));
  put32(ihdr, std::uint32_t(h));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
  chunk(out, "IHDR", ihdr);
  std::vector<std::uint8_t> raw;
  // Each row takes one filter byte and four bytes a pixel.
  raw.reserve(std::size_t(h) * (1 + 4 * std::size_t(w)));
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < w; ++x) {
      const Rgba8& c = px[std::size_t(y) * std::size_t(w) + std::size_t(x)];
      raw.insert(raw.end(), {c.r, c.g, c.b, c.a});
    }
  }
  chunk(out, "IDAT", zlibStored(raw));
  chunk(out, "IEND", {});
  return out;
}

bool writePng(const std::string& file, const std::vector<Rgba8>& pixels, int width, int height) {
  const std::vector<std::uint8_t> bytes = encodePng(pixels, width, height);
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) std::fprintf(stderr, "cannot write %s\n", file.c_str());
  return bool(out);
}

std::vector<Rgba8> readPng(const std::string& file, int& width, int& height, std::string& why) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = "cannot be opened";
    return {};
  }
  eng::ModelImage image;
  image.name = file;
  image.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::vector<std::uint8_t> rgba;
  // The inspection sets width and height and must pass before the decoding starts; either one can
  // supply the reason for failure.
  if (!eng::inspectModelImage(image.bytes, width, height, why) || !eng::decodeModelImage(image, rgba, why)) return {};
  // The decoder gives the bottom row first.
  std::vector<Rgba8> out(std::size_t(width) * std::size_t(height));
  // Output row 0 takes decoded row height - 1. The cast relies on Rgba8 being four bytes in the
  // decoder's channel order.
  for (int y = 0; y < height; ++y)
    std::copy_n(reinterpret_cast<const Rgba8*>(rgba.data()) + std::size_t(height - 1 - y) * std::size_t(width),
                std::size_t(width), out.data() + std::size_t(y) * std::size_t(width));
  return out;
}

}  // namespace toolpics
