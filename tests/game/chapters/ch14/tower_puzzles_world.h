#pragma once
// The tower puzzles of chapter 14 in the chapter room, in the place of its puzzle (step 0): the
// block puzzle with eight blocks in a 4 x 2 wall, or the screw-top lid. The puzzle's own
// object carries no collider unless a test asks for one; blocks are small boxes with
// colliders. Driven through the real finger path of the puzzle room world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/math.h"
#include "game/chapters/ch14/rot_temp_top024.h"
#include "game/chapters/ch14/tower2_game.h"
#include "tests/game/puzzles/puzzle_room_world.h"

namespace tower_test {

using puzzle_room::kPuzzle;
using puzzle_room::vec;
inline constexpr const char* kStone = "varn_stone_move";
inline const eng::Vec3 kDown(0, -1, 0);  // the lid's default Axis

inline std::string blockPath(int i) { return std::string(kPuzzle) + "/Block" + std::to_string(i); }

// The block's place in the wall (in) and out, 0.15 toward the camera.
inline eng::Vec3 blockIn(int i) { return eng::Vec3(-0.45f + 0.3f * float(i % 4), i < 4 ? 0.15f : -0.15f, 0); }
inline eng::Vec3 blockOut(int i) { return blockIn(i) + eng::Vec3(0, 0, -0.15f); }

class TowerWorld : public puzzle_room::PuzzleRoomWorld {
 protected:
  // ---- loading ----
  // The block puzzle: eight blocks in the wall, each with its out place.
  void loadBlocks(bool ownCollider = false) {
    nlohmann::json children = nlohmann::json::array();
    nlohmann::json all = nlohmann::json::array();
    for (int i = 0; i < 8; ++i) {
      children.push_back({{"name", "Block" + std::to_string(i)},
                          {"transform", {{"position", vec(blockIn(i))}, {"scale", 0.25}}},
                          {"collider", {{"type", "box"}}},
                          {"shape", "box"},
                          {"components", {{{"type", "Tower2Item"}, {"fields", {{"outPos", vec(blockOut(i))}}}}}}});
      all.push_back("./Block" + std::to_string(i));
    }
    loadPuzzle("Tower2Game", {{"allItem", all}}, children, {{"position", {-2, 0, 3}}},
               ownCollider ? nlohmann::json{0.6, 1.2, 0.6} : nlohmann::json());
  }
  // The lid: a box with its own collider.
  void loadLid(const nlohmann::json& fields = nlohmann::json::object()) {
    loadWith(kPuzzle, "RotTempTop024", fields, {{"position", {-2, 0, 3}}, {"scale", 0.3}});
    lidRestPos_ = find(kPuzzle)->localPosition();
  }

  // ---- parts ----
  Tower2Game* blocks() const { return comp<Tower2Game>(kPuzzle); }
  Tower2Item* block(int i) const { return comp<Tower2Item>(blockPath(i)); }
  RotTempTop024* lid() const { return comp<RotTempTop024>(kPuzzle); }

  // ---- fingers ----
  // A whole pixel on which the object is the first thing hit: its screen point, else the
  // nearest one in a small square around it (a block that is in can be partly hidden behind a
  // neighbour that is out, nearer the camera).
  eng::Vec2 visiblePointOf(const std::string& path) const {
    const eng::Vec2 c(std::round(screenPointOf(path).x), std::round(screenPointOf(path).y));
    for (int r = 0; r <= 40; r += 2)
      for (int dy = -r; dy <= r; dy += 2)
        for (int dx = -r; dx <= r; dx += 2) {
          if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
          const eng::Vec2 p = c + eng::Vec2(float(dx), float(dy));
          if (sceneHitAt(p) == find(path)) return p;
        }
    return c;
  }
  // A tap on a visible part of block i.
  void tapBlock(int i) {
    const eng::Vec2 p = visiblePointOf(blockPath(i));
    ASSERT_EQ(sceneHitAt(p), find(blockPath(i))) << "block " << i << " cannot be seen";
    press(p);
    release();
  }
  // All blocks out, as the tower's stage-1 flight leaves them.
  void allOut() {
    blocks()->setInitPos();
    stepSeconds(1.1f);
  }
  // Block i is in and resting at its place (`in`) or out at its out place.
  ::testing::AssertionResult blockAt(int i, bool in) const {
    const Tower2Item* b = block(i);
    const eng::Vec3 want = in ? blockIn(i) : blockOut(i);
    const eng::Vec3 at = b->object()->localPosition();
    if (b->isIn == in && glm::length(at - want) < 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "block " << i << " isIn " << b->isIn << " at (" << at.x << ", " << at.y
                                         << ", " << at.z << "), wanted " << (in ? "in" : "out");
  }

  eng::Vec3 lidRestPos_{0.0f};
};

}  // namespace tower_test
