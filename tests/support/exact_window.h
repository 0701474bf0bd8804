#pragma once
// The options of a window for the renderer's pixel tests: its size, no frame limit, no sound,
// no smoothing and the 3D view at the window's own pixels, so that what a test reads is what
// was drawn there, whatever the renderer would choose.
#include "engine/platform/sdl/sdl_platform.h"

namespace vtest {

inline eng::SdlPlatformOptions exactWindow(int width, int height) {
  eng::SdlPlatformOptions o;
  o.width = width;
  o.height = height;
  o.unlimited = true;
  o.sound = false;
  o.antiAliasing = eng::AntiAliasing::None;
  o.renderScale = 1;
  return o;
}

}  // namespace vtest
