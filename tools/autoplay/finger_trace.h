#pragma once
// Finger traces: what one finger does over time, as the autoplayer feeds it to a finger
// source (the headless platform's scripted fingers, or the window's mouse). A trace is a list
// of samples; in each the finger is either in contact at a screen point (pixels, origin
// bottom-left, y up) or lifted, for at least `seconds` of game time and at least one frame.
// The first sample in contact presses, the next ones move, the first lifted one releases,
// and further lifted ones are pauses. Every builder ends with a lifted sample, so traces can
// be joined one after another.
//
// Time is counted in seconds, never in frames: a hold before a tool's release lasts as long
// at 1000 frames a second as at 30. A sample is never skipped, so at frame times longer than
// a sample a gesture just takes longer.
#include <ostream>
#include <vector>

#include "engine/math/math.h"

namespace autoplay {

// How long a sample lasts unless said otherwise: one frame at 60 Hz.
inline constexpr float kSampleSeconds = 1.0f / 60.0f;

struct FingerFrame {
  bool down = false;                // in contact
  eng::Vec2 at{0.0f};               // where (only while down)
  float seconds = kSampleSeconds;   // how long it lasts at least

  static FingerFrame contact(eng::Vec2 p, float seconds = kSampleSeconds) { return FingerFrame{true, p, seconds}; }
  static FingerFrame lifted(float seconds = kSampleSeconds) { return FingerFrame{false, eng::Vec2(0.0f), seconds}; }
  bool operator==(const FingerFrame& o) const {
    return down == o.down && (!down || at == o.at) && seconds == o.seconds;
  }
};

using FingerTrace = std::vector<FingerFrame>;

// "down (x, y) 0.017s" or "up 0.017s", for test messages.
std::ostream& operator<<(std::ostream& os, const FingerFrame& f);

// The game seconds a trace lasts at least.
float traceSeconds(const FingerTrace& t);
// The points where the finger goes down, in order.
std::vector<eng::Vec2> pressPoints(const FingerTrace& t);

// ---- builders ----

// Press at `p` for one sample, lift.
FingerTrace tapAt(eng::Vec2 p);
// Two taps at `p` with one lifted sample between them (well inside the game's double-tap
// time and distance).
FingerTrace doubleTapAt(eng::Vec2 p);

// How a drag moves: at most `pixelsPerSample` per sample along the path, then held still at
// the end for `holdSeconds` before the release.
struct DragPace {
  float pixelsPerSample = 12;
  float holdSeconds = 0;
};
// Press at the first point, move along the polyline, lift. Fewer than two points is a tap
// (none: an empty trace, logged).
FingerTrace dragAlong(const std::vector<eng::Vec2>& path, DragPace pace = {});

// Press at `start`, then circle around `centre` at the same radius by `degrees` (positive
// counter-clockwise on the screen, y up; negative clockwise) in steps of at most
// `degreesPerSample`, lift. A start on the centre cannot be circled: logged, and the circle
// starts kFallbackRadius to the right of it.
inline constexpr float kFallbackRadius = 40;
FingerTrace circleAround(eng::Vec2 centre, eng::Vec2 start, float degrees, float degreesPerSample = 10);

// A quick stroke: press at `from`, move by `delta` in `samples` equal steps, lift.
FingerTrace swipe(eng::Vec2 from, eng::Vec2 delta, int samples = 6);

// `b` after `a`, with the finger lifted for `pauseSeconds` between them.
FingerTrace then(FingerTrace a, const FingerTrace& b, float pauseSeconds = 0);

// Keeps the last contact of a trace `seconds` longer before its lift.
void holdBeforeLift(FingerTrace& t, float seconds);

// ---- playing ----

// Hands a trace to a finger, one sample after another as game time passes: call feed()
// before each frame with the frame's time. Several players may run side by side, one per
// touch id.
class FingerTracePlayer {
 public:
  // What a finger source must do for the player.
  struct Finger {
    virtual ~Finger() = default;
    virtual void press(eng::Vec2 at) = 0;
    virtual void move(eng::Vec2 at) = 0;
    virtual void release() = 0;
    virtual bool isPressed() const = 0;
  };

  void start(FingerTrace t);
  // Puts the current sample on the finger for the coming frame of `dt` seconds; false once
  // the trace is over (the finger then stays lifted).
  bool feed(Finger& finger, float dt);
  bool playing() const { return at_ < trace_.size(); }
  // Ends the trace at once, lifting the finger.
  void stop(Finger& finger);

 private:
  FingerTrace trace_;
  std::size_t at_ = 0;
  float shown_ = 0;   // seconds the current sample has been on the finger
  bool fed_ = false;  // the current sample has been put on the finger
};

}  // namespace autoplay
