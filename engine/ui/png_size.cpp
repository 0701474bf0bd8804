/*
 * Reads the first 24 bytes of a file and checks the signature, then the first chunk's length and
 * type, before taking the size from them. The first failed check ends the call through fail(),
 * which also stores the reason. A result says nothing about the image data after the header.
 */
#include "engine/ui/png_size.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace eng {
namespace {

constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Signature, chunk length, chunk type, width, height.
constexpr std::size_t kHeaderBytes = 8 + 4 + 4 + 4 + 4;

std::uint32_t bigEndian(const unsigned char* p) {
  // Bytes 00 00 04 C8 give 4 * 256 + 200 = 1224. Each byte is widened to unsigned before its
  // shift, because 0x80 or more shifted by 24 does not fit a signed 32-bit int.
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

std::optional<PngSize> fail(std::string* whyNot, const char* why) {
  if (whyNot) *whyNot = why;
  return std::nullopt;
}

}  // namespace

std::optional<PngSize> readPngSize(const std::string& path, std::string* whyNot) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(whyNot, "cannot be opened");
  unsigned char b[kHeaderBytes];
  in.read(reinterpret_cast<char*>(b), kHeaderBytes);
  if (std::size_t(in.gcount()) < kHeaderBytes) return fail(whyNot, "is too short for a PNG header");
  if (std::memcmp(b, kSignature.data(), kSignature.size()) != 0) return fail(whyNot, "is not a PNG file");
  if (bigEndian(b + 8) != 13 || std::memcmp(b + 12, "IHDR", 4) != 0)
    return fail(whyNot, "has no PNG image header (IHDR) first");
  const std::uint32_t w = bigEndian(b + 16);
  const std::uint32_t h = bigEndian(b + 20);
  // The format allows 1 .. 2^31 - 1 in each direction.
  if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return fail(whyNot, "has an invalid image size");
  return PngSize{int(w), int(h)};
}

}  // namespace eng
