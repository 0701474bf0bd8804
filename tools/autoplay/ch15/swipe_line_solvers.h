#pragma once
// The solver of the lotus pad line (chapter 15, SwipeLineGame), registered in
// ch15/ch15_gestures.cpp.
//
// The line's states are few (the flower's pad, the counter within its cycle, which pads are in
// line), so the solver searches them breadth first with the puzzle's own rule (SwipeLineRule)
// from what the puzzle shows, and makes the first step of a shortest way onto the last pad: the
// flower dragged onto the neighbouring pad. When the counter's cycle is too long to fold the
// states (the search stops at its limit) and the pad ahead of the flower never leaves (the
// rule's Ahead guard, which always has a way on), it steps forward when it can and back when it
// cannot.
#include <optional>

#include "game/chapters/ch15/swipe_line_rule.h"
#include "tools/autoplay/finger_trace.h"
#include "tools/autoplay/gesture_generators.h"
#include "tools/autoplay/puzzle_solvers.h"

namespace autoplay {

// How long the finger stays on the pad before it lifts, so that the flower (which goes a short
// way a frame) arrives.
inline constexpr float kFlowerSettleSeconds = 0.3f;

// The pad the flower steps onto first on a shortest way from `s` to the last pad, and the steps
// of that way; none when the flower is there already or no way is found.
std::optional<FirstMove<int>> planFlowerSteps(const SwipeLineRule& rule, const SwipeLineState& s);

// SwipeLineGame: the flower pressed and dragged on the screen onto the pad of the planned step,
// held there, let go. Nothing once solved or while the hint plays, or when no way is found
// (logged).
FingerTrace leadFlowerToLastPad(const GestureContext& c);

}  // namespace autoplay
