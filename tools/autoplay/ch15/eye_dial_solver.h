#pragma once
// The solver of chapter 15's eye dial and flip tiles (LeiZhenZiGame), registered in
// ch15_gestures.cpp.
#include <optional>
#include <vector>

#include "tools/autoplay/finger_trace.h"
#include "tools/autoplay/gesture_generators.h"
#include "tools/autoplay/puzzle_solvers.h"

namespace autoplay {

// What a player sees of the puzzle: each tile's state and the dial position that unlocks it,
// the target pattern (-1: a tile without a target), where the dial points and how many
// positions it has.
struct EyeTiles {
  std::vector<int> types;
  std::vector<int> unlockAt;
  std::vector<int> targets;
  int position = 0;
  int positions = 4;
};

// A move: a tap on tile `tile`, or (tile -1) the dial turned by `turn` positions.
struct EyeMove {
  int tile = -1;
  int turn = 0;
};

// The first move of a shortest way to every tile on its target: a tap flips the tile the dial
// points at, a turn by an odd number of positions flips every tile. `turns` are the turns the
// player may make (a stroke that would leave the screen is not one). None when every tile is
// on its target already or no way is found.
std::optional<FirstMove<EyeMove>> planEyeMoves(const EyeTiles& s, const std::vector<int>& turns);

// LeiZhenZiGame: the first move of a shortest way, worked out from the tiles' states and the
// dial: the tile tapped, or the dial pressed and dragged sideways by the turn's positions
// (Segment / Multiplier pixels each, within the screen), held, let go. Nothing while the dial
// turns or glides, or a tile flips.
FingerTrace matchEyeTiles(const GestureContext& c);

}  // namespace autoplay
