/*
 * Scans text from the front and stops at the first character that is not white space. The pointer
 * overloads answer true for null and hand everything else to the string_view overload, which tests
 * ASCII directly and passes other bytes through decode and then isUnicodeSpace.
 */
#include "game/core/string_extension.h"

#include <cstddef>
#include <cstdint>

namespace {

bool isUnicodeSpace(std::uint32_t c) {
  switch (c) {
    case 0x0085: case 0x00A0: case 0x1680: case 0x2028: case 0x2029:
    case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

// Decodes the UTF-8 sequence at text[i] (two or three bytes, which covers every Unicode
// space); 0 bytes when it is not one.
std::size_t decode(std::string_view text, std::size_t i, std::uint32_t& c) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = byte(i);
  // The bound is tested before the byte is read, so a sequence cut off by the end of the text
  // gives 0.
  const auto cont = [&](std::size_t k) { return k < text.size() && (byte(k) & 0xC0) == 0x80; };
  if ((b0 & 0xE0) == 0xC0 && cont(i + 1)) {
    c = (std::uint32_t(b0 & 0x1F) << 6) | (byte(i + 1) & 0x3F);
    return 2;
  }
  if ((b0 & 0xF0) == 0xE0 && cont(i + 1) && cont(i + 2)) {
    // E3 80 80 gives 0x3 << 12 = 0x3000, the ideographic space.
    c = (std::uint32_t(b0 & 0x0F) << 12) | (std::uint32_t(byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F);
    return 3;
  }
  return 0;
}

}  // namespace

bool StringExtension::IsNullOrWhitespace(const char* text) {
  return text == nullptr || IsNullOrWhitespace(std::string_view(text));
}

bool StringExtension::IsNullOrWhitespace(const std::string* text) {
  return text == nullptr || IsNullOrWhitespace(std::string_view(*text));
}

bool StringExtension::IsNullOrWhitespace(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const char ch = text[i];
    if (ch == ' ' || (ch >= '\t' && ch <= '\r')) {  // space, \t \n \v \f \r
      ++i;
      continue;
    }
    std::uint32_t c = 0;
    const std::size_t n = decode(text, i, c);
    // Plain ASCII letters end the scan here too, since decode gives 0 for them.
    if (n == 0 || !isUnicodeSpace(c)) return false;
    i += n;
  }
  return true;
}
