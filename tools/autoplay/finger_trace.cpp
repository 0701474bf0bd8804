/*
 * Builds finger traces for taps, drags, circles and swipes, and plays them into a finger over game
 * time. The shape builders begin with a contact and end with one lifted sample, which lets then()
 * join them and holdBeforeLift() find the last contact just before the end. The player takes a
 * trace in start() and then one feed() per frame, keeping its place in the trace between calls.
 */
#include "tools/autoplay/finger_trace.h"

#include <algorithm>
#include <cmath>

#include "engine/util/log.h"

namespace autoplay {

std::ostream& operator<<(std::ostream& os, const FingerFrame& f) {
  if (!f.down) return os << "up " << f.seconds << "s";
  return os << "down (" << f.at.x << ", " << f.at.y << ") " << f.seconds << "s";
}

float traceSeconds(const FingerTrace& t) {
  float s = 0;
  for (const FingerFrame& f : t) s += f.seconds;
  return s;
}

// A press counts only where contact follows a lifted sample or the beginning, so contacts joined
// without a lift between them give one point.
std::vector<eng::Vec2> pressPoints(const FingerTrace& t) {
  std::vector<eng::Vec2> out;
  bool down = false;
  for (const FingerFrame& f : t) {
    if (f.down && !down) out.push_back(f.at);
    down = f.down;
  }
  return out;
}

FingerTrace tapAt(eng::Vec2 p) { return {FingerFrame::contact(p), FingerFrame::lifted()}; }

FingerTrace doubleTapAt(eng::Vec2 p) { return then(tapAt(p), tapAt(p)); }

FingerTrace dragAlong(const std::vector<eng::Vec2>& path, DragPace pace) {
  if (path.empty()) {
    eng::log::warningIn("autoplay", "dragAlong: an empty path; no drag");
    return {};
  }
  if (!(pace.pixelsPerSample > 0)) {
    eng::log::warningIn("autoplay", "dragAlong: ", pace.pixelsPerSample, " pixels per sample; using 12");
    pace.pixelsPerSample = 12;
  }
  FingerTrace t{FingerFrame::contact(path.front())};
  for (std::size_t i = 1; i < path.size(); ++i) {
    const eng::Vec2 a = path[i - 1], b = path[i];
    // Rounding up keeps each step within the pace: 100 px at 8 per sample gives 13 steps of about
    // 7.7 px. A leg of no length still gets one sample.
    const int n = std::max(1, int(std::ceil(glm::length(b - a) / pace.pixelsPerSample)));
    for (int k = 1; k <= n; ++k) t.push_back(FingerFrame::contact(k == n ? b : a + (b - a) * (float(k) / float(n))));
  }
  t.push_back(FingerFrame::lifted());
  holdBeforeLift(t, pace.holdSeconds);
  return t;
}

FingerTrace circleAround(eng::Vec2 centre, eng::Vec2 start, float degrees, float degreesPerSample) {
  eng::Vec2 offset = start - centre;
  float radius = glm::length(offset);
  if (radius < 1) {
    eng::log::warningIn("autoplay", "circleAround: the start lies on the centre (", centre.x, ", ", centre.y,
                        "); circling at ", kFallbackRadius, " px to its right");
    radius = kFallbackRadius;
    offset = eng::Vec2(radius, 0);
    start = centre + offset;
  }
  // A step of half a turn or more would no longer show which way the circle goes. The negated
  // comparison also catches NaN.
  if (!(degreesPerSample > 0) || degreesPerSample >= 180) {
    eng::log::warningIn("autoplay", "circleAround: ", degreesPerSample, " degrees per sample; using 10");
    degreesPerSample = 10;
  }
  const float a0 = std::atan2(offset.y, offset.x);
  // The count ignores the sign, which stays in the angle below: -95 degrees at 10 per sample gives
  // 10 steps of -9.5.
  const int n = std::max(1, int(std::ceil(std::abs(degrees) / degreesPerSample)));
  FingerTrace t{FingerFrame::contact(start)};
  for (int k = 1; k <= n; ++k) {
    const float a = a0 + degrees * eng::kDeg2Rad * (float(k) / float(n));
    t.push_back(FingerFrame::contact(centre + radius * eng::Vec2(std::cos(a), std::sin(a))));
  }
  t.push_back(FingerFrame::lifted());
  return t;
}

FingerTrace swipe(eng::Vec2 from, eng::Vec2 delta, int samples) {
  if (samples < 1) {
    eng::log::warningIn("autoplay", "swipe: ", samples, " samples; using 1");
    samples = 1;
  }
  FingerTrace t{FingerFrame::contact(from)};
  for (int k = 1; k <= samples; ++k) t.push_back(FingerFrame::contact(from + delta * (float(k) / float(samples))));
  t.push_back(FingerFrame::lifted());
  return t;
}

FingerTrace then(FingerTrace a, const FingerTrace& b, float pauseSeconds) {
  if (pauseSeconds > 0) a.push_back(FingerFrame::lifted(pauseSeconds));
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void holdBeforeLift(FingerTrace& t, float seconds) {
  // Nothing changes unless a contact stands just before the final sample. The added sample repeats
  // its point, so the finger rests without moving.
  if (!(seconds > 0) || t.size() < 2 || !t[t.size() - 2].down) return;
  t.insert(t.end() - 1, FingerFrame::contact(t[t.size() - 2].at, seconds));
}

// ---- playing ----

void FingerTracePlayer::start(FingerTrace t) {
  trace_ = std::move(t);
  at_ = 0;
  shown_ = 0;
  fed_ = false;
}

bool FingerTracePlayer::feed(Finger& finger, float dt) {
  if (at_ >= trace_.size()) return false;
  const FingerFrame& f = trace_[at_];
  if (!fed_) {
    if (f.down)
      finger.isPressed() ? finger.move(f.at) : finger.press(f.at);
    else if (finger.isPressed())
      finger.release();
    fed_ = true;
    shown_ = 0;
  }
  // The sample stays for the coming frame; it is done once its time has passed.
  shown_ += dt;
  // The small tolerance keeps rounding in the sum from costing an extra frame. One call finishes
  // at most one sample: a 0.1 s frame uses up a single 1/60 s sample, and the excess is not
  // carried over.
  if (shown_ + 1e-6f >= f.seconds) {
    ++at_;
    fed_ = false;
  }
  return true;
}

void FingerTracePlayer::stop(Finger& finger) {
  if (finger.isPressed()) finger.release();
  trace_.clear();
  at_ = 0;
  fed_ = false;
}

}  // namespace autoplay
