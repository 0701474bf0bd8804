#pragma once
// A picture file read as straight RGBA, top row first, for the tests of the drawn pictures
// (the tool pictures, the interface's).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/toolpics/tool_picture.h"

namespace vtest {

// Empty (and w, h left as they are) when the file cannot be read.
inline std::vector<toolpics::Rgba8> readPicture(const std::string& path, int& w, int& h) {
  std::vector<toolpics::Rgba8> out;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return out;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return out;
  w = s->w;
  h = s->h;
  out.resize(std::size_t(w) * std::size_t(h));
  for (int y = 0; y < h; ++y)
    std::copy_n(reinterpret_cast<const toolpics::Rgba8*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch),
                std::size_t(w), out.data() + std::size_t(y) * std::size_t(w));
  SDL_FreeSurface(s);
  return out;
}

}  // namespace vtest
