#pragma once
// Pictures on the GPU: PNG (or any format SDL2_image reads) files under assets/, loaded once
// per path and kept, plus a plain white texture for untextured drawing. Pictures are stored
// with their bottom row first, so texture coordinate (0, 0) is a picture's bottom-left
// corner. One-pixel pictures stand in for maps a material does not have: white, black and a
// flat normal. Needs a current GL context.
#include <cstdint>
#include <string>
#include <unordered_map>

namespace eng {

struct GlTexture {
  unsigned id = 0;
  int width = 0;
  int height = 0;
  bool hasAlpha = false;  // some pixel is not fully opaque
};

class GlTextureCache {
 public:
  GlTextureCache() = default;
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The texture of a file under assets/ ("Tool/14/item3.png"); an absolute path is taken as
  // is. Null (logged once per path) when the file cannot be read.
  const GlTexture* get(const std::string& path);
  const GlTexture& white();
  const GlTexture& black();
  const GlTexture& flatNormal();  // (0.5, 0.5, 1): the surface's own normal
  std::size_t size() const { return byPath_.size(); }

  // Uploads RGBA pixels given top row first; mipmapped pictures sample smoothly when small.
  static GlTexture upload(const std::uint8_t* rgba, int width, int height, bool mipmaps);
  // Replaces the pixels of `t` (resizing it when needed).
  static void update(GlTexture& t, const std::uint8_t* rgba, int width, int height);
  static void release(GlTexture& t);

 private:
  std::unordered_map<std::string, GlTexture> byPath_;  // id 0: could not be loaded
  const GlTexture& solid(GlTexture& slot, std::uint8_t r, std::uint8_t g, std::uint8_t b);

  GlTexture white_, black_, flatNormal_;
};

}  // namespace eng
