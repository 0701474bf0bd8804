#pragma once
// How a player who never skips solves the chapters' puzzles: one solver per puzzle class. A
// solver reads the solution from the puzzle's state (as a person reads it from what the
// puzzle shows) and returns the finger trace of its next move: one ring turned, one block
// slid, one dial set. The autoplayer asks again after each move until the puzzle is solved,
// so a solver only ever plans one move; an empty trace means it has nothing to do now (a
// piece still gliding).
//
// A new puzzle class adds its solver with one line in the table in puzzle_solvers.cpp.
#include <string>
#include <string_view>
#include <vector>

#include "tools/autoplay/gesture_generators.h"

namespace autoplay {

class PuzzleSolvers {
 public:
  // The solver of a puzzle class, or null.
  static const GestureGenerator* find(std::string_view className);
  // The puzzle classes with a solver, sorted.
  static std::vector<std::string> classNames();
};

}  // namespace autoplay
