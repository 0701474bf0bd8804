/*
 * Plans one turn of the line-tile puzzle: it walks the tiles in their stored order, measures the
 * turn to each accepted quarter of the first misfit, and hands the smallest one to the shared
 * turning gesture with the puzzle's own damping and segment.
 */
#include "tools/autoplay/line_solvers.h"

#include <cmath>
#include <optional>

#include "engine/scene/scene_object.h"
#include "engine/util/log.h"
#include "game/chapters/ch14/drag_line_conn_game.h"
#include "game/components/dial_math.h"
#include "tools/autoplay/dial_solvers.h"

namespace autoplay {

FingerTrace joinLineTiles(const GestureContext& c) {
  auto* game = dynamic_cast<DragLineConnGame*>(c.item);
  if (!game || game->hasFinish || !game->canDrag || game->isDrag || game->isBack) return {};
  for (const auto& ref : game->allItem) {
    const LineItem* tile = ref.get();
    if (!tile || tile->hasFit()) continue;
    // The turn starts from the tile's quarter; the nearest accepted quarter is the goal.
    const float shown = game->Segment * float(tile->curIndex);
    // Sweeps are signed, so they are compared by size. Only a strictly smaller one replaces the
    // choice: of 90 and -90, the one listed first stays.
    std::optional<float> sweep;
    for (int q : tile->tarIndex) {
      if (q < 0 || q >= game->offNum) continue;
      const float s = DialMath::sweepToSegment(shown, game->Segment, game->offNum, q);
      if (!sweep || std::abs(s) < std::abs(*sweep)) sweep = s;
    }
    if (!sweep) {
      eng::log::warningIn("autoplay", tile->object()->path(), ": no accepted quarter is one a turn rests on; no move");
      // A tile without a usable quarter is passed over, so that it does not keep the later tiles
      // from being turned.
      continue;
    }
    const eng::Vec2 centre = screenCentre(c, game->cam.get(), tile->object()->position());
    return turnPieceAround(c, *tile->object(), centre, *sweep, game->Dampening, game->Segment);
  }
  return {};
}

}  // namespace autoplay
