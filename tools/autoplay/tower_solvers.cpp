/*
 * Picks the next move in the tower's ring, block and piston puzzles and makes it a tap or a drag.
 * The rings need no search: counting their steps gives the goal. For the blocks and pistons the
 * live game is copied into plain vectors, and planBlockTaps or planPistonDrags searches those for
 * a shortest series. The planners answer with indices, so the vectors must keep the order of
 * allItem, gaps included. One call makes one move, and the next starts again from the live state.
 */
#include "tools/autoplay/tower_solvers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "engine/scene/scene_object.h"
#include "engine/util/log.h"
#include "game/chapters/ch14/tower2_game.h"
#include "game/chapters/ch14/tower4_game.h"
#include "game/puzzles/tower1_game.h"

namespace autoplay {

// ---- the rings ----

FingerTrace alignRings(const GestureContext& c) {
  auto* game = dynamic_cast<Tower1Game*>(c.item);
  // A totalIndex of 0 or less has to stop here, since the steps are taken modulo it below.
  if (!game || game->hasFinish || !game->canDown || !game->playable() || game->totalIndex <= 0) return {};
  if (game->Multiplier == 0) {
    eng::log::warningIn("autoplay", game->object()->path(), ": Multiplier 0 turns no ring; no move");
    return {};
  }
  std::map<int, int> count;
  for (const auto& r : game->allItem)
    if (r) ++count[r->index];
  int goal = 0, most = -1;
  // The map runs from the lowest step up and only a larger count replaces the goal, so steps 2, 2,
  // 5, 5 give 2.
  for (const auto& [step, n] : count)
    if (n > most) {
      goal = step;
      most = n;
    }
  for (const auto& r : game->allItem) {
    Tower1Item* ring = r.get();
    if (!ring || ring->index == goal) continue;
    const int total = game->totalIndex;
    // First the forward distance in 0..total-1, then the backward one if that is shorter: with 8
    // steps, from 1 to 7 is 6 forward, so -2. Exactly half way stays forward.
    int steps = ((goal - ring->index) % total + total) % total;
    if (steps > total / 2) steps -= total;
    const eng::Vec2 from = pressOn(c, *ring->object());
    auto stroke = [&](int s) { return float(s) * float(game->segmentAng) / game->Multiplier; };
    float dx = stroke(steps);
    // The other way round ends on the same step: with 8 steps, -2 becomes +6.
    if ((from.x + dx < 0 || from.x + dx >= c.screenSize.x) && steps != 0) dx = stroke(steps > 0 ? steps - total : steps + total);
    return dragAlong({from, from + eng::Vec2(dx, 0)}, DragPace{kSolverPace, kSolverHoldSeconds});
  }
  return {};
}

// ---- the blocks ----

std::optional<FirstMove<int>> planBlockTaps(const std::vector<bool>& in, const std::vector<std::vector<int>>& links) {
  // One bit stands for each block, and the cap keeps the shifts below the 32-bit width.
  const std::size_t n = std::min<std::size_t>(in.size(), 31);
  std::vector<std::uint32_t> moves(n, 0);
  std::uint32_t start = 0;
  for (std::size_t b = 0; b < n; ++b) {
    if (in[b]) start |= 1u << b;
    // The mask of what a tap on b flips. Links 1 and 2 on block 0 give 0b111, so a tap on it turns
    // 0b010 into 0b101. A repeated link sets the same bit once.
    moves[b] = 1u << b;
    if (b < links.size())
      for (int o : links[b])
        if (o >= 0 && std::size_t(o) < n) moves[b] |= 1u << o;
  }
  const std::uint32_t all = n == 0 ? 0 : (1u << n) - 1;
  return shortestFirstMove<int>(
      start, [all](std::uint32_t s) { return s == all; },
      [&](std::uint32_t s, auto visit) {
        for (std::size_t b = 0; b < n; ++b) visit(int(b), s ^ moves[b]);
      });
}

FingerTrace pushBlocksIn(const GestureContext& c) {
  auto* game = dynamic_cast<Tower2Game*>(c.item);
  if (!game || game->hasFinish || !game->canDown) return {};
  std::vector<bool> in;
  // A missing block counts as in, which keeps the indices level with allItem and the links.
  for (const auto& b : game->allItem) in.push_back(!b || b->isIn);
  const auto& links = game->connArr.empty() ? Tower2Game::linkedBlocks() : game->connArr;
  const std::optional<FirstMove<int>> plan = planBlockTaps(in, links);
  // No plan can also mean that all blocks are in, so allIn decides whether to warn.
  if (!plan) {
    if (!game->allIn())
      eng::log::warningIn("autoplay", game->object()->path(), ": no series of taps brings every block in; no move");
    return {};
  }
  const Tower2Item* block = game->allItem[std::size_t(plan->move)].get();
  if (!block) return {};
  return tapAt(pressOn(c, *block->object()));
}

// ---- the pistons ----

std::optional<FirstMove<PistonDrag>> planPistonDrags(const std::vector<int>& steps, const std::vector<int>& linked,
                                                     int lowest, int highest, int goal) {
  const std::size_t n = steps.size();
  return shortestFirstMove<PistonDrag>(
      steps, [goal](const std::vector<int>& s) { return std::all_of(s.begin(), s.end(), [goal](int v) { return v == goal; }); },
      [&](const std::vector<int>& s, auto visit) {
        for (std::size_t p = 0; p < n; ++p)
          for (int to = lowest; to <= highest; ++to) {
            if (to == s[p]) continue;
            std::vector<int> t = s;
            t[p] = to;
            const int q = p < linked.size() ? linked[p] : -1;
            // The linked piston moves by the opposite amount from where it stood before the drag.
            // In steps -3..3, dragging from 0 to -2 takes a partner at 2 to 4, held at 3. That
            // clamp is what lets a drag change the sum of the pair. A piston linked to itself is
            // skipped, or this would overwrite its own step.
            if (q >= 0 && std::size_t(q) < n && std::size_t(q) != p) t[q] = std::clamp(s[q] - (to - s[p]), lowest, highest);
            visit(PistonDrag{int(p), to}, t);
          }
      });
}

FingerTrace levelPistons(const GestureContext& c) {
  auto* game = dynamic_cast<Tower4Game*>(c.item);
  if (!game || game->hasFinish || !game->canMove || !(game->offStep > 0)) return {};
  const float step = game->offStep;
  // The small slack absorbs float error: a quotient of 2.9999 that should be 3 would otherwise
  // lose the end step.
  const int lowest = int(std::ceil(Tower4Game::kMinZ / step - 1e-3f));
  const int highest = int(std::floor(Tower4Game::kMaxZ / step + 1e-3f));
  std::vector<int> steps, linked;
  for (const auto& ref : game->allItem) {
    const Tower4Item* p = ref.get();
    // A missing piston is entered as already on the goal, and a height between steps counts as the
    // nearest one.
    steps.push_back(p ? eng::roundHalfEven(p->height() / step) : Tower4Game::kGoalStep);
    int link = -1;
    if (p)
      for (std::size_t i = 0; i < game->allItem.size(); ++i)
        if (game->allItem[i].get() == game->linkedOf(p)) link = int(i);
    linked.push_back(link);
  }
  const std::optional<FirstMove<PistonDrag>> plan = planPistonDrags(steps, linked, lowest, highest, Tower4Game::kGoalStep);
  if (!plan) {
    // Every head on its mark: a piston that was never snapped there counts once a release snaps it.
    for (const auto& ref : game->allItem)
      if (const Tower4Item* p = ref.get(); p && p->stepNum != Tower4Game::kGoalStep &&
                                          eng::roundHalfEven(p->height() / step) == Tower4Game::kGoalStep)
        return tapAt(pressOn(c, *p->piston()));
    if (std::any_of(steps.begin(), steps.end(), [](int s) { return s != Tower4Game::kGoalStep; }))
      eng::log::warningIn("autoplay", game->object()->path(), ": no series of drags brings every piston to step ",
                          Tower4Game::kGoalStep, "; no move");
    return {};
  }
  const Tower4Item* p = game->allItem[std::size_t(plan->move.piston)].get();
  eng::SceneObject* o = p->piston();
  eng::Vec3 local = o->localPosition();
  // Only local z changes; the parent then takes the point to world space for projection to the
  // screen.
  local.z = step * float(plan->move.toStep);
  const eng::Vec3 goal = o->parent() ? o->parent()->transformPoint(local) : local;
  const eng::Vec2 delta = c.screenPointOf(goal) - c.screenPointOf(o->position());
  // Only the two end steps get the overshoot; at a step between them the extra pixels would carry
  // the piston past its goal.
  const bool trackEnd = plan->move.toStep == lowest || plan->move.toStep == highest;
  return dragPieceBy(c, *o, delta, trackEnd ? kTrackEndOvershoot : 0);
}

}  // namespace autoplay
