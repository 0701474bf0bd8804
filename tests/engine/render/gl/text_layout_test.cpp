/*
 * Checks the text helpers that need no font: UTF-8 decoding and encoding, line breaking and the
 * CJK test that goes with it. Text is decoded to code points, broken with a width callback and
 * encoded again for comparison. The callback here counts characters, so the widths in the tables
 * are plain character counts and the expected lines can be checked by hand.
 */
#include "engine/render/gl/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

// Every character one unit wide.
float countWidth(std::u32string_view s) { return float(s.size()); }

// Takes a text through decoding, breaking and encoding, so the expected lines can be written as
// ordinary strings.
std::vector<std::string> lines(const std::string& text, float width) {
  std::vector<std::string> out;
  for (const auto& l : breakLines(decodeUtf8(text), width, countWidth)) out.push_back(encodeUtf8(l));
  return out;
}

TEST(TextLayout, Utf8RoundTripsAndBadBytesBecomeReplacements) {
  for (const char* s : {"plain", "Grüße", "Привет", "中文测试", "emoji \xF0\x9F\x98\x80", ""}) {
    SCOPED_TRACE(s);
    EXPECT_EQ(encodeUtf8(decodeUtf8(s)), s);
  }
  struct Bad {
    const char* bytes;
    std::u32string expected;
  };
  // The first literal is split because a hex escape takes in as many hex digits as follow, and "b"
  // is one. In the last row each byte of the unfinished sequence gives its own replacement.
  const Bad bad[] = {
      {"a\xFF" "b", U"a\uFFFDb"},
      {"\xC3", U"\uFFFD"},                 // cut short
      {"\xC0\xAF", U"\uFFFD\uFFFD"},       // overlong "/"
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
      {"\xE4\xB8", U"\uFFFD\uFFFD"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.bytes);
    EXPECT_EQ(decodeUtf8(b.bytes), b.expected);
  }
}

TEST(TextLayout, BreaksAtSpacesBetweenCjkAndNeverBeforeClosingPunctuation) {
  struct Case {
    const char* text;
    // Zero turns wrapping off; line feeds in the text still break.
    float width;
    std::vector<std::string> expected;
  };
  // With width 9, "one two" takes 7 and adding " three" would make 13, so it breaks there; "three
  // four" would take 10 and breaks too. In "中文，测试" two characters would fit, but the comma would
  // then open the next line, so "文" moves down with it.
  const Case cases[] = {
      {"", 10, {}},
      {"hello world", 0, {"hello world"}},
      {"hello world", 20, {"hello world"}},
      {"hello world", 8, {"hello", "world"}},
      {"one two three four", 9, {"one two", "three", "four"}},
      {"a  b", 1, {"a", "b"}},                         // spaces at the break go
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},       // a long word is cut
      {"first\nsecond", 0, {"first", "second"}},
      {"first\n\nthird", 20, {"first", "", "third"}},
      {"中文测试文本", 4, {"中文测试", "文本"}},
      {"中文，测试", 2, {"中", "文，", "测试"}},        // "，" stays with the character before
      {"使用key打开", 5, {"使用key", "打开"}},           // a break beside a CJK character
      {"（中文）", 2, {"（中", "文）"}},                  // none after "（", none before "）"
      {"中文 text here", 7, {"中文 text", "here"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" in " << c.width);
    EXPECT_EQ(lines(c.text, c.width), c.expected);
  }
}

TEST(TextLayout, EveryLineFitsWhereBreaksAllow) {
  const std::string text = "Die Glocke läutet dreimal, 然后门就会打开。 Потом откроется дверь.";
  for (float width : {3.0f, 6.0f, 10.0f, 25.0f}) {
    SCOPED_TRACE(width);
    std::u32string joined;
    for (const auto& l : breakLines(decodeUtf8(text), width, countWidth)) {
      EXPECT_LE(countWidth(l), width);
      // The text has no line feeds, so an empty line could only come from a bad break.
      EXPECT_FALSE(l.empty());
      joined += l;
    }
    // Only spaces are lost at breaks.
    std::u32string noSpaces;
    for (char32_t c : decodeUtf8(text))
      if (c != U' ') noSpaces += c;
    std::u32string joinedNoSpaces;
    for (char32_t c : joined)
      if (c != U' ') joinedNoSpaces += c;
    // Equality also shows that no character was repeated, dropped or moved.
    EXPECT_EQ(joinedNoSpaces, noSpaces);
  }
}

TEST(TextLayout, CjkRanges) {
  struct Case {
    char32_t c;
    bool cjk;
  };
  // Kana, Hangul, CJK punctuation and fullwidth Latin letters count as CJK too, not only
  // ideographs.
  for (const Case c : {Case{U'中', true}, Case{U'。', true}, Case{U'ア', true}, Case{U'한', true}, Case{U'Ｂ', true},
                       Case{U'a', false}, Case{U'ж', false}, Case{U'é', false}, Case{U' ', false}}) {
    SCOPED_TRACE(encodeUtf8(std::u32string(1, c.c)));
    EXPECT_EQ(isCjk(c.c), c.cjk);
  }
}

}  // namespace
}  // namespace eng
