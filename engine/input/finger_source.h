#pragma once
// Where finger input comes from: a platform touch screen, the mouse, or a script.
#include <vector>

#include "engine/math/math.h"

namespace eng {

struct RawTouch {
  int id = 0;          // stable while the touch stays in contact
  Vec2 position{0.0f};  // screen pixels, origin bottom-left, y up
};

class FingerSource {
 public:
  virtual ~FingerSource() = default;
  // Replaces the contents of `out` with the touches in contact right now. A touch that was
  // reported before and is absent now has lifted. Sources flip their platform's
  // coordinates into the bottom-left convention themselves.
  virtual void poll(std::vector<RawTouch>& out) = 0;
};

}  // namespace eng
