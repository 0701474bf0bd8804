// The item bar's tool pictures (assets/Tool): one for every tool of every chapter table, the
// drawn chapters' packaged files as the drawings of build/toolpics draw them now, a rendered
// chapter's made from its model's nodes (the manifest's list of them) with no drawing left to
// overwrite them; each readable at the bar's slot size, the tools of a chapter unlike each
// other, and each in the colours of what it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/picture_file.h"
#include "tests/support/temp_folder.h"
#include "tools/toolpics/contact_sheet.h"
#include "tools/toolpics/tool_drawings.h"

namespace {

using nlohmann::json;
using toolpics::PictureSource;
using toolpics::Rgba8;
constexpr int kSize = toolpics::ToolPicture::kSize;
constexpr int kSlot = 60;  // the bar shows a picture at 60 x 60 interface units

const std::vector<toolpics::ToolTable>& kTables = toolpics::toolTables();
const std::string kAssets = std::string(VELLAMAR_SOURCE_DIR) + "/assets";

std::string fileOf(int chapter, int index) { return toolpics::picturePath(kAssets, chapter, index); }

// The picture the bar shows, drawn or rendered; fails the test when there is none.
std::vector<Rgba8> pictureOf(int chapter, int index) {
  std::string why;
  std::vector<Rgba8> px = toolpics::toolPicture(kAssets, chapter, index, why);
  EXPECT_EQ(px.size(), std::size_t(kSize) * kSize) << why;
  return px;
}

// The manifest's list of a rendered chapter's pictures (folder "Tool/<chapter>"), or null.
const json* renderedList(const json& manifest, int chapter) {
  if (!manifest.contains("toolPictures")) return nullptr;
  for (const json& l : manifest.at("toolPictures"))
    if (l.value("folder", "") == "Tool/" + std::to_string(chapter)) return &l;
  return nullptr;
}

json modelsManifest() {
  std::ifstream in(kAssets + "/models/manifest.json");
  return json::parse(in, nullptr, false);
}

TEST(ToolPictures, EveryToolHasItsPicturePackagedAsDrawnOrRendered) {
  for (const toolpics::ToolTable& t : kTables)
    for (const ToolItem& tool : t.tools) {
      SCOPED_TRACE(fileOf(t.chapter, tool.imgIndex));
      int w = 0, h = 0;
      const std::vector<Rgba8> file = vtest::readPicture(fileOf(t.chapter, tool.imgIndex), w, h);
      ASSERT_EQ(w, kSize);
      ASSERT_EQ(h, kSize);
      if (t.source == PictureSource::Rendered) {
        // build/toolpics must have nothing to put over it, and the sheet shows the file.
        EXPECT_EQ(toolpics::findDrawing(t.chapter, tool.imgIndex), nullptr) << "a drawing of a rendered tool";
        std::string why;
        const std::vector<Rgba8> shown = toolpics::toolPicture(kAssets, t.chapter, tool.imgIndex, why);
        ASSERT_EQ(shown.size(), file.size()) << why;
        EXPECT_TRUE(std::equal(shown.begin(), shown.end(), file.begin(), [](const Rgba8& a, const Rgba8& b) {
          return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
        })) << "the picture shown is not the packaged file";
        continue;
      }
      ASSERT_NE(toolpics::findDrawing(t.chapter, tool.imgIndex), nullptr) << "no drawing";
      const std::vector<Rgba8> drawn = toolpics::drawTool(t.chapter, tool.imgIndex);
      ASSERT_EQ(drawn.size(), file.size());
      int worst = 0;
      for (std::size_t i = 0; i < file.size(); ++i)
        for (int c = 0; c < 4; ++c)
          worst = std::max(worst, std::abs(int((&file[i].r)[c]) - int((&drawn[i].r)[c])));
      EXPECT_LE(worst, 2) << "the packaged picture is not what the drawing draws: run build/toolpics assets";
    }
}

// A rendered chapter's pictures come from its model: the manifest's list (which make art
// writes from tools/art/<chapter>/tool_pictures.json) has each tool of the table once, and
// each node it shows is a node of that model.
TEST(ToolPictures, ARenderedChaptersPicturesAreEachMadeOfItsModelsNodes) {
  const json manifest = modelsManifest();
  ASSERT_FALSE(manifest.is_discarded()) << "assets/models/manifest.json is missing or not JSON";
  int rendered = 0;
  for (const toolpics::ToolTable& t : kTables) {
    if (t.source != PictureSource::Rendered) continue;
    ++rendered;
    SCOPED_TRACE("chapter " + std::to_string(t.chapter));
    const json* list = renderedList(manifest, t.chapter);
    ASSERT_NE(list, nullptr) << "the manifest has no list of its pictures: run make art";
    std::set<std::string> nodes;
    for (const json& m : manifest.at("models"))
      if (m.at("file") == list->at("model"))
        for (const json& n : m.at("nodes")) nodes.insert(n.at("name").get<std::string>());
    ASSERT_FALSE(nodes.empty()) << list->at("model") << " is not among the models";
    std::multiset<int> listed, table;
    for (const json& p : list->at("pictures")) {
      listed.insert(p.at("index").get<int>());
      EXPECT_FALSE(p.at("nodes").empty()) << "picture " << p.at("index") << " shows nothing";
      for (const json& n : p.at("nodes"))
        EXPECT_TRUE(nodes.count(n.get<std::string>())) << "picture " << p.at("index") << ": no node " << n;
    }
    for (const ToolItem& tool : t.tools) table.insert(tool.imgIndex);
    EXPECT_EQ(listed, table) << "the pictures listed are not the table's tools";
  }
  EXPECT_GE(rendered, 1);
}

// The picture of a rendered tool is its packaged file, read as it is; a file that is missing,
// not a picture or not of the bar's size gives no picture and says which file and why.
TEST(ToolPictures, ARenderedPictureIsReadFromItsFileAndABadOneIsToldApart) {
  vtest::TempFolder dir("vel_toolpics");
  ASSERT_TRUE(dir.ok());
  std::vector<Rgba8> made(std::size_t(kSize) * kSize);
  for (std::size_t i = 0; i < made.size(); ++i)
    made[i] = {std::uint8_t(i % 251), std::uint8_t(i / kSize), std::uint8_t(7 * i % 256), std::uint8_t(i % 3 ? 255 : 90)};
  ASSERT_TRUE(toolpics::writePng(dir.write("Tool/14/item0.png", ""), made, kSize, kSize));
  ASSERT_TRUE(toolpics::writePng(dir.write("Tool/14/item2.png", ""), std::vector<Rgba8>(64 * 64), 64, 64));
  dir.write("Tool/14/item3.png", "a note, not a picture");
  {
    const std::vector<std::uint8_t> png = toolpics::encodePng(made, kSize, kSize);
    dir.write("Tool/14/item4.png", std::string(png.begin(), png.begin() + long(png.size() / 2)));
  }

  std::string why;
  const std::vector<Rgba8> read = toolpics::toolPicture(dir.path(), 14, 0, why);
  ASSERT_EQ(read.size(), made.size()) << why;
  for (std::size_t i = 0; i < made.size(); ++i)
    ASSERT_TRUE(read[i].r == made[i].r && read[i].g == made[i].g && read[i].b == made[i].b && read[i].a == made[i].a)
        << "pixel " << i % kSize << ", " << i / kSize << " (rows top first)";

  struct Case {
    int index;
    const char* why;
  };
  for (const Case& c : {Case{1, "cannot be opened"}, Case{2, "64x64, not 128x128"}, Case{3, "not a PNG or JPEG"},
                        Case{4, "cut short"}}) {
    SCOPED_TRACE(c.why);
    why.clear();
    EXPECT_TRUE(toolpics::toolPicture(dir.path(), 14, c.index, why).empty());
    EXPECT_NE(why.find("item" + std::to_string(c.index) + ".png"), std::string::npos) << why;
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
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
      slots.push_back(toolpics::scaledDown(pictureOf(t.chapter, tool.imgIndex), kSlot));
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
bool amber(Mean c) { return c.r > c.g + 30 && c.g > c.b + 30; }
// Rust: a dull red-brown, far from the key's bronze in brightness and from enamel in strength.
bool rust(Mean c) { return c.r > c.g + 40 && c.g > c.b + 10 && c.r < 200; }
bool grey(Mean c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 30; }
bool blue(Mean c) { return c.b > c.r + 40 && c.b > c.g + 20; }
bool purple(Mean c) { return c.r > c.g + 25 && c.b > c.g + 10; }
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
  // Chapter 14's as its tools' model makes them.
  const Case cases[] = {
      {14, 0, "the bronze key", bronze},
      {14, 1, "the blue enamel minute hand", blue},
      {14, 2, "the gold sun tablet with its amber rays", amber},
      {14, 3, "the porcelain moon tablet with its navy crescent", cold},
      {14, 4, "the purple enamel casket", purple},
      {14, 5, "the glowing pearl", bright},
      {14, 6, "the rusted iron crank", rust},
      {14, 7, "the jade disc", green},
      {90, 0, "the steel wrench", cold},
      {90, 2, "the brass gear", gold},
      {91, 0, "the bronze medallion", bronze},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Mean m = meanColour(pictureOf(c.chapter, c.index));
    EXPECT_TRUE(c.looksRight(m)) << "mean colour " << m.r << ", " << m.g << ", " << m.b;
  }
}

}  // namespace
