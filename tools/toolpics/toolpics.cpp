// toolpics: draws the item-bar picture of every tool of every chapter table into
// ASSETS/Tool/<chapter>/item<index>.png (128 x 128, RGBA): a coloured shape with a dark
// border and the tool's number, distinct within each chapter.
//
//   toolpics [ASSETS]     (default: assets)
//
// The PNG writer is self-contained: zlib stored blocks, CRC-32 and Adler-32.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "game/core/tool_data.h"

namespace fs = std::filesystem;

namespace {

// Draws one numbered badge per tool and writes it as a PNG without an image library. main walks
// the chapter tables; for each tool drawTool picks a shape and hue, tests every pixel against
// shapeDistance and digitPixel, and returns RGBA rows from the top down. encodePng then wraps
// those rows in chunks, with zlibStored supplying the compressed stream's framing and crc32 and
// adler32 the checksums readers verify. The first directory or file that fails ends the run with
// status 1, leaving the pictures already written in place.
constexpr int kSize = 128;

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// ---- PNG ----

std::uint32_t crc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0) {
  // Built once, on the first call, from the bit-reversed CRC-32 polynomial that PNG uses.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  // Inverting on entry and exit lets an earlier result be passed as crc to continue over more
  // data; the default 0 starts from all ones.
  crc = ~crc;
  for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t adler32(const std::vector<std::uint8_t>& data) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : data) {
    // Reducing at every byte keeps both sums below 65521, so they can't overflow however long the
    // data is. A single byte 5 gives a = 6 and b = 6, hence 0x00060006.
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Highest byte first, the order PNG uses for its numbers and zlib for its Adler-32.
  for (int s = 24; s >= 0; s -= 8) out.push_back(std::uint8_t(v >> s));
}

void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  put32(out, std::uint32_t(data.size()));
  // Taken after the length is written, because the CRC covers the type and data but not the
  // length, which itself counts the data alone. The type must have four characters.
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put32(out, crc32(out.data() + start, out.size() - start));
}

// zlib stream of stored (uncompressed) deflate blocks.
std::vector<std::uint8_t> zlibStored(const std::vector<std::uint8_t>& raw) {
  // The zlib header: deflate with a 32 KB window, and a second byte that makes the pair a multiple
  // of 31, as readers check.
  std::vector<std::uint8_t> z = {0x78, 0x01};
  std::size_t pos = 0;
  // A stored block holds at most 65535 bytes. A 128 x 128 picture has 128 * 513 = 65664 raw bytes,
  // so it takes two blocks, of 65535 and 129. Running the body before the test gives empty input
  // its one final block.
  do {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
    const bool last = pos + n == raw.size();
    // Bit 0 marks the last block and the zero type bits mean stored; the length follows low byte
    // first, then its complement.
    z.push_back(last ? 1 : 0);
    z.push_back(std::uint8_t(n & 0xFF));
    z.push_back(std::uint8_t(n >> 8));
    z.push_back(std::uint8_t(~n & 0xFF));
    z.push_back(std::uint8_t((~n >> 8) & 0xFF));
    z.insert(z.end(), raw.begin() + long(pos), raw.begin() + long(pos + n));
    pos += n;
  } while (pos < raw.size());
  // The checksum is over the raw bytes, not over the blocks that carry them.
  put32(z, adler32(raw));
  return z;
}

std::vector<std::uint8_t> encodePng(const std::vector<Rgba>& px, int w, int h) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr;
  put32(ihdr, std::uint32_t(w));
  put32(ihdr, std::uint32_t(h));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
  chunk(out, "IHDR", ihdr);
  std::vector<std::uint8_t> raw;
  raw.reserve(std::size_t(h) * (1 + 4 * std::size_t(w)));
  for (int y = 0; y < h; ++y) {
    // Every row needs its own filter byte, which is why a row takes 1 + 4 * w bytes.
    raw.push_back(0);  // filter: none
    for (int x = 0; x < w; ++x) {
      const Rgba& c = px[std::size_t(y) * std::size_t(w) + std::size_t(x)];
      raw.insert(raw.end(), {c.r, c.g, c.b, c.a});
    }
  }
  chunk(out, "IDAT", zlibStored(raw));
  chunk(out, "IEND", {});
  return out;
}

