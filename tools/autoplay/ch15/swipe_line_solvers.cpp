#include "tools/autoplay/ch15/swipe_line_solvers.h"

#include "engine/scene/scene_object.h"
#include "engine/util/log.h"
#include "game/chapters/ch15/hehua_item.h"
#include "game/chapters/ch15/swipe_line_game.h"

namespace autoplay {

std::optional<FirstMove<int>> planFlowerSteps(const SwipeLineRule& rule, const SwipeLineState& s) {
  const auto done = [&](const SwipeLineState& t) { return t.moveIndex >= rule.last(); };
  const auto next = [&](const SwipeLineState& t, auto visit) {
    for (int to : rule.steps(t)) visit(to, rule.normalized(rule.stepTo(t, to)));
  };
  if (auto plan = shortestFirstMove<int>(rule.normalized(s), done, next)) return plan;
  // The search found no way. That settles it, unless the counter's cycle was too long to fold
  // the states into (the search then stopped at its limit): with every pad there and the pad
  // ahead kept in line, going forward when it is in and back when it is not gets there, since
  // the pad behind is in whenever the one ahead is out.
  if (done(s) || rule.guard() != SwipeLineRule::Guard::Ahead || rule.cycle() != 0) return std::nullopt;
  for (int k = 0; k < rule.pads(); ++k)
    if (!rule.present(k)) return std::nullopt;
  const std::vector<int> steps = rule.steps(s);
  for (int to : steps)
    if (to == s.moveIndex + 1) return FirstMove<int>{to, rule.last() - s.moveIndex};
  if (!steps.empty()) return FirstMove<int>{steps.front(), rule.last() - s.moveIndex + 1};
  return std::nullopt;
}

FingerTrace leadFlowerToLastPad(const GestureContext& c) {
  auto* game = dynamic_cast<SwipeLineGame*>(c.item);
  if (!game || game->hasFinish || game->tipping()) return {};
  HehuaItem* flower = game->flower();
  if (!flower) {
    eng::log::warningIn("autoplay", game->object()->path(), ": the line has no flower; no move");
    return {};
  }
  const std::optional<FirstMove<int>> plan = planFlowerSteps(game->rule(), game->lineState());
  const HeHuaLineItem* pad = plan ? game->pad(plan->move) : nullptr;
  if (!pad) {
    eng::log::warningIn("autoplay", game->object()->path(), ": no way of the flower leads from pad ", game->moveIndex,
                        " to the last pad; no move");
    return {};
  }
  eng::SceneObject* body = flower->body();
  const eng::SceneObject* pool = body->parent();
  const eng::Vec3 goal = pool ? pool->transformPoint(pad->initPos) : pad->initPos;
  const eng::Vec2 from = pressOn(c, *body);
  const eng::Vec2 delta = c.screenPointOf(goal) - c.screenPointOf(body->position());
  return dragAlong({from, from + delta}, DragPace{kSolverPace, kFlowerSettleSeconds});
}

}  // namespace autoplay
