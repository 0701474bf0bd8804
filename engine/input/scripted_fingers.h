#pragma once
// A finger source driven by code, for tests and autoplay. It holds state, not events: what
// is pressed now is what the next poll reports. A tap is therefore press, one frame,
// release, one frame.
#include <vector>

#include "engine/input/finger_source.h"

namespace eng {

class ScriptedFingers : public FingerSource {
 public:
  // Puts touch `id` in contact at `pos`. Pressing a touch already pressed logs a warning
  // and moves it.
  void press(int id, const Vec2& pos);
  // Moves a pressed touch; an unknown id logs a warning and is ignored.
  void move(int id, const Vec2& pos);
  // Lifts a pressed touch; an unknown id logs a warning and is ignored.
  void release(int id);
  bool isPressed(int id) const;

  // Reports the pressed touches in the order they were pressed.
  void poll(std::vector<RawTouch>& out) override;

 private:
  std::vector<RawTouch> touches_;
};

}  // namespace eng
