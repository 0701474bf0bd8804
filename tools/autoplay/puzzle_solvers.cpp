/*
 * Finds where a finger can press a puzzle piece and builds drags that start there. The context's
 * reach function proposes a point and the touch ray confirms it; without a reach function the
 * wanted point is taken unchecked. Solver lookups go straight to the game's class table.
 */
#include "tools/autoplay/puzzle_solvers.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "tools/autoplay/gesture_table.h"
#include "tools/autoplay/turn_gestures.h"

namespace autoplay {

namespace {

// Rings of points around the wanted one, tried when it does not reach the piece itself.
constexpr float kPressRadii[] = {4, 8, 12, 18, 26};
constexpr int kPressDirections = 8;

}  // namespace

const GestureGenerator* PuzzleSolvers::find(std::string_view className) {
  return GestureTable::game().solverOf(className);
}

std::vector<std::string> PuzzleSolvers::classNames() { return GestureTable::game().solverClasses(); }

bool pressesPiece(const GestureContext& c, const eng::SceneObject& piece, eng::Vec2 p) {
  if (!c.reach) return true;  // nothing to check against (table tests)
  const std::optional<eng::Vec2> at = c.reach(piece, p);
  // The reach function may answer with another point nearby, so only an answer within 0.001 pixel
  // of p shows that p itself reaches the piece.
  if (!at || glm::length(*at - p) > 1e-3f) return false;
  eng::World* w = piece.world();
  return !w || touchHitAt(*w, p, c.screenSize) == &piece;
}

eng::Vec2 pressOn(const GestureContext& c, const eng::SceneObject& piece, std::optional<eng::Vec2> near) {
  const eng::Vec2 want = near ? *near : c.screenPointOf(piece.position());
  if (!c.reach) return want;
  const std::optional<eng::Vec2> found = c.reach(piece, want);
  if (found && pressesPiece(c, piece, *found)) return *found;
  for (float r : kPressRadii)
    for (int k = 0; k < kPressDirections; ++k) {
      // Directions are 45 degrees apart: k = 2 on the ring of 4 gives the point 4 pixels further
      // along y. Smaller rings come first, which keeps the press close to the wanted point.
      const float a = float(k) * (360.0f / kPressDirections) * eng::kDeg2Rad;
      const eng::Vec2 p = want + r * eng::Vec2(std::cos(a), std::sin(a));
      if (pressesPiece(c, piece, p)) return p;
    }
  return found.value_or(want);
}

FingerTrace dragPieceBy(const GestureContext& c, const eng::SceneObject& piece, eng::Vec2 delta, float overshoot) {
  const eng::Vec2 from = pressOn(c, piece);
  const float length = glm::length(delta);
  // Lengthens the drag without turning it: delta (30, 40) with overshoot 12 has length 50, is
  // scaled by 62/50 = 1.24 and becomes (37.2, 49.6). A delta of almost no length has no usable
  // direction and would divide by nearly zero, so it stays as it is.
  const eng::Vec2 past = length > 1e-3f ? delta * ((length + overshoot) / length) : delta;
  return dragAlong({from, from + past}, DragPace{kSolverPace, kSolverHoldSeconds});
}

}  // namespace autoplay
