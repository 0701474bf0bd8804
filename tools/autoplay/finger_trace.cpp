/*
 * Builds finger traces, one entry per frame, from taps, drags, circles and swipes. Each builder
 * starts with a contact and ends with a lifted frame, so traces can be joined by then() without
 * one touch running into the next. Unusable paces and counts are replaced with a warning.
 */
#include "tools/autoplay/finger_trace.h"

#include <algorithm>
#include <cmath>

#include "engine/util/log.h"

namespace autoplay {

std::ostream& operator<<(std::ostream& os, const FingerFrame& f) {
  if (!f.down) return os << "up";
  return os << "down (" << f.at.x << ", " << f.at.y << ")";
}

FingerTrace tapAt(eng::Vec2 p) { return {FingerFrame::contact(p), FingerFrame::lifted()}; }

FingerTrace doubleTapAt(eng::Vec2 p) { return then(tapAt(p), tapAt(p)); }

FingerTrace dragAlong(const std::vector<eng::Vec2>& path, DragPace pace) {
  if (path.empty()) {
    eng::log::warningIn("autoplay", "dragAlong: an empty path; no drag");
    return {};
  }
  // Written as a negation so that NaN is replaced as well; the pace is a divisor below.
  if (!(pace.pixelsPerFrame > 0)) {
    eng::log::warningIn("autoplay", "dragAlong: ", pace.pixelsPerFrame, " pixels per frame; using 12");
    pace.pixelsPerFrame = 12;
  }
  FingerTrace t{FingerFrame::contact(path.front())};
  for (std::size_t i = 1; i < path.size(); ++i) {
    const eng::Vec2 a = path[i - 1], b = path[i];
    // Rounding up keeps each move within the pace: 100 px at 12 per frame gives 9 moves of about
    // 11.1 px. A repeated point still takes one frame.
    const int n = std::max(1, int(std::ceil(glm::length(b - a) / pace.pixelsPerFrame)));
    // The last move uses b itself, so rounding cannot miss the corner.
    for (int k = 1; k <= n; ++k) t.push_back(FingerFrame::contact(k == n ? b : a + (b - a) * (float(k) / float(n))));
  }
  for (int k = 0; k < pace.holdFrames; ++k) t.push_back(FingerFrame::contact(path.back()));
  t.push_back(FingerFrame::lifted());
  return t;
}

FingerTrace circleAround(eng::Vec2 centre, eng::Vec2 start, float degrees, float degreesPerFrame) {
  eng::Vec2 offset = start - centre;
  float radius = glm::length(offset);
  if (radius < 1) {
    eng::log::warningIn("autoplay", "circleAround: the start lies on the centre (", centre.x, ", ", centre.y,
                        "); circling at ", kFallbackRadius, " px to its right");
    radius = kFallbackRadius;
    offset = eng::Vec2(radius, 0);
    start = centre + offset;
  }
  // At a half turn or more per frame, the direction of turning could no longer be told from the
  // points.
  if (!(degreesPerFrame > 0) || degreesPerFrame >= 180) {
    eng::log::warningIn("autoplay", "circleAround: ", degreesPerFrame, " degrees per frame; using 10");
    degreesPerFrame = 10;
  }
  const float a0 = std::atan2(offset.y, offset.x);
  // The count ignores the sign, which sets only the direction below. A full 360 at 10 per frame
  // gives 36 moves.
  const int n = std::max(1, int(std::ceil(std::abs(degrees) / degreesPerFrame)));
  FingerTrace t{FingerFrame::contact(start)};
  for (int k = 1; k <= n; ++k) {
    const float a = a0 + degrees * eng::kDeg2Rad * (float(k) / float(n));
    t.push_back(FingerFrame::contact(centre + radius * eng::Vec2(std::cos(a), std::sin(a))));
  }
  t.push_back(FingerFrame::lifted());
  return t;
}

FingerTrace swipe(eng::Vec2 from, eng::Vec2 delta, int frames) {
  if (frames < 1) {
    eng::log::warningIn("autoplay", "swipe: ", frames, " frames; using 1");
    frames = 1;
  }
  FingerTrace t{FingerFrame::contact(from)};
  for (int k = 1; k <= frames; ++k) t.push_back(FingerFrame::contact(from + delta * (float(k) / float(frames))));
  t.push_back(FingerFrame::lifted());
  return t;
}

// With no pause, the lifted frame that ends a is what separates the two touches.
FingerTrace then(FingerTrace a, const FingerTrace& b, int pauseFrames) {
  for (int k = 0; k < pauseFrames; ++k) a.push_back(FingerFrame::lifted());
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace autoplay
