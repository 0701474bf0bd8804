#pragma once
// The solver of chapter 15's frog chess board (QingWaQiGame), registered in ch15_gestures.cpp.
#include <array>
#include <optional>

#include "tools/autoplay/finger_trace.h"
#include "tools/autoplay/gesture_generators.h"
#include "tools/autoplay/puzzle_solvers.h"

namespace autoplay {

// The board as a player sees it: the facing of the frog on each cell (+1 right, -1 left),
// 0 for the empty cell.
using FrogCells = std::array<int, 5>;

// The first move of a shortest way to the solved board (the left-facing frogs on cells 0 and
// 1, the empty cell in the middle): the cell of the frog to tap. A frog moves into the empty
// cell when it is one or two cells away. None when the board is solved, has no empty cell,
// or cannot be solved.
std::optional<FirstMove<int>> planFrogMoves(const FrogCells& cells);

// QingWaQiGame: the frog of the first move of a shortest way to the solved board, read from
// the board, is tapped. Nothing while a frog moves or once the board is solved.
FingerTrace swapFrogs(const GestureContext& c);

}  // namespace autoplay
