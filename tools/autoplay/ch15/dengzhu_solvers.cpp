#include "tools/autoplay/ch15/dengzhu_solvers.h"

#include <optional>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/util/log.h"
#include "game/chapters/ch15/dengzhu_game.h"
#include "tools/autoplay/puzzle_solvers.h"

namespace autoplay {

namespace {

// How near (world) a groove must pass to the point a piece is to reach.
constexpr float kOnGroove = DengzhuGame::kGoal / 2;
constexpr float kHoldSeconds = 0.15f;

// The finger's way for `piece` to go along its groove to the world point `goal`, starting at the
// press; none when the groove does not pass within kOnGroove of `goal`.
std::optional<std::vector<eng::Vec2>> alongGroove(const GestureContext& c, DengzhuItem& piece, const eng::Vec3& goal) {
  const eng::FingerPath& groove = piece.ScreenDepth.path;
  eng::SceneObject* body = piece.body();
  if (groove.count() == 0) return std::nullopt;
  const eng::SceneObject* parent = body->parent();
  const eng::Mat4 toWorld = parent ? parent->localToWorld() : eng::Mat4(1.0f);
  auto world = [&](const eng::Vec3& local) { return eng::Vec3(toWorld * eng::Vec4(local, 1.0f)); };
  const eng::Vec3 goalLocal = parent ? parent->inverseTransformPoint(goal) : goal;
  const float to = groove.distanceAlong(goalLocal, toWorld);
  if (glm::length(world(groove.pointAt(to, toWorld)) - goal) > kOnGroove) return std::nullopt;
  const float now = groove.distanceAlong(body->localPosition(), toWorld);
  const eng::Vec2 press = pressOn(c, *body);
  const eng::Vec2 pieceOnScreen = c.screenPointOf(body->position());
  auto fingerFor = [&](const eng::Vec3& w) { return press + c.screenPointOf(w) - pieceOnScreen; };
  // From where the piece is (on its groove), by the groove's corners between, to the goal.
  std::vector<eng::Vec2> way{press, fingerFor(world(groove.pointAt(now, toWorld)))};
  std::vector<float> corners;
  for (const eng::Vec3& p : groove.points) corners.push_back(groove.distanceAlong(p, toWorld));
  if (to >= now) {
    for (std::size_t i = 0; i < corners.size(); ++i)
      if (corners[i] > now && corners[i] < to) way.push_back(fingerFor(world(groove.points[i])));
  } else {
    for (std::size_t i = corners.size(); i-- > 0;)
      if (corners[i] < now && corners[i] > to) way.push_back(fingerFor(world(groove.points[i])));
  }
  way.push_back(fingerFor(goal));
  return way;
}

}  // namespace

FingerTrace slideLampOntoMark(const GestureContext& c) {
  auto* game = dynamic_cast<DengzhuGame*>(c.item);
  if (!game || game->hasFinish || game->tipping()) return {};
  DengzhuItem* item0 = game->item0.get();
  const eng::SceneObject* mark = game->tar0.get();
  if (!item0 || !mark) {
    eng::log::warningIn("autoplay", game->object()->path(), ": no lamp 0 or no mark; no move");
    return {};
  }
  const DragPace pace{kSolverPace, kHoldSeconds};
  if (auto way = alongGroove(c, *item0, mark->position())) return dragAlong(*way, pace);
  if (DengzhuItem* item1 = game->item1.get()) {
    const eng::Vec3 d = mark->position() - item0->body()->position();
    const eng::Vec3 goal = item1->body()->position() + eng::Vec3(-d.x, d.y, d.z);
    if (auto way = alongGroove(c, *item1, goal)) return dragAlong(*way, pace);
  }
  eng::log::warningIn("autoplay", game->object()->path(), ": neither lamp's groove leads lamp 0 onto its mark; no move");
  return {};
}

}  // namespace autoplay
