#pragma once
// Solvers of the city tower's puzzles (chapter 14). Lines for the table of
// puzzle_solvers.cpp:
//   {"Tower1Game", alignRings}
#include "tools/autoplay/finger_trace.h"
#include "tools/autoplay/gesture_generators.h"

namespace autoplay {

// Finger speed of the solvers' drags, pixels per sample, and the hold before the release.
inline constexpr float kSolverPace = 8;
inline constexpr float kSolverHoldSeconds = 2 * kSampleSeconds;

// Tower1Game: every ring must stand on the same step. The step most rings share (the lowest
// of a tie) is the goal; the first ring off it is dragged across by the shorter way round
// (segmentAng / Multiplier pixels a step, the other way when that stroke would leave the
// screen). Nothing while a ring snaps.
FingerTrace alignRings(const GestureContext& c);

// Where to press on a piece: a point where a finger reaches it, near its own screen point
// (its own screen point when none does: the reach rule then says why).
eng::Vec2 pressOn(const GestureContext& c, const eng::SceneObject& piece);

}  // namespace autoplay
