#pragma once
// The tower's shell and piston puzzles of chapter 14 in the chapter room, in the place of its
// puzzle (step 0, in the hall where the chapter starts), driven through the real finger path
// of the puzzle room world (headless scripted fingers, touch dispatch).
//
// The shell: the puzzle's object is the push button's touch target (a flat box collider
// below the shell); its child Tower is turned so that the shell's turning axis (local y)
// points at the camera. Under Tower: the core and the shell, both at the identity; four
// blocks and their tracks start under the shell. Block i lies in direction i (right, up,
// left, down on the screen), its track's point 0 (out) 0.25 from the centre and point 1
// (in) 0.125, on exact binary fractions so that a block halfway lies exactly as far from
// both ends. The facings 0, 3, 2, 1 are the hint's solution: blocks 0 and 2 as they are,
// blocks 1 and 3 after two turns.
//
// The pistons: the puzzle's object carries no collider unless a test asks; its child Rack
// (scale 3) is turned so that the pistons' local z is the world's up. Piston i stands at
// local x -0.06 + 0.04 i on a track from local z 0 to -0.176; pistons 0 and 1 are linked,
// and 2 and 3.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/math.h"
#include "game/chapters/ch14/tower3_game.h"
#include "game/chapters/ch14/tower4_game.h"
#include "tests/game/puzzles/puzzle_room_world.h"

namespace shell_test {

using puzzle_room::kPuzzle;
using puzzle_room::vec;
inline constexpr const char* kStoneSmooth = "varn_stone_slider_loop_smooth";
inline constexpr const char* kMetal = "varn_metal_slider_loop";
inline constexpr float kOut = 0.25f;
inline constexpr float kIn = 0.125f;

inline std::string pistonPath(int i) { return std::string(kPuzzle) + "/Rack/Piston" + std::to_string(i); }

// Block i's direction in the shell's plane (Tower's local x and z).
inline eng::Vec3 blockDir(int i) {
  static const eng::Vec3 dirs[4] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
  return dirs[i & 3];
}

class ShellWorld : public puzzle_room::PuzzleRoomWorld {
 protected:
  // ---- loading ----
  // The puzzle object `type` in the place of the puzzle at `position`, with `children`; a box
  // collider of `collider` size, or none when it is null. Fresh, or restored from restoring().
  void loadPuzzle(const std::string& type, const nlohmann::json& fields, const nlohmann::json& children,
                  const eng::Vec3& position, const nlohmann::json& collider) {
    PuzzleRoomWorld::loadPuzzle(type, fields, children, {{"position", vec(position)}}, collider);
  }

  // The shell puzzle with the blocks' starting facings `dirs`.
  void loadShell(const std::vector<int>& dirs = {0, 3, 2, 1}, nlohmann::json fields = nlohmann::json::object()) {
    nlohmann::json kids = nlohmann::json::array();
    nlohmann::json all = nlohmann::json::array();
    for (int i = 0; i < 4; ++i) {
      const std::string n = std::to_string(i);
      kids.push_back({{"name", "Track" + n}});
      kids.push_back(
          {{"name", "Block" + n},
           {"transform", {{"position", vec(blockDir(i) * kOut)}, {"scale", 0.08}}},
           {"collider", {{"type", "box"}}},
           {"shape", "box"},
           {"components",
            {{{"type", "Tower3Item"},
              {"fields",
               {{"dirType", dirs[std::size_t(i)]},
                {"path", {{"object", "../Track" + n}, {"points", {vec(blockDir(i) * kOut), vec(blockDir(i) * kIn)}}}}}}}}}});
      all.push_back("./Tower/Shell/Block" + n);
    }
    const nlohmann::json children = {
        {{"name", "Btn"}, {"transform", {{"position", {0, -0.007, 0}}}}},
        {{"name", "Marker"}},
        {{"name", "Tower"},
         {"transform", {{"position", {0, 0.6, 0}}, {"rotation", {-90, 0, 0}}}},
         {"children", {{{"name", "Core"}}, {{"name", "Shell"}, {"children", kids}}}}}};
    fields["allItem"] = all;
    fields["inCont"] = "./Tower/Core";
    fields["outCont"] = "./Tower/Shell";
    fields["tarObj"] = "./Marker";
    fields["pushBtn"] = "./Btn";
    loadPuzzle("Tower3Game", fields, children, eng::Vec3(-2, -0.6, 3), {0.2, 0.1, 0.2});
    ASSERT_NE(shell(), nullptr) << log_.joined();
    for (int i = 0; i < 4; ++i) ASSERT_NE(block(i), nullptr) << i << "\n" << log_.joined();
  }

