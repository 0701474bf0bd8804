#pragma once
// Mouse events made by a program (the autoplayer playing in a window), pushed into SDL's
// event queue as the desktop sends them, so that they take the window's own input path
// (SdlFingers) to the game. Positions are drawable pixels, origin bottom-left, y up, as the
// game's fingers use them.
#include "engine/math/math.h"

namespace eng {

class SdlPlatform;

class SdlMouseInjector {
 public:
  explicit SdlMouseInjector(const SdlPlatform& platform) : platform_(platform) {}
  void press(Vec2 at);
  void move(Vec2 at);
  void release();
  bool isPressed() const { return pressed_; }

 private:
  // The window position (top-left origin) of a drawable pixel.
  void toWindow(Vec2 at, int& x, int& y) const;
  void push(unsigned type);

  const SdlPlatform& platform_;
  bool pressed_ = false;
  Vec2 at_{0.0f};
};

}  // namespace eng
