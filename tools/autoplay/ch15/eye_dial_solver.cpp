/*
 * Solves a puzzle of two-state tiles and a dial by searching over tile states and dial position
 * together. The game's current state is copied into plain data, the search picks the first move of
 * a solution, and that move becomes a tap on a tile or a horizontal drag on the dial. Nothing is
 * remembered between calls, so each call plans afresh.
 */
#include "tools/autoplay/ch15/eye_dial_solver.h"

#include <cmath>
#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/util/log.h"
#include "game/chapters/ch15/lei_zhen_zi_game.h"

namespace autoplay {

namespace {

int flipped(int type) { return type == 1 ? 0 : 1; }

}  // namespace

std::optional<FirstMove<EyeMove>> planEyeMoves(const EyeTiles& s, const std::vector<int>& turns) {
  // Without this guard the remainders below would divide by zero.
  if (s.positions <= 0) return std::nullopt;
  using State = std::pair<std::vector<int>, int>;
  const auto done = [&s](const State& st) {
    for (std::size_t i = 0; i < st.first.size(); ++i)
      if (i < s.targets.size() && s.targets[i] >= 0 && st.first[i] != s.targets[i]) return false;
    return true;
  };
  const int n = s.positions;
  return shortestFirstMove<EyeMove>(State{s.types, ((s.position % n) + n) % n}, done, [&](const State& st, auto visit) {
    // A tile can be flipped alone only while the dial stands at its unlock position.
    for (std::size_t i = 0; i < st.first.size(); ++i)
      if (i < s.unlockAt.size() && s.unlockAt[i] == st.second) {
        State t = st;
        t.first[i] = flipped(t.first[i]);
        visit(EyeMove{int(i), 0}, t);
      }
    for (int k : turns) {
      if (k == 0) continue;
      State t = st;
      // Wraps backward turns too: with n = 8, position 1 and k = -3 give 6.
      t.second = ((st.second + k) % n + n) % n;
      // An odd turn flips every tile; a negative odd k leaves remainder -1, hence the test against
      // 0.
      if (k % 2 != 0)
        for (int& type : t.first) type = flipped(type);
      visit(EyeMove{-1, k}, t);
    }
  });
}

FingerTrace matchEyeTiles(const GestureContext& c) {
  auto* game = dynamic_cast<LeiZhenZiGame*>(c.item);
  if (!game || game->hasFinish || game->isPass || !game->canDown || game->busy()) return {};
  const LeiSliderItem* dial = game->sliderItem.get();
  EyeTiles s;
  for (std::size_t i = 0; i < game->allItem.size(); ++i) {
    const LeiDownItem* t = game->allItem[i].get();
    // A null tile keeps its place so indices still match allItem; unlock -1 equals no position and
    // target -1 accepts either state.
    s.types.push_back(t ? t->type : 1);
    s.unlockAt.push_back(t ? t->index : -1);
    s.targets.push_back(t ? game->target(i) : -1);
  }
  s.position = dial ? dial->checkIndex : 0;
  s.positions = dial ? dial->offNum : 1;
  // The turns whose stroke stays on the screen, up to a whole turn either way.
  std::vector<int> turns;
  eng::Vec2 from(0.0f);
  float perPosition = 0;
  if (dial && dial->Multiplier != 0) {
    from = pressOn(c, *dial->object());
    // Pixels of drag per position: Segment 60 and Multiplier 0.5 give 120, so from x = 300 a turn
    // of -2 ends at 60, while -3 would leave the screen.
    perPosition = dial->Segment / dial->Multiplier;
    for (int k = -s.positions; k <= s.positions; ++k) {
      const float x = from.x + float(k) * perPosition;
      if (k != 0 && x >= 0 && x < c.screenSize.x) turns.push_back(k);
    }
  }
  const std::optional<FirstMove<EyeMove>> plan = planEyeMoves(s, turns);
  if (!plan) {
    if (!game->allMatch())
      eng::log::warningIn("autoplay", game->object()->path(), ": no way of taps and turns matches the tiles; no move");
    return {};
  }
  if (plan->move.tile >= 0) {
    const LeiDownItem* t = game->allItem[std::size_t(plan->move.tile)].get();
    return t ? tapAt(pressOn(c, *t->object())) : FingerTrace{};
  }
  return dragAlong({from, from + eng::Vec2(float(plan->move.turn) * perPosition, 0)},
                   DragPace{kSolverPace, kSolverHoldSeconds});
}

}  // namespace autoplay
