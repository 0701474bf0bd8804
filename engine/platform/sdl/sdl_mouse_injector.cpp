/*
 * Turns a press, a move or a release at a drawable position into SDL mouse events. The callers
 * store the position and button state first, and push reads them back. A release therefore happens
 * where the last press or move left the pointer.
 */
#include "engine/platform/sdl/sdl_mouse_injector.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/platform/sdl/sdl_platform.h"
#include "engine/util/log.h"

namespace eng {

void SdlMouseInjector::toWindow(Vec2 at, int& x, int& y) const {
  const Vec2 window = platform_.windowSize(), drawable = platform_.screenSize();
  const Vec2 scale(drawable.x > 0 ? window.x / drawable.x : 1.0f, drawable.y > 0 ? window.y / drawable.y : 1.0f);
  x = int(std::floor(at.x * scale.x));
  // Flips y: in a drawable 684 high at scale 1, y 683.5 gives floor(0.5) = 0, the window's top
  // row.
  y = int(std::floor((drawable.y - at.y) * scale.y));
}

void SdlMouseInjector::push(unsigned type) {
  SDL_Event e{};
  e.type = type;
  int x = 0, y = 0;
  toWindow(at_, x, y);
  const Uint32 window = SDL_GetWindowID(platform_.window());
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = window;
    e.motion.which = 0;
    e.motion.state = pressed_ ? SDL_BUTTON_LMASK : 0;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.windowID = window;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  }
  if (SDL_PushEvent(&e) < 0) log::warningIn("platform", "a mouse event could not be queued: ", SDL_GetError());
}

void SdlMouseInjector::press(Vec2 at) {
  at_ = at;
  push(SDL_MOUSEMOTION);
  // Set after the motion is queued, so that the motion still reports the button as up.
  pressed_ = true;
  push(SDL_MOUSEBUTTONDOWN);
}

void SdlMouseInjector::move(Vec2 at) {
  at_ = at;
  push(SDL_MOUSEMOTION);
}

void SdlMouseInjector::release() {
  pressed_ = false;
  push(SDL_MOUSEBUTTONUP);
}

}  // namespace eng