  // The piston puzzle with the pistons starting at local z `starts`, links `links`; the
  // puzzle's own object has a collider in front of the pistons only with `ownCollider`.
  void loadPistons(const std::vector<float>& starts = {-0.044f, -0.132f, 0, -0.176f},
                   const std::vector<int>& links = {1, 0, 3, 2}, bool ownCollider = false) {
    nlohmann::json rack = nlohmann::json::array();
    nlohmann::json all = nlohmann::json::array();
    for (std::size_t i = 0; i < starts.size(); ++i) {
      const float x = -0.06f + 0.04f * float(i);
      rack.push_back({{"name", "Piston" + std::to_string(i)},
                      {"transform", {{"position", {x, 0, starts[i]}}, {"scale", 0.02}}},
                      {"collider", {{"type", "box"}}},
                      {"shape", "box"},
                      {"components",
                       {{{"type", "Tower4Item"},
                         {"fields",
                          {{"connData", {links[i]}},
                           {"ScreenDepth", {{"points", {vec({x, 0, 0}), vec({x, 0, -0.176f})}}}}}}}}}});
      all.push_back("./Rack/Piston" + std::to_string(i));
    }
    const nlohmann::json children = {
        {{"name", "Rack"}, {"transform", {{"rotation", {-90, 0, 0}}, {"scale", 3}}}, {"children", rack}}};
    loadPuzzle("Tower4Game", {{"allItem", all}}, children, eng::Vec3(-2, 0, 3),
               ownCollider ? nlohmann::json{0.8, 0.8, 0.3} : nlohmann::json());
    ASSERT_NE(pistons(), nullptr) << log_.joined();
    for (std::size_t i = 0; i < starts.size(); ++i) ASSERT_NE(piston(int(i)), nullptr) << i << "\n" << log_.joined();
  }

  // ---- parts ----
  Tower3Game* shell() const { return comp<Tower3Game>(kPuzzle); }
  // Blocks change parent as they go in and out: found through the puzzle, not by path.
  Tower3Item* block(int i) const {
    Tower3Game* g = shell();
    return g && std::size_t(i) < g->allItem.size() ? g->allItem[std::size_t(i)].get() : nullptr;
  }
  eng::SceneObject* blockObj(int i) const { return block(i) ? block(i)->object() : nullptr; }
  eng::SceneObject* core() const { return find(std::string(kPuzzle) + "/Tower/Core"); }
  eng::SceneObject* shellObj() const { return find(std::string(kPuzzle) + "/Tower/Shell"); }
  eng::SceneObject* button() const { return find(std::string(kPuzzle) + "/Btn"); }
  Tower4Game* pistons() const { return comp<Tower4Game>(kPuzzle); }
  Tower4Item* piston(int i) const { return comp<Tower4Item>(pistonPath(i)); }
  float z(int i) const { return find(pistonPath(i))->localPosition().z; }

  // World point of block i's track point k (0 out, 1 in), wherever the track is now.
  eng::Vec3 trackPoint(int i, int k) const {
    const Tower3Item* b = block(i);
    return b->track()->transformPoint(b->path.line.points[std::size_t(k)]);
  }
  // The world point of piston i at local z `lz` (its x and y kept).
  eng::Vec3 pistonAt(int i, float lz) const {
    eng::SceneObject* o = find(pistonPath(i));
    eng::Vec3 l = o->localPosition();
    l.z = lz;
    return o->parent()->transformPoint(l);
  }
  // The facings of the blocks in allItem order.
  std::vector<int> facings() const {
    std::vector<int> d;
    for (int i = 0; i < 4; ++i) d.push_back(block(i)->dirType);
    return d;
  }

  // ---- fingers ----
  // Presses on the exact screen point of `path` (its object must be the first hit there).
  void pressExact(const eng::SceneObject* o) {
    ASSERT_NE(o, nullptr);
    const eng::Vec2 p = screenPointOf(o->position());
    ASSERT_EQ(sceneHitAt(p), o) << o->name() << " is not the first thing under its screen point";
    press(p);
    at_ = p;
  }
  void pressExact(const std::string& path) { pressExact(find(path)); }
  void pressBlock(int i) { pressExact(blockObj(i)); }
  // With the finger held, moves it to the screen point of `world` in `frames` frames.
  void moveToWorld(const eng::Vec3& world, int frames = 6) { moveBy(screenPointOf(world) - at_, frames); }
  // Holds the finger still for `frames` frames (the drag loop runs out).
  void hold(int frames) { steps(frames); }

  // Drags block i from where it is toward the world point `to`, holds it, then lets go.
  void dragBlockTo(int i, const eng::Vec3& to) {
    ASSERT_NO_FATAL_FAILURE(pressBlock(i));
    moveToWorld(to);
    hold(30);
    release();
  }
  // Drags block i all the way in and waits for the glide (and the win check) to end.
  void slideIn(int i) {
    ASSERT_NO_FATAL_FAILURE(dragBlockTo(i, trackPoint(i, 1)));
    framesUntil([&] { return shell()->canDown || shell()->hasFinish; }, 200);
    ASSERT_TRUE(block(i)->isIn) << "block " << i;
  }
  // A tap on the push button, then the press and the shell's turn.
  void pushAndWait() {
    ASSERT_NO_FATAL_FAILURE(pressExact(kPuzzle));
    release();
    framesUntil([&] { return shell()->canDown; }, 200);
  }

  // Drags piston i to local z `lz`, holds it there, and lets go.
  void dragPistonTo(int i, float lz, int frames = 8) {
    ASSERT_NO_FATAL_FAILURE(pressExact(pistonPath(i)));
    moveToWorld(pistonAt(i, lz), frames);
    hold(20);
    EXPECT_NEAR(z(i), lz, 2e-4f) << "piston " << i << " follows the finger";
    release();
  }
  // The same, then the snap.
  void movePiston(int i, float lz) {
    ASSERT_NO_FATAL_FAILURE(dragPistonTo(i, lz));
    stepSeconds(0.3f);
  }

  // Near in the world (1e-4).
  static ::testing::AssertionResult near(const eng::Vec3& a, const eng::Vec3& b, float tol = 1e-4f) {
    if (glm::length(a - b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is " << glm::length(a - b)
                                         << " from (" << b.x << ", " << b.y << ", " << b.z << ")";
  }
};

}  // namespace shell_test
