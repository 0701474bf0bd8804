#pragma once
// How a player who never skips solves the chapters' puzzles: one solver per puzzle class. A
// solver reads the solution from the puzzle's state (as a person reads it from what the
// puzzle shows) and returns the finger trace of its next move: one ring turned, one block
// slid, one dial set. The autoplayer asks again after each move until the puzzle is solved,
// so a solver only ever plans one move; an empty trace means it has nothing to do now (a
// piece still gliding).
//
// A new puzzle class registers its solver by its type in its chapter's registration function
// (gesture_table.h), e.g. t.solver<Tower1Game>(alignRings) in
// tools/autoplay/ch14/ch14_gestures.cpp. The pieces the solvers share are here: where a finger presses a piece, and a breadth-first
// search for the first move of a shortest way to the goal, for puzzles whose states are few.
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/autoplay/finger_trace.h"
#include "tools/autoplay/gesture_generators.h"

namespace eng {
class SceneObject;
}

namespace autoplay {

class PuzzleSolvers {
 public:
  // The solver of a puzzle class in the game's class table, or null.
  static const GestureGenerator* find(std::string_view className);
  // The puzzle classes with a solver, sorted.
  static std::vector<std::string> classNames();
};

// Finger speed of the solvers' drags, pixels per sample, and the hold before the release (so
// that the last movement is in before the finger lifts).
inline constexpr float kSolverPace = 8;
inline constexpr float kSolverHoldSeconds = 2 * kSampleSeconds;

// Where to press on a piece, as near to `near` as can be (default: the piece's own screen
// point): a point where a finger reaches it (the reach rule) and where the touch dispatch's
// ray meets the piece itself, not a neighbour under the same puzzle. Without one, the point
// the reach rule found for the piece, else `near` itself (the autoplayer's reach check then
// says why it cannot be pressed).
eng::Vec2 pressOn(const GestureContext& c, const eng::SceneObject& piece, std::optional<eng::Vec2> near = {});
// Whether a press at `p` reaches `piece` itself (as pressOn wants it).
bool pressesPiece(const GestureContext& c, const eng::SceneObject& piece, eng::Vec2 p);

// A drag of a piece by `delta` on the screen and `overshoot` pixels further the same way (for
// a piece that stops at the end of its track): pressed on it (pressOn), moved at kSolverPace,
// held, lifted.
FingerTrace dragPieceBy(const GestureContext& c, const eng::SceneObject& piece, eng::Vec2 delta, float overshoot = 0);
// Pixels a drag to the end of a track goes past it, so that the piece surely gets there.
inline constexpr float kTrackEndOvershoot = 12;

// The first move of a shortest way from `start` to a state that `done` accepts, and the
// number of moves of that way. `next(state, visit)` calls `visit(move, state)` for every
// move that can be made from a state. None when `start` is done already, or when no way is
// found among the first `limit` states.
template <class Move>
struct FirstMove {
  Move move;
  int moves = 0;
};
template <class Move, class State, class Done, class Next>
std::optional<FirstMove<Move>> shortestFirstMove(const State& start, Done done, Next next,
                                                        std::size_t limit = std::size_t(1) << 16) {
  if (done(start)) return std::nullopt;
  struct Node {
    State state;
    Move first;
    int depth;
  };
  std::map<State, bool> seen{{start, true}};
  std::deque<Node> queue;
  auto expand = [&](const State& from, const std::optional<Move>& first, int depth) -> std::optional<Node> {
    std::optional<Node> found;
    next(from, [&](const Move& m, const State& to) {
      if (found || seen.size() >= limit || !seen.emplace(to, true).second) return;
      Node n{to, first ? *first : m, depth + 1};
      if (done(to))
        found = n;
      else
        queue.push_back(std::move(n));
    });
    return found;
  };
  if (auto hit = expand(start, std::nullopt, 0)) return FirstMove<Move>{hit->first, hit->depth};
  while (!queue.empty()) {
    Node n = std::move(queue.front());
    queue.pop_front();
    if (auto hit = expand(n.state, n.first, n.depth)) return FirstMove<Move>{hit->first, hit->depth};
  }
  return std::nullopt;
}

}  // namespace autoplay
