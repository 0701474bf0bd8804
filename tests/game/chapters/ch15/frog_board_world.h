#pragma once
// The frog chess board in the chapter room, in the place of its puzzle (step 0), driven
// through the real finger path. The puzzle's object (no collider) holds Board, turned so that
// its local z is the world's up: the frogs lift toward the sky and slide along x, in a row 3
// units in front of the camera. Cells 0..4 lie at Board x -0.6, -0.3, 0, 0.3, 0.6: frogs A and
// B face right on cells 0 and 1, the hidden placeholder "Empty" is cell 2, frogs C and D face
// left on cells 3 and 4.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/chapters/ch15/qing_wa_qi_game.h"
#include "tests/game/chapters/ch15/ch15_puzzle_world.h"

namespace frog_test {

using ch15_test::kPuzzle;
inline constexpr const char* kLift = "varn_seg3";
inline constexpr const char* kSlide = "varn_stone_slider_loop";
inline constexpr float kDownZ = -0.0076f;
inline constexpr float kUpZ = 0.05f;
// The cells' names in their start order.
inline const std::vector<std::string> kStart = {"A", "B", "Empty", "C", "D"};

// The solution from the start, frog by frog (passStep 3, 1, 0, 3, 4, 1, 0, 4 written out here,
// so that a change of the board's shows).
inline const std::vector<std::string> kSolution = {"C", "B", "A", "C", "D", "B", "A", "D"};

inline float cellX(int cell) { return -0.6f + 0.3f * float(cell); }
inline std::string frogPath(const std::string& name) { return std::string(kPuzzle) + "/Board/" + name; }

class FrogBoardWorld : public ch15_test::Ch15PuzzleWorld {
 protected:
  // The board with `fields` over the defaults; `edit` may change the document further.
  void loadBoard(const nlohmann::json& fields = nlohmann::json::object(),
                 const std::function<void(nlohmann::json&)>& edit = {}) {
    nlohmann::json cells = nlohmann::json::array();
    nlohmann::json arr = nlohmann::json::array();
    for (int i = 0; i < 5; ++i) {
      const std::string& n = kStart[std::size_t(i)];
      nlohmann::json c = {{"name", n}, {"transform", {{"position", {cellX(i), 0, kDownZ}}, {"scale", 0.2}}}};
      nlohmann::json f = nlohmann::json::object();
      if (i >= 3) f["dir"] = -1;
      c["components"] = {{{"type", "QiDownItem"}, {"fields", f}}};
      if (n != "Empty") {
        c["collider"] = {{"type", "box"}};
        c["shape"] = "box";
      }
      cells.push_back(c);
      arr.push_back("./Board/" + n);
    }
    nlohmann::json all = {{"arr", arr}};
    for (auto& [k, v] : fields.items()) all[k] = v;
    const nlohmann::json children = {{{"name", "Board"}, {"transform", {{"rotation", {-90, 0, 0}}}}, {"children", cells}}};
    loadCounted("QingWaQiGame", all, children, {{"position", {0, -0.3, 3}}}, edit);
    ASSERT_NE(board(), nullptr) << log_.joined();
  }

  // ---- parts ----
  QingWaQiGame* board() const { return comp<QingWaQiGame>(kPuzzle); }
  // A cell's object by its name (the hidden placeholder too, which a search by path skips).
  eng::SceneObject* frogObj(const std::string& name) const {
    eng::SceneObject* o = find(std::string(kPuzzle) + "/Board");
    return o ? o->findChild(name) : nullptr;
  }
  QiDownItem* frog(const std::string& name) const {
    eng::SceneObject* o = frogObj(name);
    return o ? o->getComponent<QiDownItem>() : nullptr;
  }
  // The cells as the model holds them, by name ("_" for the placeholder): "AB_CD".
  std::string layout() const {
    std::string s;
    for (const auto& p : board()->arr) s += !p ? "?" : p.get() == frog("Empty") ? "_" : p->object()->name();
    return s;
  }
  // Where the frogs stand on the board, by their local x ("_" where none does): "AB_CD".
  std::string shownLayout() const {
    std::string s;
    for (int i = 0; i < 5; ++i) {
      std::string at = "_";
      for (const std::string& n : {"A", "B", "C", "D"})
        if (std::abs(frogObj(n)->localPosition().x - cellX(i)) < 1e-4f) at = n;
      s += at;
    }
    return s;
  }

  // ---- moves ----
  void tapFrog(const std::string& name) { ASSERT_NO_FATAL_FAILURE(tapOn(frogPath(name))); }
  // Frames until the move under way has ended (the frog set down and the board checked).
  int waitMove() { return framesUntil([this] { return !board()->moving(); }, 400); }
  // A tap on a frog and its whole move.
  void move(const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(tapFrog(name));
    ASSERT_TRUE(board()->moving()) << name << " did not move from " << layout();
    ASSERT_GT(waitMove(), 0) << name << "'s move never ended";
  }
  void moves(const std::vector<std::string>& names) {
    for (const std::string& n : names) ASSERT_NO_FATAL_FAILURE(move(n));
  }
};

}  // namespace frog_test
