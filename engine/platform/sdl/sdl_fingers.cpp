/*
 * Turns SDL mouse and touch events into the list of fingers in contact that the game polls.
 * handle() keeps one mouse record and a list of touches up to date, and poll() copies them out and
 * marks them as seen. The seen and lifted flags bridge the gap between events and polls: a release
 * removes a finger at once if a poll has reported it, and otherwise leaves it for one more poll.
 */
#include "engine/platform/sdl/sdl_fingers.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace eng {
namespace {

// Half a unit is added before scaling, and y is flipped. With a 100 x 100 window and a 200 x 200
// drawable, mouse (10, 20) gives x = 10.5 * 2 = 21 and y = 200 - 20.5 * 2 = 159.
Vec2 mousePixel(int x, int y, Vec2 window, Vec2 drawable) {
  const Vec2 scale(window.x > 0 ? drawable.x / window.x : 1.0f, window.y > 0 ? drawable.y / window.y : 1.0f);
  return Vec2((float(x) + 0.5f) * scale.x, drawable.y - (float(y) + 0.5f) * scale.y);
}

Vec2 touchPixel(float x, float y, Vec2 drawable) {
  return Vec2(std::clamp(x, 0.0f, 1.0f) * drawable.x, (1.0f - std::clamp(y, 0.0f, 1.0f)) * drawable.y);
}

}  // namespace

void SdlFingers::handle(const SDL_Event& e, Vec2 window, Vec2 drawable) {
  auto touch = [&](SDL_FingerID id) {
    return std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.sdlId == std::int64_t(id); });
  };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (!mouseDown_) mouse_.seen = false;
      mouseDown_ = true;
      mouse_.lifted = false;
      mouse_.position = mousePixel(e.button.x, e.button.y, window, drawable);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouse_.position = mousePixel(e.button.x, e.button.y, window, drawable);
      if (mouse_.seen) mouseDown_ = false;
      else mouse_.lifted = true;
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // After the release, motion no longer moves a waiting tap, so it is reported where the
      // button went up.
      if (mouseDown_ && !mouse_.lifted) mouse_.position = mousePixel(e.motion.x, e.motion.y, window, drawable);
      break;
    case SDL_FINGERDOWN: {
      const Vec2 p = touchPixel(e.tfinger.x, e.tfinger.y, drawable);
      if (auto it = touch(e.tfinger.fingerId); it != touches_.end()) {
        it->position = p;
        it->lifted = false;
      } else {
        // Ids are never reused, so a new touch is never taken for one that just lifted.
        if (nextTouchId_ <= kMouseId) nextTouchId_ = kMouseId + 1;
        touches_.push_back(Touch{std::int64_t(e.tfinger.fingerId), nextTouchId_++, p, false, false});
      }
      break;
    }
    case SDL_FINGERMOTION:
      if (auto it = touch(e.tfinger.fingerId); it != touches_.end() && !it->lifted)
        it->position = touchPixel(e.tfinger.x, e.tfinger.y, drawable);
      break;
    case SDL_FINGERUP:
      if (auto it = touch(e.tfinger.fingerId); it != touches_.end()) {
        it->position = touchPixel(e.tfinger.x, e.tfinger.y, drawable);
        if (it->seen) touches_.erase(it);
        else it->lifted = true;
      }
      break;
    default:
      break;
  }
}

void SdlFingers::liftAll() {
  mouseDown_ = false;
  touches_.clear();
}

void SdlFingers::poll(std::vector<RawTouch>& out) {
  out.clear();
  if (mouseDown_) {
    out.push_back(RawTouch{kMouseId, mouse_.position});
    mouse_.seen = true;
    if (mouse_.lifted) mouseDown_ = false;
  }
  for (Touch& t : touches_) {
    out.push_back(RawTouch{t.id, t.position});
    t.seen = true;
  }
  // Runs after the loop, so that a lifted touch has been reported before it goes.
  std::erase_if(touches_, [](const Touch& t) { return t.lifted; });
}

}  // namespace eng