// ---- drawing ----

struct Vec {
  float x, y;
};

// Signed distance (negative inside) of the shape `kind` of radius r around the origin.
float shapeDistance(int kind, Vec p, float r) {
  const float ax = std::abs(p.x), ay = std::abs(p.y);
  switch (kind) {
    case 0:  // circle
      return std::hypot(p.x, p.y) - r;
    case 1:  // square with rounded corners
    {
      // The straight part is inset by the rounding and grown back at the end, so the sides stay at
      // 0.85 r.
      const float k = r * 0.85f, round = r * 0.15f;
      const float dx = std::max(ax - k + round, 0.0f), dy = std::max(ay - k + round, 0.0f);
      return std::hypot(dx, dy) + std::min(std::max(ax - k + round, ay - k + round), 0.0f) - round;
    }
    case 2:  // diamond
      // The factor 1 / sqrt(2) turns the sum into true pixels across the slanted sides, so the
      // border is as wide as on other shapes.
      return (ax + ay - r) * 0.7071f;
    case 3:  // equilateral triangle, point up
    {
      const float k = std::sqrt(3.0f), h = r * 0.95f;
      float x = ax - h, y = p.y + h / k;
      // Folds the point across the triangle's symmetry line, after which only the base edge has to
      // be measured.
      if (x + k * y > 0) {
        const float nx = (x - k * y) / 2, ny = (-k * x - y) / 2;
        x = nx, y = ny;
      }
      x -= std::clamp(x, -2 * h, 0.0f);
      return -std::hypot(x, y) * (y < 0 ? -1.0f : 1.0f);
    }
    case 4:  // ring
      // The band runs from 0.44 r to r, so the ring reaches as far out as the circle does.
      return std::abs(std::hypot(p.x, p.y) - r * 0.72f) - r * 0.28f;
    case 5:  // cross
    {
      const float arm = r * 0.32f;
      const float a = std::max(ax - r, ay - arm), b = std::max(ax - arm, ay - r);
      return std::min(a, b);
    }
    default:  // hexagon
    {
      const float k = 0.8660254f;
      // The corners point left and right at distance r; top and bottom are flat at 0.866 r.
      return std::max(ax * k + ay * 0.5f, ay) - r * k;
    }
  }
}

Rgba hsv(float h, float s, float v, std::uint8_t a = 255) {
  // Only the fraction counts, so hues above 1 wrap round, as the chapter offset in drawTool makes
  // them do.
  h = h - std::floor(h);
  const float i = std::floor(h * 6), f = h * 6 - i;
  const float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
  // These are the values for sector 0, which the switch leaves alone. Hue 0 with s 0.65 and v 0.92
  // gives 235, 82, 82.
  float r = v, g = t, b = p;
  switch (int(i) % 6) {
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    case 5: r = v, g = p, b = q; break;
    default: break;
  }
  return {std::uint8_t(r * 255 + 0.5f), std::uint8_t(g * 255 + 0.5f), std::uint8_t(b * 255 + 0.5f), a};
}

// 3 x 5 digits, one row per entry, bit 2 = left column.
constexpr std::array<std::array<std::uint8_t, 5>, 10> kDigits = {{
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
}};

bool digitPixel(const std::string& text, int x, int y, int cell, int left, int top) {
  const int gx = (x - left) / cell, gy = (y - top) / cell;
  // Integer division rounds toward zero, so a pixel just left of or above the label would land in
  // cell 0 without these tests.
  if (x < left || y < top || gy >= 5) return false;
  // A digit takes four cells, three columns and a gap. In "12", gx = 5 is column 1 of the second
  // digit. The text may hold decimal digits only, since each character indexes kDigits.
  const int ch = gx / 4, col = gx % 4;
  if (ch >= int(text.size()) || col == 3) return false;
  return (kDigits[std::size_t(text[std::size_t(ch)] - '0')][std::size_t(gy)] >> (2 - col)) & 1;
}

