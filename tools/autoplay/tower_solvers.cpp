#include "tools/autoplay/tower_solvers.h"

#include <cmath>
#include <map>

#include "engine/scene/scene_object.h"
#include "engine/util/log.h"
#include "game/chapters/ch14/tower1_game.h"

namespace autoplay {

eng::Vec2 pressOn(const GestureContext& c, const eng::SceneObject& piece) {
  const eng::Vec2 own = c.screenPointOf(piece.position());
  if (!c.reach) return own;
  return c.reach(piece, own).value_or(own);
}

FingerTrace alignRings(const GestureContext& c) {
  auto* game = dynamic_cast<Tower1Game*>(c.item);
  if (!game || game->hasFinish || !game->canDown || !game->playable() || game->totalIndex <= 0) return {};
  if (game->Multiplier == 0) {
    eng::log::warningIn("autoplay", game->object()->path(), ": Multiplier 0 turns no ring; no move");
    return {};
  }
  std::map<int, int> count;
  for (const auto& r : game->allItem)
    if (r) ++count[r->index];
  int goal = 0, most = -1;
  for (const auto& [step, n] : count)
    if (n > most) {
      goal = step;
      most = n;
    }
  for (const auto& r : game->allItem) {
    Tower1Item* ring = r.get();
    if (!ring || ring->index == goal) continue;
    const int total = game->totalIndex;
    int steps = ((goal - ring->index) % total + total) % total;
    if (steps > total / 2) steps -= total;
    const eng::Vec2 from = pressOn(c, *ring->object());
    auto stroke = [&](int s) { return float(s) * float(game->segmentAng) / game->Multiplier; };
    float dx = stroke(steps);
    if ((from.x + dx < 0 || from.x + dx >= c.screenSize.x) && steps != 0) dx = stroke(steps > 0 ? steps - total : steps + total);
    return dragAlong({from, from + eng::Vec2(dx, 0)}, DragPace{kSolverPace, kSolverHoldSeconds});
  }
  return {};
}

}  // namespace autoplay
