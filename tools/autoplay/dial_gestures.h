#pragma once
// Gestures of the dials (game/components): what the autoplayer's finger does when a hint
// points at a segmented dial.
#include "tools/autoplay/finger_trace.h"
#include "tools/autoplay/gesture_generators.h"

namespace autoplay {

// A segmented dial (BaseDragRotCircleSeg, DeerDragRotCircleSeg) turned onto its tarIndex:
// pressed on the dial off its centre, circled around the dial's screen centre by the sweep
// that brings it from the angle it shows to the middle of its tarIndex segment the short way
// round, held until the dial's follow has caught up, then lifted (the dial glides onto the
// segment and finishes). Empty, with a log line, for an item that is no segmented dial or
// whose tarIndex is no segment of it.
FingerTrace turnSegmentDial(const GestureContext& c);

// Radii (pixels from the dial's screen centre) tried, largest first, for a press point that
// the touch dispatch's ray finds on the dial; the last is also the fallback.
inline constexpr float kDialPressRadii[] = {40, 30, 20, 12, 6};
// Largest step of the circling finger.
inline constexpr float kDialDegreesPerSample = 10;
// Longest hold before the release while a smoothed dial catches up.
inline constexpr float kDialMaxHoldSeconds = 10;

}  // namespace autoplay
