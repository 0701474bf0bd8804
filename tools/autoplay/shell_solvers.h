#pragma once
// The solver of the tower's shell puzzle (chapter 14, Tower3Game), registered in
// ch14/ch14_gestures.cpp.
//
// The puzzle: four blocks slide between the shell (out) and the core (in); the push button
// turns the shell a quarter turn, carrying the blocks that are out and turning the way they
// face. All in, the facings must count up by one in block order. Its states are few (each
// block in or out, in one of four places), so the solver searches them breadth first from
// what the puzzle shows and makes the first move of a shortest way:
//   - the button, while some block is out;
//   - a block slid in or out, only when the puzzle lets it move (no other block faces the
//     same way: Tower3Game::checkCanMove) and the place it slides to is free (a person does
//     not push a block into another one).
#include <optional>
#include <vector>

#include "tools/autoplay/finger_trace.h"
#include "tools/autoplay/gesture_generators.h"
#include "tools/autoplay/puzzle_solvers.h"

namespace autoplay {

// One block as the puzzle shows it: in the core or out on the shell, which of the four
// places round the core it stands at (counted the way the shell turns), and its facing.
struct ShellBlock {
  bool in = false;
  int place = 0;
  int facing = 0;
  bool operator<(const ShellBlock& o) const {
    return in != o.in ? in < o.in : place != o.place ? place < o.place : facing < o.facing;
  }
  bool operator==(const ShellBlock&) const = default;
};

// A move: the push button, or block `block` slid to its other end.
struct ShellMove {
  bool button = false;
  int block = -1;
  bool operator<(const ShellMove& o) const { return button != o.button ? button < o.button : block < o.block; }
  bool operator==(const ShellMove&) const = default;
};

// The first move of a shortest way to the solved puzzle, and its length; none when solved
// already or when no way exists.
std::optional<FirstMove<ShellMove>> planShellMoves(const std::vector<ShellBlock>& blocks);

// Tower3Game: the first move of planShellMoves, made by the finger: a tap on the push button,
// or a block pressed and dragged along the screen to the far end of its track (a little past
// it), held, let go. Nothing while a block glides or the shell turns, or when no way is
// found (logged).
FingerTrace orderShellBlocks(const GestureContext& c);

}  // namespace autoplay
