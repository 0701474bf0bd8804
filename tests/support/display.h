#pragma once
// Whether the tests run with a display (the window and renderer tests skip without one;
// CTest runs them again under Xvfb).
#include <cstdlib>

namespace vtest {

inline bool haveDisplay() {
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* s = std::getenv(v); s && *s) return true;
  return false;
}

}  // namespace vtest
