#pragma once
// The mirrored lamp sliders in the chapter room, in the place of its puzzle (step 0, seen from
// the hall's start), driven through the real finger path (headless scripted fingers, the touch
// dispatch).
//
// Layout, in the board (the puzzle's child, unturned, so its x is the world's x): the pieces
// rest 0.0115 in front of the board's plane, mirror images of each other about the board's
// centre line. Lamp0 starts at (-0.3, 0) on an L-shaped groove up to (-0.3, 0.2) and left to
// (-0.7, 0.2); its mark tar0 lies at (-0.6, 0.2). Lamp1 starts at (0.3, 0) on the mirrored
// groove up to (0.3, 0.2) and right to (0.7, 0.2). Routes: Lamp0's route object stands at
// (-0.3, 0) and its two points end on the mark; Lamp1's at (0.3, 0), four points ending on
// (0.6, 0.2). The pieces are small boxes with colliders; the puzzle's own object has none. The
// hall's room script counts the reactions to the puzzle's step.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/math.h"
#include "engine/scene/component_registry.h"
#include "game/chapters/ch15/dengzhu_game.h"
#include "tests/game/chapters/ch15/counting_hall.h"
#include "tests/game/puzzles/puzzle_room_world.h"

namespace dengzhu_test {

using puzzle_room::kPuzzle;
using puzzle_room::vec;
inline constexpr const char* kLoop = "varn_stone_slider_loop";
inline constexpr float kLift = 0.0115f;

inline std::string lampPath(int i) { return std::string(kPuzzle) + "/Board/Lamp" + std::to_string(i); }
// A point of the board, at the pieces' depth.
inline eng::Vec3 at(float x, float y) { return eng::Vec3(x, y, kLift); }
inline const eng::Vec3 kMark = at(-0.6f, 0.2f);

class DengzhuWorld : public puzzle_room::PuzzleRoomWorld {
 protected:
  void SetUp() override {
    PuzzleRoomWorld::SetUp();
    VEL_REGISTER_COMPONENT(ch15_test::CountingHall);
  }

  // ---- loading ----
  // The puzzle; `edit` may change its fields and the board's children before loading.
  void loadLamps(const std::function<void(nlohmann::json& fields, nlohmann::json& board)>& edit = {}) {
    auto lamp = [](int i, float side, const nlohmann::json& route) {
      return nlohmann::json{
          {"name", "Lamp" + std::to_string(i)},
          {"transform", {{"position", vec(at(0.3f * side, 0))}, {"scale", 0.06}}},
          {"collider", {{"type", "box"}}},
          {"shape", "box"},
          {"components",
           {{{"type", "DengzhuItem"},
             {"fields",
              {{"ScreenDepth",
                {{"points", {vec(at(0.3f * side, -0.1f)), vec(at(0.3f * side, 0.2f)), vec(at(0.7f * side, 0.2f))}}}},
               {"path", {{"object", "../Route" + std::to_string(i)}, {"points", route}}}}}}}}};
    };
    nlohmann::json board = {
        lamp(0, -1, {{0, 0.2, 0}, {-0.3, 0.2, 0}}),
        lamp(1, 1, {{0, -0.1, 0}, {0, 0.2, 0}, {0.15, 0.2, 0}, {0.3, 0.2, 0}}),
        {{"name", "Route0"}, {"transform", {{"position", {-0.3, 0, 0}}}}},
        {{"name", "Route1"}, {"transform", {{"position", {0.3, 0, 0}}}}},
        {{"name", "Mark"}, {"transform", {{"position", vec(kMark)}}}},
    };
    nlohmann::json fields = {{"item0", "./Board/Lamp0"}, {"item1", "./Board/Lamp1"}, {"tar0", "./Board/Mark"}};
    if (edit) edit(fields, board);
    const nlohmann::json children = {{{"name", "Board"}, {"children", board}}};
    loadWith(kPuzzle, "DengzhuGame", fields, {{"position", {-1, 0, 3}}}, children, [](nlohmann::json& doc) {
      nlohmann::json* o = objectAt(doc, kPuzzle);
      o->erase("collider");
      o->erase("shape");
      (*objectAt(doc, "Hall"))["components"][0]["type"] = "CountingHall";
    });
  }

  // ---- parts ----
  DengzhuGame* lamps() const { return comp<DengzhuGame>(kPuzzle); }
  DengzhuItem* lamp(int i) const { return comp<DengzhuItem>(lampPath(i)); }
  eng::SceneObject* lampObj(int i) const { return find(lampPath(i)); }
  eng::SceneObject* board() const { return find(std::string(kPuzzle) + "/Board"); }
  ch15_test::CountingHall* hall() const { return find("Hall")->getComponent<ch15_test::CountingHall>(); }
  // A point of the board in the world.
  eng::Vec3 onBoard(const eng::Vec3& p) const { return board()->transformPoint(p); }
  // Where lamp i is, on the board.
  eng::Vec3 lampAt(int i) const { return lampObj(i)->localPosition(); }

  // ---- fingers ----
  // Presses lamp i and moves the finger onto the board point `to` in `frames` frames, then
  // holds it there `hold` frames (still pressed).
  void pull(int i, const eng::Vec3& to, int frames = 10, int hold = 8) {
    ASSERT_NO_FATAL_FAILURE(pressAt(lampPath(i)));
    moveBy(screenPointOf(onBoard(to)) - at_, frames);
    steps(hold);
  }
  // The same, then let go.
  void dragLampTo(int i, const eng::Vec3& to, int frames = 10, int hold = 8) {
    ASSERT_NO_FATAL_FAILURE(pull(i, to, frames, hold));
    release();
  }
  // Lamp i along its groove through the board points `way`, one pull, let go at the end.
  void dragLampAlong(int i, const std::vector<eng::Vec3>& way) {
    ASSERT_NO_FATAL_FAILURE(pressAt(lampPath(i)));
    for (const eng::Vec3& p : way) {
      moveBy(screenPointOf(onBoard(p)) - at_, 10);
      steps(8);
    }
    release();
  }

  static ::testing::AssertionResult near(const eng::Vec3& a, const eng::Vec3& b, float tol = 1e-4f) {
    if (glm::length(a - b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is " << glm::length(a - b)
                                         << " from (" << b.x << ", " << b.y << ", " << b.z << ")";
  }
};

}  // namespace dengzhu_test
