/*
 * Turns the present state of a handle, lever, screw or wheel into the finger trace that completes
 * it. The generators for these cast the context's item with itemAs and give up with an empty trace
 * when its fields rule completion out. The handles and the lever divide the travel still to go by
 * Multiplier to get pixels and share push for the drag; the screw gets a circle long enough to
 * free it, and the wheel a tool drag from the bar.
 */
#include "tools/autoplay/slide_rotate_gestures.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/components/auto_move.h"
#include "game/components/drag_long.h"
#include "game/components/kest_room_slide_rotate.h"
#include "game/components/kest_room_slide_rotate_by_x.h"
#include "game/components/rot_up_down.h"
#include "game/components/rot_wheel0.h"
#include "tools/autoplay/turn_gestures.h"

namespace autoplay {

namespace {

// Gives null after logging the mismatch, so callers return an empty trace without a warning of
// their own. T must have a kTypeName for the message.
template <class T>
T* itemAs(const GestureContext& c) {
  T* t = dynamic_cast<T*>(c.item);
  if (!t)
    eng::log::warningIn("autoplay", c.className, ": the hint's item is not a ", T::kTypeName, "; no gesture");
  return t;
}

// The limit a drag from `from` reaches first among the non-zero ones (none: both are 0).
std::optional<float> nearerEnd(float from, float minLimit, float maxLimit) {
  // A limit of 0 counts as unset. From 10 with limits -30 and 45 the distances are 40 and 35, so
  // 45 is taken; on a tie minLimit stays, as it is tried first.
  std::optional<float> best;
  for (float l : {minLimit, maxLimit})
    if (l != 0 && (!best || std::abs(l - from) < std::abs(*best - from))) best = l;
  return best;
}

// A drag from the item's point by `pixels` along `dir`, pushed a little further, held, lifted.
FingerTrace push(const GestureContext& c, eng::Vec2 dir, float pixels, float overshoot) {
  // The overshoot follows the sign of the drag: -50 pixels with 6 becomes -56.
  const float signedLength = pixels + (pixels < 0 ? -overshoot : overshoot);
  const eng::Vec2 from = c.itemPoint;
  return dragAlong({from, from + dir * signedLength}, DragPace{kHandlePace, kHandleHoldSeconds});
}

}  // namespace

FingerTrace pushSlideRotateToLimit(const GestureContext& c) {
  auto* h = itemAs<KestRoomSlideRotate>(c);
  if (!h) return {};
  // rotX decides when both axes are set.
  const bool horizontal = h->rotX;
  if (!h->rotX && !h->rotY) {
    eng::log::warningIn("autoplay", h->object()->path(), ": both axes are zero; no gesture");
    return {};
  }
  const bool limited = horizontal ? h->xLimit : h->yLimit;
  const float from = horizontal ? h->disx : h->disy;
  const std::optional<float> end = horizontal ? nearerEnd(from, h->xMinLimit, h->xMaxLimit)
                                              : nearerEnd(from, h->yMinLimit, h->yMaxLimit);
  if (!limited || !end || !h->autoFinish || h->Multiplier == 0) {
    eng::log::warningIn("autoplay", h->object()->path(),
                        ": the handle completes nothing at a limit (no limit, autoFinish off or no multiplier); "
                        "no gesture");
    return {};
  }
  // From 10 to a limit of 45 with Multiplier 0.5 the drag is 35 / 0.5 = 70 pixels; a negative
  // Multiplier turns its direction round.
  return push(c, horizontal ? eng::Vec2(1, 0) : eng::Vec2(0, 1), (*end - from) / h->Multiplier, kLimitOvershoot);
}

FingerTrace pushSlideRotateByXToLimit(const GestureContext& c) {
  auto* h = itemAs<KestRoomSlideRotateByX>(c);
  if (!h) return {};
  const std::optional<float> end = nearerEnd(h->disx, h->xMinLimit, h->xMaxLimit);
  if (!end || !h->autoFinish || h->Multiplier == 0) {
    eng::log::warningIn("autoplay", h->object()->path(),
                        ": the handle completes nothing at a limit (limits 0, autoFinish off or no multiplier); "
                        "no gesture");
    return {};
  }
  return push(c, eng::Vec2(1, 0), (*end - h->disx) / h->Multiplier, kLimitOvershoot);
}

FingerTrace pullDragLongThreeSegments(const GestureContext& c) {
  auto* h = itemAs<DragLong>(c);
  if (!h) return {};
  const float seg = float(h->segmentAng > 0 ? h->segmentAng : DragLong::kDefaultSegmentAng);
  // The angle to release at: segment -3, or as close as the limits let the lever come.
  const float lo = std::min(h->xMinLimit, h->xMaxLimit), hi = std::max(h->xMinLimit, h->xMaxLimit);
  // With 30-degree segments the goal is -90. Limits -80..0 clamp it to -80, which still rounds to
  // -3 and is accepted; limits -70..0 give -2.33, which rounds to -2 and is refused.
  const float target = std::clamp(float(DragLong::kFinishStep) * seg, lo, hi);
  if (eng::roundHalfEven(target / seg) != DragLong::kFinishStep || h->Multiplier == 0) {
    eng::log::warningIn("autoplay", h->object()->path(), ": its limits ", lo, "..", hi,
                        " keep the lever off segment -3 (or it has no multiplier); no gesture");
    return {};
  }
  // No overshoot here: the lever has to be let go at this angle, not pressed against a limit.
  return push(c, eng::Vec2(1, 0), (target - h->disx) / h->Multiplier, 0);
}

FingerTrace turnRotUpDownFree(const GestureContext& c) {
  auto* h = itemAs<RotUpDown>(c);
  if (!h) return {};
  const float dt = gameFrameTime(h->world());
  // Degrees per pixel of drag, and degrees of turning until the travel reaches kFreeAt.
  const float perPixel = std::abs(h->Multiplier) * (h->ScaleByTime ? dt : 1.0f);
  // Turning still needed, in degrees: 0.5 of travel left with scalet 2 at 60 Hz gives 0.5 / (2 /
  // 60) = 15. A zero scalet makes this infinite or NaN, which the check below turns away.
  const float needed = (h->dis - RotUpDown::kFreeAt) / (h->scalet * dt);
  if (!(perPixel > 0) || !(h->scalet > 0) || !std::isfinite(needed)) {
    eng::log::warningIn("autoplay", h->object()->path(), ": the screw cannot be turned free (Multiplier ",
                        h->Multiplier, ", scalet ", h->scalet, "); no gesture");
    return {};
  }
  const float arc = kScrewMargin * std::max(needed, 0.0f) / perPixel;  // pixels of finger path
  const eng::Vec2 centre = c.itemPoint;
  const eng::Vec2 start = centre + eng::Vec2(kScrewRadius, 0);
  // Pressed on the screw, out to the circle, then round it.
  FingerTrace t = dragAlong({centre, start}, DragPace{kScrewPace, 0});
  // The last sample of this drag and the first of the circle are left out, so that the two traces
  // join as one touch.
  t.pop_back();
  // Arc length over radius is the angle in radians: 45 pixels at radius 100 is 0.45, about 26
  // degrees. The pace is converted the same way.
  const float degrees = arc / kScrewRadius * eng::kRad2Deg;
  const FingerTrace round = circleAround(centre, start, degrees, kScrewPace / kScrewRadius * eng::kRad2Deg);
  t.insert(t.end(), round.begin() + 1, round.end());
  return t;
}

FingerTrace dropToolOnRotWheel0(const GestureContext& c) {
  auto* w = itemAs<RotWheel0>(c);
  if (!w || !w->canPlay || w->hasFinish) return {};
  // A context without a toolSlot function is treated like a tool that is in no slot.
  const std::optional<eng::Vec2> slot = c.toolSlot ? c.toolSlot(w->itemId) : std::nullopt;
  if (!slot) {
    eng::log::warningIn("autoplay", w->object()->path(), ": tool ", w->itemId, " is in no bar slot; no tool drag");
    return {};
  }
  return dragToolOnto(*slot, c.itemPoint);
}

FingerTrace waitForAutoMove(const GestureContext&) { return {}; }

}  // namespace autoplay
