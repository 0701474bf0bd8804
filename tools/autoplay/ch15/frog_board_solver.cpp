/*
 * Reads the frog board, searches its states breadth first for a shortest solution and taps the
 * frog that starts it. swapFrogs fills the cells and planFrogMoves plans over them. The rest of
 * the plan is dropped, so each call plans again from the board as it then stands.
 */
#include "tools/autoplay/ch15/frog_board_solver.h"

#include <algorithm>
#include <cstdlib>

#include "engine/scene/scene_object.h"
#include "engine/util/log.h"
#include "game/chapters/ch15/qing_wa_qi_game.h"

namespace autoplay {

std::optional<FirstMove<int>> planFrogMoves(const FrogCells& cells) {
  if (std::count(cells.begin(), cells.end(), 0) != 1) return std::nullopt;
  const auto solved = [](const FrogCells& s) { return s[0] == -1 && s[1] == -1 && s[2] == 0; };
  return shortestFirstMove<int>(cells, solved, [](const FrogCells& s, auto visit) {
    const int empty = int(std::find(s.begin(), s.end(), 0) - s.begin());
    for (int i = 0; i < int(s.size()); ++i) {
      const int d = std::abs(i - empty);
      // With the empty cell at 2 every other cell is near enough to move; with it at 0 only cells
      // 1 and 2 are.
      if (d < 1 || d > 2) continue;
      FrogCells t = s;
      std::swap(t[std::size_t(i)], t[std::size_t(empty)]);
      visit(i, t);
    }
  });
}

FingerTrace swapFrogs(const GestureContext& c) {
  auto* game = dynamic_cast<QingWaQiGame*>(c.item);
  if (!game || game->hasFinish || !game->playable() || !game->canDown || game->moving()) return {};
  FrogCells cells{};
  for (std::size_t i = 0; i < cells.size() && i < game->arr.size(); ++i) {
    const QiDownItem* p = game->arr[i].get();
    // A null entry counts as empty as well; two zeros fail the count in planFrogMoves, so nothing
    // is tapped.
    cells[i] = !p || p == game->emptyItem.get() ? 0 : p->dir;
  }
  const std::optional<FirstMove<int>> plan = planFrogMoves(cells);
  if (!plan) {
    if (!game->isSolved())
      eng::log::warningIn("autoplay", game->object()->path(), ": no way of moves solves the board; no move");
    return {};
  }
  const QiDownItem* frog = game->arr[std::size_t(plan->move)].get();
  if (!frog) return {};
  return tapAt(pressOn(c, *frog->object()));
}

}  // namespace autoplay
