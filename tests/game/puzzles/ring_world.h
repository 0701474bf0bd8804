#pragma once
// The ring puzzle (Tower1Game) or its turning layers (ZhuanCengGame) in the chapter room, in
// the place of its puzzle: four rings stacked under the puzzle's object, small boxes with
// colliders. The puzzle's own object carries no collider unless a test asks for one.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/math.h"
#include "game/puzzles/tower1_game.h"
#include "game/puzzles/zhuan_ceng_game.h"
#include "tests/game/puzzles/puzzle_room_world.h"

namespace ring_test {

using puzzle_room::kPuzzle;
inline constexpr const char* kStone = "varn_stone_move";
inline const eng::Vec3 kDown(0, -1, 0);  // the puzzle's default Axis

inline std::string ringPath(int i) { return std::string(kPuzzle) + "/Ring" + std::to_string(i); }

class RingWorld : public puzzle_room::PuzzleRoomWorld {
 protected:
  // The ring puzzle (or `type` derived from it) with rings starting on `starts`; each ring
  // names its puzzle in the scene only when `ringsNameGame`.
  void loadRings(const std::vector<int>& starts, nlohmann::json fields = {{"segmentAng", 90}},
                 const std::string& type = "Tower1Game", bool ownCollider = false, bool ringsNameGame = true) {
    const std::string item = type == "ZhuanCengGame" ? "ZhuanCengItem" : "Tower1Item";
    nlohmann::json children = nlohmann::json::array();
    nlohmann::json all = nlohmann::json::array();
    for (std::size_t i = 0; i < starts.size(); ++i) {
      nlohmann::json f = {{"index", starts[i]}};
      if (ringsNameGame) f["game"] = "..";
      children.push_back({{"name", "Ring" + std::to_string(i)},
                          {"transform", {{"position", {0, -0.45 + 0.3 * double(i), 0}}, {"scale", {0.5, 0.2, 0.5}}}},
                          {"collider", {{"type", "box"}}},
                          {"shape", "box"},
                          {"components", {{{"type", item}, {"fields", f}}}}});
      all.push_back("./Ring" + std::to_string(i));
    }
    fields["allItem"] = all;
    loadPuzzle(type, fields, children, {{"position", {-2, 0, 3}}},
               ownCollider ? nlohmann::json{0.6, 1.2, 0.6} : nlohmann::json());
  }

  Tower1Game* rings() const { return comp<Tower1Game>(kPuzzle); }
  Tower1Item* ring(int i) const { return comp<Tower1Item>(ringPath(i)); }

  // A horizontal drag of `dx` pixels on ring i in `frames` frames, then the release.
  void dragRing(int i, float dx, int frames = 6) {
    pressAt(ringPath(i));
    moveBy(eng::Vec2(dx, 0), frames);
    release();
  }
  // Drags ring i and waits for its snap and win check to end.
  void turnRing(int i, float dx) {
    dragRing(i, dx);
    framesUntil([&] { return rings()->canDown || rings()->hasFinish; }, 60);
  }

  // Lines a ring release logs: the dragged angle, "::", the rounded step ("135::2").
  int releaseLines() const {
    static const std::regex release(R"(^-?[0-9][0-9.e+-]*::-?[0-9]+$)");
    int n = 0;
    for (const auto& l : log_.all())
      if (std::regex_match(l.text, release)) ++n;
    return n;
  }

  // Ring i stands on step `step` (absolute: the identity turned about Axis).
  ::testing::AssertionResult ringOnStep(int i, int step, int segmentAng = 90) const {
    return turnedBy(obj(ringPath(i)), rings()->Axis, float(step * segmentAng), eng::Quat(1, 0, 0, 0));
  }
};

}  // namespace ring_test
