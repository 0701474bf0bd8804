#pragma once
// The first bytes of a PNG file: signature and image header (enough to read its size).
#include <cstdint>
#include <string>

namespace eng::uitest {

inline std::string pngHeader(std::uint32_t width, std::uint32_t height) {
  std::string s("\x89PNG\r\n\x1a\n", 8);
  auto put = [&s](std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) s.push_back(char((v >> shift) & 0xff));
  };
  put(13);
  s += "IHDR";
  put(width);
  put(height);
  s += std::string("\x08\x06\x00\x00\x00", 5);  // depth, colour type, compression, filter, interlace
  put(0);                                        // CRC (not checked by the size reader)
  return s;
}

}  // namespace eng::uitest
