#include "tools/autoplay/dial_gestures.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/components/dial_math.h"
#include "game/components/segment_dial.h"
#include "game/room/kest_touch_manager.h"
#include "tools/autoplay/turn_gestures.h"

namespace autoplay {

namespace {

// A point at one of kDialPressRadii around `centre` where the touch dispatch's ray hits the
// dial itself.
std::optional<eng::Vec2> pressPointOn(const SegmentDial& dial, eng::Vec2 centre, eng::Vec2 screen) {
  eng::World& w = dial.world();
  for (float r : kDialPressRadii)
    for (int k = 0; k < 8; ++k) {
      const float a = float(k) * 45.0f * eng::kDeg2Rad;
      const eng::Vec2 p = centre + r * eng::Vec2(std::cos(a), std::sin(a));
      if (touchHitAt(w, p, screen) == dial.object()) return p;
    }
  return std::nullopt;
}

}  // namespace

FingerTrace turnSegmentDial(const GestureContext& c) {
  auto* dial = dynamic_cast<SegmentDial*>(c.item);
  if (!dial) {
    eng::log::warningIn("autoplay", c.className, " is no segmented dial; no dial gesture");
    return {};
  }
  // As the dial counts them at its start (which may not have run yet).
  const int offNum = dial->Segment > 0 ? std::max(1, DialMath::segmentsPerTurn(dial->Segment)) : 0;
  if (offNum == 0 || dial->tarIndex < 0 || dial->tarIndex >= offNum) {
    eng::log::warningIn("autoplay", dial->object()->path(), ": tarIndex ", dial->tarIndex, " is no segment of ",
                        offNum, " (Segment ", dial->Segment, "); no dial gesture");
    return {};
  }
  const float sweep = DialMath::sweepToSegment(dial->curRotDis, dial->Segment, offNum, dial->tarIndex);

  // The centre the dial itself takes on the press: its position through its camera.
  eng::Vec2 centre = c.itemPoint;
  if (const eng::Camera* cam = dial->cam.get()) {
    const eng::Vec3 p = cam->worldToScreenPoint(dial->object()->position(), c.screenSize);
    centre = eng::Vec2(p.x, p.y);
  }
  std::optional<eng::Vec2> start = pressPointOn(*dial, centre, c.screenSize);
  if (!start) {
    const float r = kDialPressRadii[std::size(kDialPressRadii) - 1];
    eng::log::warningIn("autoplay", dial->object()->path(), ": no point ", r, " px or more off the dial's centre (",
                        centre.x, ", ", centre.y, ") finds the dial; pressing ", r, " px to its right");
    start = centre + eng::Vec2(r, 0);
  }
  FingerTrace t = circleAround(centre, *start, sweep, kDialDegreesPerSample);

  // A smoothed dial lags behind the finger: hold still until it is well inside the segment.
  const float hold = followHoldSeconds(dial->Dampening, sweep, std::min(1.0f, 0.05f * dial->Segment),
                                       kDialMaxHoldSeconds);
  if (hold < 0) {
    eng::log::warningIn("autoplay", dial->object()->path(), ": Dampening ", dial->Dampening,
                        " does not follow the finger; no dial gesture");
    return {};
  }
  holdBeforeLift(t, hold);
  return t;
}

}  // namespace autoplay
