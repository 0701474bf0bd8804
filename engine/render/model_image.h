#pragma once
// The pictures inside a model file: PNG or JPEG, told apart by their first bytes, at most
// kMaxModelTextureSize on a side. Their size is read on loading (the headless game never
// decodes them); the renderer decodes each once, when it uploads it.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct ModelImage;

inline constexpr int kMaxModelTextureSize = 1024;

// The size of a stored picture; false with why it cannot be used (not PNG or JPEG, broken,
// or larger than kMaxModelTextureSize on a side).
bool inspectModelImage(const std::string& bytes, int& width, int& height, std::string& why);
// The picture as RGBA bytes, bottom row first (texture coordinate (0, 0) is its bottom-left
// corner); false with why it cannot be decoded.
bool decodeModelImage(const ModelImage& image, std::vector<std::uint8_t>& rgba, std::string& why);

}  // namespace eng
