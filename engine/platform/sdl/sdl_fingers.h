#pragma once
// Fingers from SDL: the left mouse button is finger 0, each touch on a touch screen is a
// finger of its own (ids from 1 up, never reused). Positions are pixels of the
// drawable with the origin at the bottom-left corner, y up; a mouse position names the
// centre of the pixel under it. Mouse events that SDL makes up from touches are ignored, so
// a touch is never counted twice. A press that goes down and up again before the game polls
// (a touchpad tap) is still reported once as in contact, so it reads as a tap.
#include <cstdint>
#include <vector>

#include "engine/input/finger_source.h"
#include "engine/math/math.h"

union SDL_Event;

namespace eng {

class SdlFingers : public FingerSource {
 public:
  static constexpr int kMouseId = 0;

  // Follows one event. `windowSize` in window units (mouse coordinates), `drawableSize`
  // in pixels (what the renderer and the game see).
  void handle(const SDL_Event& e, Vec2 windowSize, Vec2 drawableSize);
  // Lifts every finger (the window lost focus).
  void liftAll();
  void poll(std::vector<RawTouch>& out) override;

 private:
  struct Touch {
    std::int64_t sdlId = 0;
    int id = 0;
    Vec2 position{0.0f};
    bool seen = false;     // reported by a poll since it went down
    bool lifted = false;   // went up before any poll saw it: report once, then drop
  };
  Touch mouse_;
  bool mouseDown_ = false;
  std::vector<Touch> touches_;
  int nextTouchId_ = 1;
};

}  // namespace eng
