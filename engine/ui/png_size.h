#pragma once
// The pixel size of a PNG image, read from its header (the IHDR chunk) without decoding.
#include <optional>
#include <string>

namespace eng {

struct PngSize {
  int width = 0;
  int height = 0;
};

// The size in the file's header; nothing when the file cannot be read or is not a PNG,
// with the reason in `whyNot` when given.
std::optional<PngSize> readPngSize(const std::string& path, std::string* whyNot = nullptr);

}  // namespace eng
