// Texts through SDL_ttf with the game's fonts; needs no display.
#include "engine/render/gl/text_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/render/gl/text_layout.h"

namespace eng {
namespace {

// Each text includes the special letters of its language, because the glyph test tries only the
// characters written here.
struct Sample {
  const char* language;
  const char* text;
};

// One sentence in each language the game ships.
const Sample kSamples[] = {
    {"Chinese", "铃声响了三次，门就会打开。请把钥匙放进抽屉里！"},
    {"English", "The bell rings three times, then the door opens."},
    {"German", "Die Glocke läutet dreimal; dann öffnet sich die Tür. Größe, Straße, Äpfel."},
    {"Russian", "Колокол звонит трижды, и тогда дверь открывается. Ёж, щётка, съешь."},
    {"French", "La cloche sonne trois fois, puis la porte s'ouvre. Œuvre, garçon, élève, « déjà »."},
    {"Portuguese", "O sino toca três vezes e então a porta se abre. Ação, coração, pão."},
    {"Spanish", "La campana suena tres veces y luego se abre la puerta. ¿Niño? ¡Señor!"},
};

// Gives each test an initialised renderer, or skips the test where the CJK font is missing.
class TextRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before init: a machine without the font should report a skip, not a failure.
    // Either a skip or a failed assertion in SetUp keeps the test body from running.
    if (!std::filesystem::exists(TextRenderer::kCjkFontPath))
      GTEST_SKIP() << TextRenderer::kCjkFontPath << " is not installed (fonts-noto-cjk)";
    ASSERT_TRUE(text.init());
  }
  TextRenderer text;
};

TEST_F(TextRendererTest, EveryCharacterOfTheSevenLanguagesHasAGlyph) {
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.language);
    // Goes by code point, not by byte, so a missing glyph is reported as the character it belongs
    // to.
    for (char32_t c : decodeUtf8(s.text))
      EXPECT_NE(text.fontFor(c), -1) << "U+" << std::hex << std::uppercase << unsigned(c) << " has no glyph";
    // Width 0 means no wrapping, so each sentence stays on one line.
    const TextImage img = text.render(s.text, 24, 0, TextRenderer::Align::Left);
    EXPECT_EQ(img.lineCount, 1);
    EXPECT_GT(img.width, 200);
    EXPECT_GE(img.height, 24);
    std::size_t covered = 0;
    // Starts at 3 and steps by 4 to read only the alpha byte of each RGBA pixel. Counting pixels
    // more than half opaque proves that something was drawn, which the image size alone would not.
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) covered += img.rgba[i] > 128;
    EXPECT_GT(covered, 100u);
  }
}

TEST_F(TextRendererTest, ChineseUsesTheSimplifiedFaceAndOtherScriptsFallBackPerCharacter) {
  // Index 0 is the face tried for Chinese, and it serves Latin letters as well.
  EXPECT_EQ(text.fontFor(U'门'), 0);
  EXPECT_EQ(text.fontFor(U'A'), 0);
  // Not in Noto Sans CJK but in DejaVu Sans: box drawing and the snowman are, arrows too.
  int fallback = 0;
  // Asks for one hit among the five, since which of them reach font 1 depends on what the
  // installed fonts contain.
  for (char32_t c : {U'\u2603', U'\u0394', U'\u01C4', U'\u2A00', U'\u0531'}) fallback += text.fontFor(c) == 1;
  EXPECT_GT(fallback, 0);
  EXPECT_EQ(text.fontFor(0x10FFFD), -1);  // a private-use character nobody draws
}

TEST_F(TextRendererTest, WrappedLinesStayInsideTheWidth) {
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.language);
    const float width = 180;
    // Each sample is wider than 180 at size 20, so wrapping has to happen.
    const TextImage img = text.render(s.text, 20, width, TextRenderer::Align::Center);
    EXPECT_GT(img.lineCount, 1);
    EXPECT_LE(img.width, int(width));
    EXPECT_GE(img.height, img.lineCount * 20);
    // Repeats the breaking with the renderer's own measure, so each line is checked in real glyph
    // widths; the image width above covers only the widest one.
    for (const auto& line : breakLines(decodeUtf8(s.text), width, [&](std::u32string_view l) { return text.measure(l, 20); }))
      EXPECT_LE(text.measure(line, 20), width);
  }
}

TEST_F(TextRendererTest, SizeAndSpacingChangeThePicture) {
  const char* s = "门 door Tür дверь";
  const TextImage small = text.render(s, 16, 0, TextRenderer::Align::Left);
  const TextImage big = text.render(s, 48, 0, TextRenderer::Align::Left);
  // The size triples from 16 to 48; asking for more than double leaves room for rounding and
  // hinting.
  EXPECT_GT(big.width, small.width * 2);
  EXPECT_GT(big.height, small.height * 2);
  const TextImage tight = text.render("a\nb\nc", 20, 0, TextRenderer::Align::Left, 1.0f);
  const TextImage loose = text.render("a\nb\nc", 20, 0, TextRenderer::Align::Left, 2.0f);
  EXPECT_EQ(tight.lineCount, 3);
  // Three lines have two gaps between them, and doubling the spacing must add more than one text
  // size of 20 for each.
  EXPECT_GT(loose.height, tight.height + 2 * 20);
  // An empty text gives an empty picture.
  EXPECT_EQ(text.render("", 20, 0, TextRenderer::Align::Left).width, 0);
}

}  // namespace
}  // namespace eng
