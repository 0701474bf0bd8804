#pragma once
// The tower puzzles of chapter 14 in the workshop, in the place of the hall's switch (step 0
// in the hall, where the chapter starts): the ring puzzle (or the turning layers) with four
// rings stacked under it, the block puzzle with eight blocks in a 4 x 2 wall, or the
// screw-top lid. The puzzle's own object carries no collider unless a test asks for one;
// rings and blocks are small boxes with colliders. Driven through the real finger path of
// the slide-rotate world (headless scripted fingers, touch dispatch).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/math.h"
#include "game/chapters/ch14/rot_temp_top024.h"
#include "game/chapters/ch14/tower1_game.h"
#include "game/chapters/ch14/tower2_game.h"
#include "game/chapters/ch14/zhuan_ceng_game.h"
#include "tests/game/components/slide_rotate_world.h"

namespace tower_test {

inline constexpr const char* kPuzzle = "Hall/Switch";
inline constexpr const char* kStone = "varn_stone_move";
inline const eng::Vec3 kDown(0, -1, 0);  // the puzzles' default Axis

inline std::string ringPath(int i) { return std::string(kPuzzle) + "/Ring" + std::to_string(i); }
inline std::string blockPath(int i) { return std::string(kPuzzle) + "/Block" + std::to_string(i); }

// The block's place in the wall (in) and out, 0.15 toward the camera.
inline eng::Vec3 blockIn(int i) { return eng::Vec3(-0.45f + 0.3f * float(i % 4), i < 4 ? 0.15f : -0.15f, 0); }
inline eng::Vec3 blockOut(int i) { return blockIn(i) + eng::Vec3(0, 0, -0.15f); }

inline nlohmann::json vec(const eng::Vec3& v) { return {v.x, v.y, v.z}; }

class TowerWorld : public slide_rotate_test::SlideRotateWorld {
 protected:
  // ---- loading ----
  // `type` at the switch's place with `children`; the object keeps a collider only with
  // `ownCollider`. Restored from the progress given to restoring(), else fresh.
  void loadPuzzle(const std::string& type, const nlohmann::json& fields, const nlohmann::json& children,
                  bool ownCollider) {
    loadWith(kPuzzle, type, fields, {{"position", {-2, 0, 3}}}, children, [ownCollider](nlohmann::json& doc) {
      nlohmann::json* o = objectAt(doc, kPuzzle);
      if (ownCollider)
        (*o)["collider"] = {{"type", "box"}, {"size", {0.6, 1.2, 0.6}}};
      else
        o->erase("collider");
      o->erase("shape");
    });
  }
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
    loadPuzzle(type, fields, children, ownCollider);
  }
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
    loadPuzzle("Tower2Game", {{"allItem", all}}, children, ownCollider);
  }
  // The lid: a box with its own collider.
  void loadLid(const nlohmann::json& fields = nlohmann::json::object()) {
    loadWith(kPuzzle, "RotTempTop024", fields, {{"position", {-2, 0, 3}}, {"scale", 0.3}});
    lidRestPos_ = find(kPuzzle)->localPosition();
  }

  // ---- parts ----
  Tower1Game* rings() const { return comp<Tower1Game>(kPuzzle); }
  Tower1Item* ring(int i) const { return comp<Tower1Item>(ringPath(i)); }
  Tower2Game* blocks() const { return comp<Tower2Game>(kPuzzle); }
  Tower2Item* block(int i) const { return comp<Tower2Item>(blockPath(i)); }
  RotTempTop024* lid() const { return comp<RotTempTop024>(kPuzzle); }
  eng::SceneObject* obj(const std::string& path) const { return find(path); }

  // ---- fingers ----
  // Presses on the whole pixel nearest the object's screen point (the ray must reach the
  // object first), so that whole-pixel moves give exact angles.
  void pressAt(const std::string& path) {
    const eng::Vec2 p(std::round(screenPointOf(path).x), std::round(screenPointOf(path).y));
    ASSERT_EQ(sceneHitAt(p), find(path)) << path << " is not the first thing under its screen point";
    press(p);
    at_ = p;
  }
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

  // ---- log ----
  // Lines a ring release logs: the dragged angle, "::", the rounded step ("135::2").
  int releaseLines() const {
    static const std::regex release(R"(^-?[0-9][0-9.e+-]*::-?[0-9]+$)");
    int n = 0;
    for (const auto& l : log_.all())
      if (std::regex_match(l.text, release)) ++n;
    return n;
  }

  // ---- rotations ----
  // Ring i stands on step `step` (absolute: the identity turned about Axis).
  ::testing::AssertionResult ringOnStep(int i, int step, int segmentAng = 90) const {
    return turnedBy(obj(ringPath(i)), rings()->Axis, float(step * segmentAng), eng::Quat(1, 0, 0, 0));
  }

  eng::Vec3 lidRestPos_{0.0f};
};

}  // namespace tower_test
