// The item bar's tool pictures (assets/Tool, drawn by build/toolpics): one for every tool of
// every chapter table, the packaged files as the drawings draw them now, each readable at
// the bar's slot size, the tools of a chapter unlike each other, and each in the colours of
// what it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/picture_file.h"
#include "tools/toolpics/contact_sheet.h"
#include "tools/toolpics/tool_drawings.h"

namespace {

using toolpics::Rgba8;
constexpr int kSize = toolpics::ToolPicture::kSize;
constexpr int kSlot = 60;  // the bar shows a picture at 60 x 60 interface units

const std::vector<toolpics::ToolTable>& kTables = toolpics::toolTables();

std::string fileOf(int chapter, int index) {
  return std::string(VELLAMAR_SOURCE_DIR) + "/assets/Tool/" + std::to_string(chapter) + "/item" +
         std::to_string(index) + ".png";
}

TEST(ToolPictures, EveryToolHasItsPicturePackagedAsDrawn) {
  for (const toolpics::ToolTable& t : kTables)
    for (const ToolItem& tool : t.tools) {
      SCOPED_TRACE(fileOf(t.chapter, tool.imgIndex));
      ASSERT_NE(toolpics::findDrawing(t.chapter, tool.imgIndex), nullptr) << "no drawing";
      int w = 0, h = 0;
      const std::vector<Rgba8> file = vtest::readPicture(fileOf(t.chapter, tool.imgIndex), w, h);
      ASSERT_EQ(w, kSize);
      ASSERT_EQ(h, kSize);
      const std::vector<Rgba8> drawn = toolpics::drawTool(t.chapter, tool.imgIndex);
      ASSERT_EQ(drawn.size(), file.size());
      int worst = 0;
      for (std::size_t i = 0; i < file.size(); ++i)
        for (int c = 0; c < 4; ++c)
          worst = std::max(worst, std::abs(int((&file[i].r)[c]) - int((&drawn[i].r)[c])));
      EXPECT_LE(worst, 2) << "the packaged picture is not what the drawing draws: run build/toolpics assets";
    }
}

// How the picture looks at slot size: how much of the slot it covers, how far it reaches.
struct Silhouette {
  float cover = 0;   // share of the slot's pixels
  float extent = 0;  // the larger side of its bounding box, share of the slot
  bool touchesEdge = false;
};

Silhouette silhouetteOf(const std::vector<Rgba8>& slot) {
  Silhouette s;
  int n = 0, x0 = kSlot, y0 = kSlot, x1 = -1, y1 = -1;
  for (int y = 0; y < kSlot; ++y)
    for (int x = 0; x < kSlot; ++x)
      if (slot[std::size_t(y) * kSlot + std::size_t(x)].a > 160) {
        ++n;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        s.touchesEdge = s.touchesEdge || x == 0 || y == 0 || x == kSlot - 1 || y == kSlot - 1;
      }
  s.cover = float(n) / float(kSlot * kSlot);
  s.extent = n ? float(std::max(x1 - x0, y1 - y0) + 1) / float(kSlot) : 0;
  return s;
}

TEST(ToolPictures, EachReadsAtTheBarsSlotSizeAndTheToolsOfAChapterDiffer) {
  for (const toolpics::ToolTable& t : kTables) {
    std::vector<std::vector<Rgba8>> slots;
    for (const ToolItem& tool : t.tools) {
      SCOPED_TRACE(fileOf(t.chapter, tool.imgIndex));
      slots.push_back(toolpics::scaledDown(toolpics::drawTool(t.chapter, tool.imgIndex), kSlot));
      const Silhouette s = silhouetteOf(slots.back());
      EXPECT_GT(s.cover, 0.10f) << "too thin to read in the bar";
      EXPECT_LT(s.cover, 0.75f) << "no room left around it";
      EXPECT_GT(s.extent, 0.6f) << "too small for its slot";
      EXPECT_FALSE(s.touchesEdge) << "cut by the picture's edge";
    }
    for (std::size_t a = 0; a < slots.size(); ++a)
      for (std::size_t b = a + 1; b < slots.size(); ++b) {
        double diff = 0;
        for (std::size_t i = 0; i < slots[a].size(); ++i) {
          const Rgba8 &p = slots[a][i], &q = slots[b][i];
          diff += std::abs(p.r * p.a - q.r * q.a) + std::abs(p.g * p.a - q.g * q.a) + std::abs(p.b * p.a - q.b * q.a);
        }
        EXPECT_GT(diff / (255.0 * 255.0 * 3 * double(slots[a].size())), 0.03)
            << "tools " << a << " and " << b << " of chapter " << t.chapter << " look alike";
      }
  }
}

// The mean colour of the picture's solid part.
struct Mean {
  float r = 0, g = 0, b = 0;
};
Mean meanColour(const std::vector<Rgba8>& px) {
  Mean m;
  float n = 0;
  for (const Rgba8& p : px)
    if (p.a > 200) m.r += p.r, m.g += p.g, m.b += p.b, n += 1;
  if (n > 0) m.r /= n, m.g /= n, m.b /= n;
  return m;
}

bool bronze(Mean c) { return c.r > c.g + 20 && c.g > c.b + 15; }
bool gold(Mean c) { return c.r > 140 && c.g > 0.75f * c.r && c.r > c.b + 60; }
bool grey(Mean c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 30; }
bool red(Mean c) { return c.r > c.g + 60 && c.r > c.b + 60; }
bool bright(Mean c) { return c.r > 180 && c.r + c.g + c.b > 3 * 150; }
bool green(Mean c) { return c.g > c.r + 30 && c.g > c.b + 10; }
bool cold(Mean c) { return c.b >= c.r && grey(c); }

TEST(ToolPictures, EachIsInTheColoursOfWhatItIs) {
  using Check = bool (*)(Mean);
  struct Case {
    int chapter, index;
    const char* what;
    Check looksRight;
  };
  const Case cases[] = {
      {14, 0, "the bronze key", bronze},     {14, 1, "the gilded minute hand", gold},
      {14, 2, "the stone sun tablet", grey}, {14, 3, "the stone moon tablet", grey},
      {14, 4, "the red lacquer casket", red}, {14, 5, "the glowing pearl in its flames", bright},
      {14, 6, "the iron crank", cold},       {14, 7, "the jade disc", green},
      {90, 0, "the steel wrench", cold},     {90, 2, "the brass gear", gold},
      {91, 0, "the bronze medallion", bronze},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Mean m = meanColour(toolpics::drawTool(c.chapter, c.index));
    EXPECT_TRUE(c.looksRight(m)) << "mean colour " << m.r << ", " << m.g << ", " << m.b;
  }
}

}  // namespace
