#pragma once
// Finger traces: what one finger does, frame by frame, as the autoplayer feeds it to the
// headless platform's scripted fingers (engine/input/scripted_fingers.h). Each frame the
// finger is either in contact at a screen point (pixels, origin bottom-left, y up) or
// lifted; the first frame in contact presses, the next ones move, the first frame lifted
// releases, and further lifted frames are pauses. Every builder ends with a lifted frame,
// so traces can be joined one after another.
#include <ostream>
#include <vector>

#include "engine/math/math.h"

namespace autoplay {

struct FingerFrame {
  bool down = false;    // in contact this frame
  eng::Vec2 at{0.0f};   // where (only while down)

  static FingerFrame contact(eng::Vec2 p) { return FingerFrame{true, p}; }
  static FingerFrame lifted() { return FingerFrame{}; }
  bool operator==(const FingerFrame& o) const { return down == o.down && (!down || at == o.at); }
};

using FingerTrace = std::vector<FingerFrame>;

// "down (x, y)" or "up", for test messages.
std::ostream& operator<<(std::ostream& os, const FingerFrame& f);

// ---- builders ----

// Press at `p` for one frame, lift.
FingerTrace tapAt(eng::Vec2 p);
// Two taps at `p` with one lifted frame between them (well inside the game's double-tap
// time and distance).
FingerTrace doubleTapAt(eng::Vec2 p);

// How a drag moves: at most `pixelsPerFrame` per frame along the path, then `holdFrames`
// frames still at the end before the release.
struct DragPace {
  float pixelsPerFrame = 12;
  int holdFrames = 0;
};
// Press at the first point, move along the polyline, lift. Fewer than two points is a tap
// (none: an empty trace, logged).
FingerTrace dragAlong(const std::vector<eng::Vec2>& path, DragPace pace = {});

// Press at `start`, then circle around `centre` at the same radius by `degrees` (positive
// counter-clockwise on the screen, y up; negative clockwise) in steps of at most
// `degreesPerFrame`, lift. A start on the centre cannot be circled: logged, and the circle
// starts kFallbackRadius to the right of it.
inline constexpr float kFallbackRadius = 40;
FingerTrace circleAround(eng::Vec2 centre, eng::Vec2 start, float degrees, float degreesPerFrame = 10);

// A quick stroke: press at `from`, move by `delta` in `frames` equal steps, lift.
FingerTrace swipe(eng::Vec2 from, eng::Vec2 delta, int frames = 6);

// `b` after `a`, with `pauseFrames` lifted frames between them.
FingerTrace then(FingerTrace a, const FingerTrace& b, int pauseFrames = 0);

}  // namespace autoplay
