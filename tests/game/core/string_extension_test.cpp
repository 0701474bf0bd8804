/*
 * Runs a table of UTF-8 texts through the blank check, both by value and by pointer, then tries
 * null pointers, which count as blank, and C string literals.
 */
#include "game/core/string_extension.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TextCase {
  const char* name;
  std::string text;
  bool blank;
};

TEST(StringExtension, IsNullOrWhitespace) {
  // White space includes multi-byte Unicode spaces, not just ASCII. A sequence missing its last
  // byte is not blank. The embedded zero needs the explicit length 3: built from the literal
  // alone, the string would end at the zero and be a single space, which is blank.
  const TextCase cases[] = {
      {"empty", "", true},
      {"spaces", "   ", true},
      {"tabs and line breaks", "\t\r\n\v\f ", true},
      {"no-break space", "\xC2\xA0", true},
      {"ideographic space", "\xE3\x80\x80\xE3\x80\x80", true},
      {"em space and a line separator", "\xE2\x80\x83 \xE2\x80\xA8", true},
      {"a letter", "a", false},
      {"a letter among spaces", "  x\t", false},
      {"a CJK character after an ideographic space", "\xE3\x80\x80\xE4\xB8\xAD", false},
      {"zero-width space is not white space", "\xE2\x80\x8B", false},
      {"a cut-off sequence", "\xE3\x80", false},
      {"an embedded zero", std::string(" \0 ", 3), false},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StringExtension::IsNullOrWhitespace(c.text), c.blank);
    EXPECT_EQ(StringExtension::IsNullOrWhitespace(&c.text), c.blank);
  }
  EXPECT_TRUE(StringExtension::IsNullOrWhitespace(static_cast<const char*>(nullptr)));
  EXPECT_TRUE(StringExtension::IsNullOrWhitespace(static_cast<const std::string*>(nullptr)));
  EXPECT_TRUE(StringExtension::IsNullOrWhitespace(" \n"));
  EXPECT_FALSE(StringExtension::IsNullOrWhitespace("-"));
}

}  // namespace
