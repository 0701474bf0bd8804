#pragma once
// Solvers of the city tower's ring, block and piston puzzles (chapter 14), registered in
// ch14/ch14_gestures.cpp (the shell puzzle's solver is in shell_solvers.h).
#include <optional>
#include <vector>

#include "tools/autoplay/finger_trace.h"
#include "tools/autoplay/gesture_generators.h"
#include "tools/autoplay/puzzle_solvers.h"

namespace autoplay {

// Tower1Game: every ring must stand on the same step. The step most rings share (the lowest
// of a tie) is the goal; the first ring off it is dragged across by the shorter way round
// (segmentAng / Multiplier pixels a step, the other way when that stroke would leave the
// screen). Nothing while a ring snaps.
FingerTrace alignRings(const GestureContext& c);

// Tower2Game: a tap moves a block and the blocks linked to it (connArr) to their other ends;
// all must be in. The first block of a shortest series of taps that brings every block in
// is tapped. Nothing while blocks move, or when no series of taps brings them all in (logged).
FingerTrace pushBlocksIn(const GestureContext& c);
// The first tap of a shortest series that brings every block in: `in` per block, `links` the
// blocks each tap also moves (indices past the blocks are left out). None when all are in
// or no series does it.
std::optional<FirstMove<int>> planBlockTaps(const std::vector<bool>& in, const std::vector<std::vector<int>>& links);

// Tower4Game: a dragged piston moves its linked one the other way (held inside steps
// kMinZ .. kMaxZ); every piston must rest two steps down (the heads on the yellow marks).
// The first drag of a shortest series is made: the piston pressed and dragged along the
// screen to the height of its goal step (a little past it at either end of its track), held,
// let go. A piston that stands on its goal but has never been snapped is tapped (a release
// snaps it). Nothing while pistons snap.
FingerTrace levelPistons(const GestureContext& c);
// A drag of piston `piston` onto step `toStep`.
struct PistonDrag {
  int piston = 0;
  int toStep = 0;
  bool operator<(const PistonDrag& o) const { return piston != o.piston ? piston < o.piston : toStep < o.toStep; }
};
// The first drag of a shortest series that brings every piston onto `goal`: `steps` per
// piston, `linked` the piston each one moves (-1: none), the steps `lowest` .. `highest` a
// piston can stand on. None when all are there or no series does it.
std::optional<FirstMove<PistonDrag>> planPistonDrags(const std::vector<int>& steps, const std::vector<int>& linked,
                                                     int lowest, int highest, int goal);

}  // namespace autoplay