// One tool's picture: shape by tool index, hue spread over the chapter's tools.
std::vector<Rgba> drawTool(int index, int count, int chapter) {
  std::vector<Rgba> px(std::size_t(kSize) * kSize);
  const int kind = index % 7;
  // Spreads the chapter's tools round the colour circle and shifts the start per chapter. A change
  // in count therefore recolours the chapter's other pictures too, apart from index 0.
  const float hue = float(index) / float(std::max(count, 1)) + float(chapter) * 0.137f;
  const Rgba fill = hsv(hue, 0.65f, 0.92f);
  const Rgba border = hsv(hue, 0.8f, 0.35f);
  const float radius = kSize * 0.42f, borderWidth = 6;
  const std::string label = std::to_string(index);
  // The gap after the last digit is left out so that the label centres: "12" is 2 * 24 - 6 = 42
  // pixels wide and starts at 43.
  const int cell = 6, textW = int(label.size()) * 4 * cell - cell, textH = 5 * cell;
  const int left = (kSize - textW) / 2, top = (kSize - textH) / 2;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Picture rows go top to bottom; the shape is drawn with y up.
      const Vec p{x + 0.5f - kSize / 2.0f, kSize / 2.0f - (y + 0.5f)};
      const float d = shapeDistance(kind, p, radius);
      Rgba& c = px[std::size_t(y) * kSize + std::size_t(x)];
      // The number goes over everything (also the hole of the ring), outlined in the border colour.
      if (digitPixel(label, x, y, cell, left, top)) {
        c = {255, 255, 255, 255};
        continue;
      }
      bool nearDigit = false;
      // Looks two pixels each way for a digit, which makes the outline two pixels wide.
      for (int oy = -2; oy <= 2 && !nearDigit; ++oy)
        for (int ox = -2; ox <= 2 && !nearDigit; ++ox) nearDigit = digitPixel(label, x + ox, y + oy, cell, left, top);
      if (nearDigit) {
        c = border;
        continue;
      }
      // Pixels skipped here keep the transparent value the vector started with.
      if (d > 0.5f) continue;
      c = d > -borderWidth ? border : fill;
      // Alpha falls from 255 at half a pixel inside to 0 at half a pixel outside; on the edge
      // itself it is 127.
      if (d > -0.5f) c.a = std::uint8_t(255 * (0.5f - d));  // soft outer edge
    }
  return px;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path assets = argc > 1 ? fs::path(argv[1]) : fs::path("assets");
  struct Table {
    int chapter;
    std::span<const ToolItem> tools;
  };
  // The number names the output folder and shifts the hues; a chapter not listed here gets no
  // pictures.
  const Table tables[] = {{14, ToolData::Tool_14}, {15, ToolData::Tool_15}, {16, ToolData::Tool_16},
                          {17, ToolData::Tool_17}, {18, ToolData::Tool_18}, {90, ToolData::Tool_90},
                          {91, ToolData::Tool_91}};
  int written = 0;
  for (const Table& t : tables) {
    const fs::path dir = assets / "Tool" / std::to_string(t.chapter);
    std::error_code ec;
    // A folder that already exists is no error, so the tool can be run again over its own output.
    fs::create_directories(dir, ec);
    if (ec) {
      std::fprintf(stderr, "toolpics: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
      return 1;
    }
    for (const ToolItem& tool : t.tools) {
      // The name follows imgIndex, not the position in the table, so tools sharing an index would
      // write the same file.
      const fs::path file = dir / ("item" + std::to_string(tool.imgIndex) + ".png");
      const std::vector<std::uint8_t> png =
          encodePng(drawTool(tool.imgIndex, int(t.tools.size()), t.chapter), kSize, kSize);
      std::ofstream out(file, std::ios::binary);
      out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
      // Also catches a file that could not be opened, because the stream stays in its failed state
      // through the write.
      if (!out) {
        std::fprintf(stderr, "toolpics: cannot write %s\n", file.c_str());
        return 1;
      }
      ++written;
    }
  }
  std::printf("toolpics: %d pictures under %s\n", written, (assets / "Tool").c_str());
  return 0;
}
