#pragma once
// One finger (or the mouse, as finger 0) in contact with the screen, as the game sees it.
// Screen coordinates are pixels with the origin at the bottom-left corner, y up.
#include "engine/math/math.h"

namespace eng {

struct Finger {
  // Slot of the finger: the lowest slot free when it went down. Taps are counted per slot.
  int index = 0;
  Vec2 screenPosition{0.0f};
  // Position in the previous frame (equal to screenPosition in the frame it went down).
  Vec2 lastScreenPosition{0.0f};
  // screenPosition - lastScreenPosition; zero in the frames it goes down and up.
  Vec2 screenDelta{0.0f};
  Vec2 startScreenPosition{0.0f};
  bool down = false;  // went down this frame
  bool up = false;    // went up this frame
  bool set = false;   // in contact
  float age = 0.0f;   // seconds since down
  // Taps already finished in the quick sequence this finger belongs to (0 on a fresh one);
  // fixed when the finger goes down.
  int tapCount = 0;
};

}  // namespace eng
