/*
 * Checks and decodes the PNG and JPEG pictures of a model. inspectModelImage() reads the size from
 * the header and tests that the file is whole, without decoding pixels; decodeModelImage() runs
 * that same check first, so nothing over the size limit goes on to be decoded, then turns the rows
 * over. stb_image does the parsing.
 */
#include "engine/render/model_image.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>

#include "engine/render/model.h"

namespace eng {
namespace {

bool isPng(const std::string& b) { return b.size() >= 8 && b.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) == 0; }
bool isJpeg(const std::string& b) { return b.size() >= 3 && b.compare(0, 3, "\xff\xd8\xff", 3) == 0; }

const stbi_uc* bytesOf(const std::string& b) { return reinterpret_cast<const stbi_uc*>(b.data()); }

// The casts to uint8_t matter: a plain char may be signed, and a byte from 0x80 up would then fill
// the higher bits. The caller makes sure that four bytes are there.
std::uint32_t bigEndian(const std::string& b, std::size_t at) {
  return std::uint32_t(std::uint8_t(b[at])) << 24 | std::uint32_t(std::uint8_t(b[at + 1])) << 16 |
         std::uint32_t(std::uint8_t(b[at + 2])) << 8 | std::uint32_t(std::uint8_t(b[at + 3]));
}

// Whether the file is whole, told without decoding it: a PNG's chunks run to its IEND, a
// JPEG ends in its end marker (a picture cut short is found on loading, not when drawn).
bool whole(const std::string& b) {
  if (isJpeg(b)) return b.size() >= 4 && std::uint8_t(b[b.size() - 2]) == 0xff && std::uint8_t(b[b.size() - 1]) == 0xd9;
  std::size_t at = 8;
  // Each PNG chunk takes 12 bytes around its data: length, type and checksum. A first chunk with
  // 13 bytes of data at 8 leads to the next at 8 + 12 + 13 = 33.
  while (at + 12 <= b.size()) {
    const std::uint32_t length = bigEndian(b, at);
    if (length > b.size() - at - 12) return false;
    if (b.compare(at + 4, 4, "IEND") == 0) return true;
    at += 12 + length;
  }
  return false;
}

}  // namespace

bool inspectModelImage(const std::string& bytes, int& width, int& height, std::string& why) {
  width = height = 0;
  if (!isPng(bytes) && !isJpeg(bytes)) {
    why = "not a PNG or JPEG picture";
    return false;
  }
  // stb_image takes the length as an int.
  if (bytes.size() > std::size_t(INT_MAX)) {
    why = "too large a file";
    return false;
  }
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(bytesOf(bytes), int(bytes.size()), &w, &h, &channels) || w <= 0 || h <= 0) {
    const char* reason = stbi_failure_reason();
    why = std::string("a broken picture (") + (reason ? reason : "unreadable") + ")";
    return false;
  }
  if (!whole(bytes)) {
    why = "a picture cut short";
    return false;
  }
  if (w > kMaxModelTextureSize || h > kMaxModelTextureSize) {
    why = std::to_string(w) + "x" + std::to_string(h) + ", larger than " + std::to_string(kMaxModelTextureSize) + "x" +
          std::to_string(kMaxModelTextureSize);
    return false;
  }
  // Set only now, so both stay 0 on any failure.
  width = w;
  height = h;
  return true;
}

bool decodeModelImage(const ModelImage& image, std::vector<std::uint8_t>& rgba, std::string& why) {
  int w = 0, h = 0;
  if (!inspectModelImage(image.bytes, w, h, why)) return false;
  int channels = 0;
  stbi_uc* px = stbi_load_from_memory(bytesOf(image.bytes), int(image.bytes.size()), &w, &h, &channels, 4);
  if (!px) {
    const char* reason = stbi_failure_reason();
    why = std::string("cannot be decoded (") + (reason ? reason : "unreadable") + ")";
    return false;
  }
  const std::size_t row = std::size_t(w) * 4;
  rgba.resize(row * std::size_t(h));
  // stb_image gives the top row first: for a height of 3, row 0 is copied from row 2.
  for (int y = 0; y < h; ++y) std::copy_n(px + std::size_t(h - 1 - y) * row, row, rgba.data() + std::size_t(y) * row);
  stbi_image_free(px);
  return true;
}

}  // namespace eng
