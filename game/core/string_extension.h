#pragma once
// Text helpers.
#include <string>
#include <string_view>

struct StringExtension {
  // True for no text, empty text, or text made only of white space: the ASCII spaces, tabs
  // and line breaks, and the Unicode spaces in UTF-8 (no-break space, the typographic
  // spaces U+2000..U+200A, line and paragraph separators, the ideographic space U+3000,
  // ...). Malformed UTF-8 counts as text.
  static bool IsNullOrWhitespace(const char* text);
  static bool IsNullOrWhitespace(std::string_view text);
  static bool IsNullOrWhitespace(const std::string* text);
};
