/*
 * Turns a dial onto a wanted segment by circling the finger around its centre on the screen.
 * setTrigramDials picks the first dial that is off its target and gets the sweep from its present
 * angle, screenCentre places the centre through the dial's own camera, and turnPieceAround looks
 * for a press point and builds the circle and the hold. One call handles one dial; the others wait
 * for later calls.
 */
#include "tools/autoplay/dial_solvers.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/util/log.h"
#include "game/chapters/ch14/ba_gua_game.h"
#include "game/components/dial_math.h"
#include "tools/autoplay/puzzle_solvers.h"
#include "tools/autoplay/turn_gestures.h"

namespace autoplay {

namespace {

bool circleOnScreen(eng::Vec2 centre, float r, eng::Vec2 screen) {
  return centre.x - r >= 0 && centre.y - r >= 0 && centre.x + r < screen.x && centre.y + r < screen.y;
}

}  // namespace

eng::Vec2 screenCentre(const GestureContext& c, const eng::Camera* cam, const eng::Vec3& world) {
  if (!cam) return c.screenPointOf(world);
  const eng::Vec3 p = cam->worldToScreenPoint(world, c.screenSize);
  return eng::Vec2(p.x, p.y);
}

FingerTrace turnPieceAround(const GestureContext& c, const eng::SceneObject& piece, eng::Vec2 centre, float sweep,
                            float dampening, float segment) {
  std::optional<eng::Vec2> start;
  for (float r : kTurnRadii) {
    if (!circleOnScreen(centre, r, c.screenSize)) continue;
    for (int k = 0; k < 8 && !start; ++k) {
      const float a = float(k) * 45.0f * eng::kDeg2Rad;
      const eng::Vec2 p = centre + r * eng::Vec2(std::cos(a), std::sin(a));
      if (pressesPiece(c, piece, p)) start = p;
    }
    if (start) break;
  }
  if (!start) {
    // The reach check names what is wrong with the press.
    const float r = kTurnRadii[std::size(kTurnRadii) - 1];
    eng::log::warningIn("autoplay", piece.path(), ": no point ", r, " px or more off its centre (", centre.x, ", ",
                        centre.y, ") reaches it with the circle on the screen");
    start = centre + eng::Vec2(r, 0);
  }
  FingerTrace t = circleAround(centre, *start, sweep, kTurnDegreesPerSample);
  // The allowed lag is capped at one degree: a 45 degree segment gives min(1, 4.5) = 1, a 5 degree
  // one 0.5.
  const float hold = followHoldSeconds(dampening, sweep, std::min(1.0f, 0.1f * segment), kTurnMaxHoldSeconds);
  if (hold < 0) {
    eng::log::warningIn("autoplay", piece.path(), ": Dampening ", dampening, " does not follow the finger; no turn");
    return {};
  }
  // Taking the larger value works only after the negative case has returned; otherwise a piece
  // that never follows would get the plain solver hold.
  holdBeforeLift(t, std::max(hold, kSolverHoldSeconds));
  return t;
}

FingerTrace setTrigramDials(const GestureContext& c) {
  auto* game = dynamic_cast<BaGuaGame*>(c.item);
  if (!game || game->hasFinish || game->isPass) return {};
  const auto dials = game->items();
  for (const BaGuaItem* d : dials)
    if (d && (d->isDrag || d->isBack)) return {};
  for (std::size_t i = 0; i < dials.size(); ++i) {
    BaGuaItem* d = dials[i];
    const int target = BaGuaGame::kTargetSegment[i];
    if (!d || d->restsOn(target)) continue;
    // Segments count from 0, so a dial with offNum 8 has 0 to 7. A dial that lacks its target is
    // skipped and does not keep later ones from being turned.
    if (target >= d->offNum) {
      eng::log::warningIn("autoplay", d->object()->path(), ": target segment ", target, " is no segment of ", d->offNum,
                          "; no move");
      continue;
    }
    const float sweep = DialMath::sweepToSegment(d->curRotDis, d->Segment, d->offNum, target);
    const eng::Vec2 centre = screenCentre(c, d->cam.get(), d->object()->position());
    return turnPieceAround(c, *d->object(), centre, sweep, d->Dampening, d->Segment);
  }
  return {};
}

}  // namespace autoplay
