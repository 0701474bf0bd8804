/*
 * Loads picture files into GL textures and keeps them by path, together with one-pixel textures
 * made on first use. A file is decoded, converted to RGBA bytes, packed into tight rows and passed
 * to upload(), which flips the rows on their way to GL. An id of 0 means "no texture" throughout:
 * for a failed load, an unmade one-pixel slot and a released texture alike.
 */
#include "engine/render/gl/gl_texture_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <epoxy/gl.h>

#include <filesystem>
#include <vector>

#include "engine/files/assets.h"
#include "engine/util/log.h"

namespace eng {
namespace {

// Copies rows bottom first, as GL wants them.
std::vector<std::uint8_t> flipped(const std::uint8_t* rgba, int w, int h) {
  std::vector<std::uint8_t> out(std::size_t(w) * h * 4);
  const std::size_t row = std::size_t(w) * 4;
  for (int y = 0; y < h; ++y) std::copy_n(rgba + std::size_t(h - 1 - y) * row, row, out.data() + std::size_t(y) * row);
  return out;
}

void setPixels(const std::uint8_t* rgba, int w, int h) {
  const std::vector<std::uint8_t> rows = flipped(rgba, w, h);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
}

}  // namespace

GlTextureCache::~GlTextureCache() {
  for (auto& [path, t] : byPath_) release(t);
  release(white_);
  release(black_);
  release(flatNormal_);
}

GlTexture GlTextureCache::upload(const std::uint8_t* rgba, int w, int h, bool mipmaps) {
  GlTexture t;
  t.width = w;
  t.height = h;
  // Alpha is every fourth byte, starting at byte 3; the scan stops at the first one below 255.
  for (std::size_t i = 3; i < std::size_t(w) * h * 4; i += 4)
    if (rgba[i] != 255) {
      t.hasAlpha = true;
      break;
    }
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  setPixels(rgba, w, h);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (mipmaps) {
    // The smaller levels are computed from the base level, so the pixels must be set before this.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  return t;
}

// An existing texture keeps its id, so code holding that id sees the new pixels. One with id 0 is
// created without mipmaps.
void GlTextureCache::update(GlTexture& t, const std::uint8_t* rgba, int w, int h) {
  if (!t.id) {
    t = upload(rgba, w, h, false);
    return;
  }
  glBindTexture(GL_TEXTURE_2D, t.id);
  setPixels(rgba, w, h);
  t.width = w;
  t.height = h;
}

void GlTextureCache::release(GlTexture& t) {
  if (t.id) glDeleteTextures(1, &t.id);
  // Clearing the record makes a second release harmless and lets update() or solid() create the
  // texture again.
  t = GlTexture{};
}

const GlTexture& GlTextureCache::solid(GlTexture& slot, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  if (!slot.id) {
    const std::uint8_t px[4] = {r, g, b, 255};
    slot = upload(px, 1, 1, false);
  }
  return slot;
}

const GlTexture& GlTextureCache::white() { return solid(white_, 255, 255, 255); }
const GlTexture& GlTextureCache::black() { return solid(black_, 0, 0, 0); }
const GlTexture& GlTextureCache::flatNormal() { return solid(flatNormal_, 128, 128, 255); }

const GlTexture* GlTextureCache::get(const std::string& path) {
  if (path.empty()) return nullptr;
  // A known path with id 0 failed before: it gives null without touching the disk or logging
  // again.
  if (auto it = byPath_.find(path); it != byPath_.end()) return it->second.id ? &it->second : nullptr;

  const std::filesystem::path p(path);
  const std::string file = p.is_absolute() ? path : (std::filesystem::path(assets::root()) / p).string();
  // The slot is added before loading, so both failure returns below leave an id 0 entry behind.
  // The returned pointer stays valid as more paths are added, because an unordered_map does not
  // move its elements when it rehashes.
  GlTexture& slot = byPath_[path];
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) {
    log::warningIn("render", "cannot load the picture ", file, ": ", IMG_GetError(), "; drawing without it");
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);  // bytes R G B A
  SDL_FreeSurface(loaded);
  if (!rgba) {
    log::warningIn("render", "cannot convert the picture ", file, ": ", SDL_GetError(), "; drawing without it");
    return nullptr;
  }
  // A surface row may be padded, its pitch then being larger than width * 4, so rows are copied
  // one by one into the tight layout upload() reads.
  std::vector<std::uint8_t> px(std::size_t(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch, std::size_t(rgba->w) * 4,
                px.data() + std::size_t(y) * rgba->w * 4);
  SDL_UnlockSurface(rgba);
  slot = upload(px.data(), rgba->w, rgba->h, true);
  SDL_FreeSurface(rgba);
  return &slot;
}

}  // namespace eng
