// The interface's pictures (assets/UI, drawn by build/uipics): packaged as the drawings draw
// them now, the frames stretching without distortion (nothing but a gentle shade where they
// stretch, the opaque ones without a transparent pixel), the glyphs gold and whole, and every
// picture the scenes name there with the border it was drawn for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/picture_file.h"
#include "tools/uipics/ui_pictures.h"

namespace {

using uipics::Rgba8;
using uipics::UiPicture;

const std::string kAssets = std::string(VELLAMAR_SOURCE_DIR) + "/assets/";

int difference(const Rgba8& a, const Rgba8& b) {
  int worst = 0;
  for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int((&a.r)[c]) - int((&b.r)[c])));
  return worst;
}

TEST(UiPictures, EveryPictureIsPackagedAsDrawn) {
  ASSERT_FALSE(uipics::uiPictures().empty());
  for (const UiPicture& p : uipics::uiPictures()) {
    SCOPED_TRACE(std::string(p.file));
    int w = 0, h = 0;
    const std::vector<Rgba8> file = vtest::readPicture(kAssets + std::string(p.file), w, h);
    ASSERT_EQ(w, p.width);
    ASSERT_EQ(h, p.height);
    const std::vector<Rgba8> drawn = uipics::drawUiPicture(p);
    ASSERT_EQ(drawn.size(), file.size());
    int worst = 0;
    for (std::size_t i = 0; i < file.size(); ++i) worst = std::max(worst, difference(file[i], drawn[i]));
    EXPECT_LE(worst, 2) << "the packaged picture is not what the drawing draws: run build/uipics assets";
  }
}

// Where a sliced picture stretches (between its borders) it may only shade gently along the
// stretch, or its details would be drawn out; an opaque one has no transparent pixel.
TEST(UiPictures, FramesStretchWithoutDistortion) {
  for (const UiPicture& p : uipics::uiPictures()) {
    if (!p.sliced()) continue;
    SCOPED_TRACE(std::string(p.file));
    const std::vector<Rgba8> px = uipics::drawUiPicture(p);
    auto at = [&](int x, int y) { return px[std::size_t(y) * std::size_t(p.width) + std::size_t(x)]; };
    const int left = int(p.border.x), bottom = int(p.border.y), right = int(p.border.z), top = int(p.border.w);
    // A border may take a whole side (a rule stretches across only), not both.
    ASSERT_LE(left + right, p.width);
    ASSERT_LE(top + bottom, p.height);
    ASSERT_TRUE(left + right < p.width || top + bottom < p.height) << "nothing to stretch";
    int across = 0, up = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = left; x + 1 < p.width - right; ++x) across = std::max(across, difference(at(x, y), at(x + 1, y)));
    for (int x = 0; x < p.width; ++x)
      for (int y = top; y + 1 < p.height - bottom; ++y) up = std::max(up, difference(at(x, y), at(x, y + 1)));
    EXPECT_LE(across, 3) << "a detail where the picture stretches across";
    EXPECT_LE(up, 3) << "a detail where the picture stretches up";
    if (p.opaque) {
      EXPECT_TRUE(std::all_of(px.begin(), px.end(), [](const Rgba8& c) { return c.a == 255; })) << "a transparent pixel";
    }
  }
}

// The glyphs: mostly gold where they are solid, and whole (nothing solid at the picture's edge).
TEST(UiPictures, GlyphsAreGoldAndWhole) {
  int glyphs = 0;
  for (const UiPicture& p : uipics::uiPictures()) {
    if (p.sliced()) continue;
    SCOPED_TRACE(std::string(p.file));
    ++glyphs;
    const std::vector<Rgba8> px = uipics::drawUiPicture(p);
    double r = 0, g = 0, b = 0, n = 0;
    bool edge = false;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const Rgba8& c = px[std::size_t(y) * std::size_t(p.width) + std::size_t(x)];
        if (c.a < 200) continue;
        r += c.r, g += c.g, b += c.b, n += 1;
        edge = edge || x == 0 || y == 0 || x == p.width - 1 || y == p.height - 1;
      }
    ASSERT_GT(n, 0.05 * p.width * p.height) << "hardly anything drawn";
    EXPECT_FALSE(edge) << "cut by the picture's edge";
    r /= n, g /= n, b /= n;
    EXPECT_TRUE(r > b + 60 && g > b + 30 && r > 120) << "mean colour " << r << ", " << g << ", " << b;
  }
  EXPECT_GE(glyphs, 5);
}

// ---- the scenes ----

nlohmann::json readScene(const std::string& name) {
  std::ifstream in(kAssets + "scenes/" + name);
  std::stringstream ss;
  ss << in.rdbuf();
  return nlohmann::json::parse(ss.str(), nullptr, true, /*ignore_comments=*/true);
}

// Calls `fn` with the fields of every component of type `type` anywhere in `j`.
void eachComponent(const nlohmann::json& j, const std::string& type, const std::function<void(const nlohmann::json&)>& fn) {
  if (j.is_object()) {
    if (j.value("type", "") == type && j.contains("fields")) fn(j["fields"]);
    for (const auto& [k, v] : j.items()) eachComponent(v, type, fn);
  } else if (j.is_array()) {
    for (const auto& v : j) eachComponent(v, type, fn);
  }
}

// Every picture the interface templates and the menu room name under UI/ is one of ours, and a
// frame is always sliced with the border it was drawn for, at two pixels a unit.
TEST(UiPictures, TheScenesUseEachPictureWithItsBorder) {
  int named = 0;
  for (const char* scene : {"shared/interface.json", "shared/chapter.json", "SelectScene.json"}) {
    SCOPED_TRACE(scene);
    const nlohmann::json doc = readScene(scene);
    eachComponent(doc, "UiImage", [&](const nlohmann::json& f) {
      const std::string sprite = f.value("sprite", "");
      if (sprite.rfind("UI/", 0) != 0) return;
      SCOPED_TRACE(sprite);
      ++named;
      const UiPicture* p = uipics::findUiPicture(sprite);
      ASSERT_NE(p, nullptr) << "not a picture of build/uipics";
      EXPECT_TRUE(std::filesystem::exists(kAssets + sprite));
      if (!p->sliced()) {
        EXPECT_NE(f.value("imageType", 0), 2) << "a glyph sliced";
        return;
      }
      EXPECT_EQ(f.value("imageType", 0), 2) << "a frame stretched whole";
      ASSERT_TRUE(f.contains("border") && f["border"].size() == 4);
      for (int i = 0; i < 4; ++i) EXPECT_EQ(f["border"][i].get<float>(), p->border[i]) << "border " << i;
      EXPECT_EQ(f.value("pixelsPerUnit", 1.0f), uipics::kPixelsPerUnit);
    });
    eachComponent(doc, "UiButton", [&](const nlohmann::json& f) {
      if (const std::string pressed = f.value("pressedSprite", ""); !pressed.empty()) {
        EXPECT_NE(uipics::findUiPicture(pressed), nullptr) << pressed;
      }
    });
  }
  EXPECT_GT(named, 20);
}

}  // namespace
