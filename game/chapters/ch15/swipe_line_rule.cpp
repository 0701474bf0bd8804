/*
 * Plays a line of pads as a state machine and searches its graph of states for dead ends. start()
 * gives the opening state, steps() lists the moves and stepTo() applies one, asking keepsInLine()
 * about a pad that is due to leave. check() drives these from one state, merges equal states
 * through normalized(), and hands the reversed moves to withWayToWin().
 */
#include "game/chapters/ch15/swipe_line_rule.h"

#include <deque>
#include <map>
#include <numeric>
#include <sstream>

SwipeLineRule::SwipeLineRule(std::vector<int> periods, std::uint32_t present, Guard guard)
    : periods_(std::move(periods)), present_(present), guard_(guard) {
  // Surplus periods are dropped, so every pad index fits a bit of the 32-bit masks.
  if (int(periods_.size()) > kMaxPads) periods_.resize(std::size_t(kMaxPads));
  long long c = 1;
  // Periods 2, 3 and 4 take c through 2, 6 and 12. Stopping at the first value above kMaxCycle
  // keeps the next lcm from overflowing.
  for (int p : periods_) {
    if (p <= 0) continue;
    c = std::lcm(c, static_cast<long long>(p));
    if (c > kMaxCycle) {
      c = 0;
      break;
    }
  }
  cycle_ = int(c);
}

bool SwipeLineRule::keepsInLine(const SwipeLineState& s, int pad) const {
  const int ahead = s.moveIndex + 1;
  const int behind = s.moveIndex - 1;
  // The answer depends on stepTo() visiting pads in ascending order. Under Sides, with the flower
  // on 3 and pads 2 and 4 both in and due, 2 leaves because 4 is in, then 4 stays because 2 is now
  // out.
  if (pad == ahead) return guard_ == Guard::Ahead || !s.in(behind);
  if (pad == behind) return !s.in(ahead);
  return false;
}

SwipeLineState SwipeLineRule::start() const {
  SwipeLineState s;
  for (int k = 0; k < pads(); ++k) s.set(k, present(k));
  return s;
}

std::vector<int> SwipeLineRule::steps(const SwipeLineState& s) const {
  std::vector<int> out;
  if (s.moveIndex >= last()) return out;
  if (s.in(s.moveIndex - 1)) out.push_back(s.moveIndex - 1);
  if (s.in(s.moveIndex + 1)) out.push_back(s.moveIndex + 1);
  return out;
}

SwipeLineState SwipeLineRule::stepTo(SwipeLineState s, int to) const {
  s.moveIndex = to;
  s.moveTimes += 1;
  if (to == last()) return s;
  for (int k = 0; k < pads(); ++k) {
    if (k == to || !present(k) || !due(periods_[std::size_t(k)], s.moveTimes)) continue;
    if (s.in(k)) {
      if (!keepsInLine(s, k)) s.set(k, false);
    } else {
      s.set(k, true);
    }
  }
  return s;
}

SwipeLineState SwipeLineRule::normalized(SwipeLineState s) const {
  // Shifting by one keeps the counter in 1 .. cycle_: with a cycle of 6, 6 stays 6 and 7 becomes
  // 1. Each positive period divides the cycle, so due() answers the same for both.
  if (cycle_ > 0 && s.moveTimes >= 1) s.moveTimes = (s.moveTimes - 1) % cycle_ + 1;
  return s;
}

SwipeLineRule::Check SwipeLineRule::check(const SwipeLineState& from) const {
  Check c;
  // Without a cycle the counter would grow with every step and no state would ever repeat.
  if (cycle_ == 0 || pads() < 2) return c;
  if (from.moveIndex >= last()) {  // solved already
    c.searched = c.solvable = true;
    c.states = 1;
    return c;
  }
  // Every state the flower can walk into, with the steps back to where each was reached from.
  std::map<SwipeLineState, std::size_t> id;
  std::vector<SwipeLineState> states;
  std::vector<std::vector<std::size_t>> into;  // per state: the states that step into it
  std::vector<bool> wins;                        // the state has a step onto the last pad
  auto add = [&](const SwipeLineState& s) {
    auto [it, fresh] = id.emplace(s, states.size());
    if (fresh) {
      states.push_back(s);
      into.emplace_back();
      wins.push_back(false);
    }
    return it->second;
  };
  add(normalized(from));
  // The list grows while it is walked, so it doubles as the breadth-first queue.
  for (std::size_t k = 0; k < states.size(); ++k) {
    if (states.size() > kSearchLimit) return c;
    // A copy, because add() may reallocate the vector.
    const SwipeLineState s = states[k];
    const std::vector<int> next = steps(s);
    for (int to : next) {
      // A winning step becomes a flag, not a state.
      if (to == last()) {
        wins[k] = true;
        continue;
      }
      const std::size_t j = add(normalized(stepTo(s, to)));
      into[j].push_back(k);
    }
  }
  const std::vector<bool> good = withWayToWin(into, wins);
  c.searched = true;
  c.states = states.size();
  // Index 0 is the state the search began from.
  c.solvable = !good.empty() && good[0];
  for (bool g : good)
    if (!g) c.canTrap = true;
  return c;
}

std::vector<bool> SwipeLineRule::withWayToWin(const std::vector<std::vector<std::size_t>>& into,
                                             const std::vector<bool>& wins) {
  // Walking the moves backwards from the wins.
  std::vector<bool> good(wins.size(), false);
  std::deque<std::size_t> queue;
  for (std::size_t k = 0; k < wins.size(); ++k)
    if (wins[k]) {
      good[k] = true;
      queue.push_back(k);
    }
  // A state is queued only when it first turns good, so loops in the graph cannot keep this
  // running.
  while (!queue.empty()) {
    const std::size_t k = queue.front();
    queue.pop_front();
    for (std::size_t j : into[k])
      if (j < good.size() && !good[j]) {
        good[j] = true;
        queue.push_back(j);
      }
  }
  return good;
}

std::string SwipeLineRule::describe(const std::vector<int>& periods) {
  std::ostringstream os;
  for (std::size_t i = 0; i < periods.size(); ++i) os << (i ? " " : "") << periods[i];
  return os.str();
}
