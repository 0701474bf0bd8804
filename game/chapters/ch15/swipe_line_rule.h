#pragma once
// The rule of the lotus pad line (SwipeLineGame), apart from the scene, so that the puzzle, its
// start-up check of the scene's periods and the tools' searches all read one rule.
//
// The line: pads 0 .. n-1 in line order; the flower stands on one of them (moveIndex) and a
// move counter (moveTimes) starts at 1. The flower steps onto a neighbouring pad that is in
// line. Each step raises the counter; then, unless the flower has reached the last pad (which
// solves the line), every pad but the flower's, in line order, whose period divides the counter
// (a period of 0 or less never moves) leaves the line when it is in and comes back when it is
// out. A pad the scene does not give is never in line.
//
// What keeps a pad in line when it is due to leave (the guard):
//   Sides  a pad beside the flower stays while the flower has no pad in line on its other side
//          (the first pad has nothing behind it). So the flower can always step somewhere.
//   Ahead  as Sides, and the pad ahead of the flower never leaves. So the flower always has a
//          way on to the last pad, whatever the periods.
// Sides is the puzzle's own rule, and it asks for timing: the pad ahead may slide away while
// the pad behind stays. With some periods it still lets the flower walk into a loop it never
// gets out of (every time it comes near, the pad ahead is out); check() finds out whether a
// line's periods can do that, and the puzzle then plays by Ahead.
//
// States are compared with the counter reduced to its cycle (the least common multiple of the
// periods): two states that differ only by whole cycles play the same from there on.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SwipeLineState {
  int moveIndex = 0;
  int moveTimes = 1;
  std::uint32_t inLine = 0;  // bit k: pad k is in line

  bool in(int pad) const { return pad >= 0 && pad < 32 && ((inLine >> pad) & 1u) != 0; }
  void set(int pad, bool on) {
    if (pad < 0 || pad >= 32) return;
    if (on)
      inLine |= 1u << pad;
    else
      inLine &= ~(1u << pad);
  }
  bool operator==(const SwipeLineState&) const = default;
  bool operator<(const SwipeLineState& o) const {
    if (moveIndex != o.moveIndex) return moveIndex < o.moveIndex;
    if (moveTimes != o.moveTimes) return moveTimes < o.moveTimes;
    return inLine < o.inLine;
  }
};

class SwipeLineRule {
 public:
  enum class Guard { Sides, Ahead };

  // The most pads a line may have.
  static constexpr int kMaxPads = 31;
  // The longest cycle of the counter the check follows, and the most states it visits.
  static constexpr int kMaxCycle = 1 << 12;
  static constexpr std::size_t kSearchLimit = std::size_t(1) << 17;

  // What check() found, from a state.
  struct Check {
    bool searched = false;  // false: the cycle or the states were too many to follow
    bool solvable = false;  // the last pad can be reached from the state
    bool canTrap = false;   // some state the flower can walk into has no way to the last pad
    std::size_t states = 0;
  };

  SwipeLineRule() = default;
  // Pads 0 .. periods.size() - 1 (at most kMaxPads); `present` bit k: the scene gives pad k.
  SwipeLineRule(std::vector<int> periods, std::uint32_t present, Guard guard);

  int pads() const { return int(periods_.size()); }
  int last() const { return pads() - 1; }
  Guard guard() const { return guard_; }
  const std::vector<int>& periods() const { return periods_; }
  bool present(int pad) const { return pad >= 0 && pad < pads() && ((present_ >> pad) & 1u) != 0; }
  // The least common multiple of the positive periods (1 when none moves); 0 when it is past
  // kMaxCycle.
  int cycle() const { return cycle_; }

  // A pad of this period moves when the counter reaches `counter`.
  static bool due(int period, int counter) { return period > 0 && counter % period == 0; }
  // Whether the guard keeps `pad` in line when it is due to leave, with the line as `s` shows
  // it at that moment (the pads before it in line order have moved already).
  bool keepsInLine(const SwipeLineState& s, int pad) const;

  // The flower on pad 0, the counter at 1, every pad the scene gives in line.
  SwipeLineState start() const;
  // The pads the flower can step onto from `s` (behind first), none once it is on the last.
  std::vector<int> steps(const SwipeLineState& s) const;
  // The line after the flower steps from `s` onto `to`.
  SwipeLineState stepTo(SwipeLineState s, int to) const;
  // `s` with its counter reduced to the cycle (kept at 1 or more); `s` itself when the cycle
  // is too long to reduce.
  SwipeLineState normalized(SwipeLineState s) const;

  // Every state the flower can walk into from `from`, followed up to kSearchLimit states.
  Check check(const SwipeLineState& from) const;
  Check check() const { return check(start()); }

  // Which states of a graph of moves have a way to a win: `into[k]` lists the states with a
  // move into state k, `wins[k]` says state k has a winning move.
  static std::vector<bool> withWayToWin(const std::vector<std::vector<std::size_t>>& into, const std::vector<bool>& wins);

  // "0 2 3 2 ..." for the log.
  static std::string describe(const std::vector<int>& periods);

 private:
  std::vector<int> periods_;
  std::uint32_t present_ = 0;
  Guard guard_ = Guard::Sides;
  int cycle_ = 1;
};
