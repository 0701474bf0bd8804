/*
 * Plays the shell puzzle one move at a time. orderShellBlocks copies the live game into one
 * ShellBlock per block, in allItem order, with the places worked out from the blocks' positions by
 * placesOf. planShellMoves then searches from that state, and the first move of the way it finds
 * becomes a tap or a drag. Nothing is kept between calls, so the next call plans again from what
 * the game shows by then.
 */
#include "tools/autoplay/shell_solvers.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/util/log.h"
#include "game/chapters/ch14/tower3_game.h"

namespace autoplay {

namespace {

constexpr int kPlaces = 4;

// The remainder of a negative number can be negative, so the sum brings it into 0..3: -1 stays -1,
// then becomes 3.
int wrap(int v) { return ((v % kPlaces) + kPlaces) % kPlaces; }

bool solved(const std::vector<ShellBlock>& s) {
  std::vector<int> facings;
  for (const ShellBlock& b : s) {
    if (!b.in) return false;
    facings.push_back(b.facing);
  }
  return Tower3Game::facingsInOrder(facings);
}

// The place round the core of each block: the quarter of the shell's turn, counted from block
// 0's direction, nearest to the block's direction from the core's centre (in the core's own
// space, across the shell's turning axis).
std::vector<int> placesOf(const Tower3Game& game) {
  const eng::SceneObject* frame = game.inCont ? game.inCont.get() : game.object();
  const eng::Quat turn = eng::eulerToQuat(game.rotV);
  const eng::Vec3 axis = std::abs(glm::angle(turn)) > 1e-4f ? glm::normalize(glm::axis(turn)) : eng::Vec3(0, 1, 0);
  auto across = [&](const eng::Vec3& world) {
    eng::Vec3 p = frame->inverseTransformPoint(world);
    // Dropping the part along the axis leaves only the direction round it; a point on the axis
    // becomes zero and lands in place 0.
    p -= axis * glm::dot(p, axis);
    const float l = glm::length(p);
    return l > 1e-6f ? p / l : eng::Vec3(0.0f);
  };
  std::vector<eng::Vec3> dirs;
  for (const auto& ref : game.allItem) dirs.push_back(ref ? across(ref->block()->position()) : eng::Vec3(0.0f));
  const eng::Vec3 base = dirs.empty() ? eng::Vec3(1, 0, 0) : dirs[0];
  std::vector<int> places;
  for (const eng::Vec3& d : dirs) {
    int best = 0;
    float bestDot = -2;
    // q moves on by one turn for each k. With a quarter turn, a block 80 degrees round has dots of
    // about 0.17, 0.98, -0.17 and -0.98, so its place is 1.
    eng::Vec3 q = base;
    for (int k = 0; k < kPlaces; ++k, q = turn * q)
      if (const float dot = glm::dot(d, q); dot > bestDot) {
        bestDot = dot;
        best = k;
      }
    places.push_back(best);
  }
  return places;
}

}  // namespace

std::optional<FirstMove<ShellMove>> planShellMoves(const std::vector<ShellBlock>& blocks) {
  using State = std::vector<ShellBlock>;
  return shortestFirstMove<ShellMove>(blocks, solved, [](const State& s, auto visit) {
    if (std::any_of(s.begin(), s.end(), [](const ShellBlock& b) { return !b.in; })) {
      // The button carries only the blocks that are out: place 3, facing 1 becomes place 0, facing
      // 2.
      State t = s;
      for (ShellBlock& b : t)
        if (!b.in) {
          b.place = wrap(b.place + 1);
          b.facing = wrap(b.facing + 1);
        }
      visit(ShellMove{true, -1}, t);
    }
    for (std::size_t i = 0; i < s.size(); ++i) {
      bool blocked = false;
      for (std::size_t j = 0; j < s.size() && !blocked; ++j) {
        if (j == i) continue;
        // The puzzle's own rule: a block facing like another one does not move.
        if (s[j].facing == s[i].facing) blocked = true;
        // The place it slides to holds another block.
        if (s[j].in != s[i].in && s[j].place == s[i].place) blocked = true;
      }
      if (blocked) continue;
      State t = s;
      // A slide keeps place and facing; only the button changes those.
      t[i].in = !t[i].in;
      visit(ShellMove{false, int(i)}, t);
    }
  });
}

FingerTrace orderShellBlocks(const GestureContext& c) {
  auto* game = dynamic_cast<Tower3Game*>(c.item);
  if (!game || game->hasFinish || game->isPass || !game->canDown) return {};
  std::vector<ShellBlock> state;
  const std::vector<int> places = placesOf(*game);
  for (std::size_t i = 0; i < game->allItem.size(); ++i) {
    const Tower3Item* b = game->allItem[i].get();
    if (!b) {
      eng::log::warningIn("autoplay", game->object()->path(), ": block ", i, " is missing; no move");
      return {};
    }
    state.push_back(ShellBlock{b->isIn, places[i], b->dirType});
  }
  const std::optional<FirstMove<ShellMove>> plan = planShellMoves(state);
  // No plan also covers a shell that is solved already, which needs no warning.
  if (!plan) {
    if (!solved(state))
      eng::log::warningIn("autoplay", game->object()->path(), ": no way of the blocks and the button solves the shell; no move");
    return {};
  }
  if (plan->move.button) {
    const eng::SceneObject* button = game->pushBtn ? game->pushBtn.get() : game->object();
    return tapAt(pressOn(c, *game->object(), c.screenPointOf(button->position())));
  }
  Tower3Item* b = game->allItem[std::size_t(plan->move.block)].get();
  // Track end 0 is out and 1 is in, so the target is the end the block is not at.
  const eng::Vec3 to = b->path.worldPoint(b->isIn ? 0 : 1);
  const eng::Vec2 delta = c.screenPointOf(to) - c.screenPointOf(b->block()->position());
  return dragPieceBy(c, *b->object(), delta, kTrackEndOvershoot);
}

}  // namespace autoplay
