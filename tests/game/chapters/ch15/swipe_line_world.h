#pragma once
// The lotus pad line in the chapter room, in the place of its puzzle (step 0, seen from the
// hall's start), driven through the real finger path (headless scripted fingers, the touch
// dispatch), or move by move through the puzzle's own arrival check for the searches.
//
// Layout: the puzzle's object (no collider) holds the pool, turned so that its local x (the
// pads' in/out axis) points away from the camera and its y/z plane faces it, scale 2. Pad i
// lies in the grid at row i / 3, the middle row backwards, 0.15 apart in the pool's units, at
// local x 0.054 (in line); pads carry no collider. The flower, a small box with a collider,
// starts on pad 0. The hall's room script counts the reactions to the puzzle's step.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/math.h"
#include "engine/scene/component_registry.h"
#include "game/chapters/ch15/hehua_item.h"
#include "game/chapters/ch15/swipe_line_game.h"
#include "tests/game/chapters/ch15/counting_hall.h"
#include "tests/game/puzzles/puzzle_room_world.h"

namespace swipe_line_test {

using puzzle_room::kPuzzle;
using puzzle_room::vec;
inline constexpr const char* kLoop = "varn_stone_slider_loop_smooth";
inline constexpr const char* kStone = "varn_stone_slider_00";
inline constexpr float kSpacing = 0.15f;
// The periods the scene is advised to give: they never trap the flower, by either rule.
inline const std::vector<int> kAdvised = {0, 2, 3, 2, 3, 2, 3, 2, 0};

inline std::string padPath(int i) { return std::string(kPuzzle) + "/Pool/Pad" + std::to_string(i); }
inline std::string flowerPath() { return std::string(kPuzzle) + "/Pool/Flower"; }

// Pad i's place in line, in the pool.
inline eng::Vec3 padAt(int i) {
  const int r = i / 3;
  const int c = r == 1 ? 2 - i % 3 : i % 3;
  return eng::Vec3(0.054f, kSpacing * float(1 - r), kSpacing * float(c - 1));
}

// What a search over the flower's moves found.
struct LineSearch {
  std::size_t states = 0;
  std::vector<SwipeLineState> shutIn;   // no step at all
  std::vector<SwipeLineState> trapped;  // no way to the last pad
  std::vector<std::string> mismatches;  // the puzzle and its rule moved apart
  bool solvable = false;                // the last pad can be reached from the start
};

}  // namespace swipe_line_test

// For the tests' messages.
inline void PrintTo(SwipeLineRule::Guard g, std::ostream* os) { *os << (g == SwipeLineRule::Guard::Ahead ? "Ahead" : "Sides"); }

namespace swipe_line_test {

inline std::string describe(const SwipeLineState& s) {
  std::string pads;
  for (int i = 0; i < 9; ++i) pads += s.in(i) ? 'I' : '.';
  return "pad " + std::to_string(s.moveIndex) + " move " + std::to_string(s.moveTimes) + " line " + pads;
}

class SwipeLineWorld : public puzzle_room::PuzzleRoomWorld {
 protected:
  void SetUp() override {
    PuzzleRoomWorld::SetUp();
    VEL_REGISTER_COMPONENT(ch15_test::CountingHall);
  }

  // ---- loading ----
  // The line with the periods `periods`; `edit` may change the puzzle's fields and children
  // before loading (missing pads, other arrays).
  void loadLine(const std::vector<int>& periods = kAdvised,
                const std::function<void(nlohmann::json& fields, nlohmann::json& pool)>& edit = {}) {
    nlohmann::json pool = nlohmann::json::array();
    nlohmann::json arr = nlohmann::json::array();
    for (int i = 0; i < 9; ++i) {
      pool.push_back({{"name", "Pad" + std::to_string(i)},
                      {"transform", {{"position", vec(padAt(i))}, {"scale", 0.1}}},
                      {"shape", "box"},
                      {"components", {{{"type", "HeHuaLineItem"}}}}});
      arr.push_back("./Pool/Pad" + std::to_string(i));
    }
    pool.push_back({{"name", "Flower"},
                    {"transform", {{"position", vec(padAt(0))}, {"scale", 0.05}}},
                    {"collider", {{"type", "box"}}},
                    {"shape", "box"},
                    {"components", {{{"type", "HehuaItem"}}}}});
    nlohmann::json fields = {{"arr", arr}, {"curItem", "./Pool/Flower"}, {"segNumArr", periods}};
    if (edit) edit(fields, pool);
    const nlohmann::json children = {
        {{"name", "Pool"}, {"transform", {{"rotation", {0, -90, 0}}, {"scale", 2}}}, {"children", pool}}};
    loadWith(kPuzzle, "SwipeLineGame", fields, {{"position", {-1, 0, 3}}}, children, [](nlohmann::json& doc) {
      nlohmann::json* o = objectAt(doc, kPuzzle);
      o->erase("collider");
      o->erase("shape");
      (*objectAt(doc, "Hall"))["components"][0]["type"] = "CountingHall";
    });
  }

  // ---- parts ----
  SwipeLineGame* line() const { return comp<SwipeLineGame>(kPuzzle); }
  HeHuaLineItem* pad(int i) const { return comp<HeHuaLineItem>(padPath(i)); }
  eng::SceneObject* flowerObj() const { return find(flowerPath()); }
  ch15_test::CountingHall* hall() const { return find("Hall")->getComponent<ch15_test::CountingHall>(); }
  eng::SceneObject* pool() const { return find(std::string(kPuzzle) + "/Pool"); }
  // Pad i's place in line, in the world.
  eng::Vec3 padWorld(int i) const { return pool()->transformPoint(padAt(i)); }
  // Which pads are in line, as "IIII.IIII".
  std::string inLine() const {
    std::string s;
    for (int i = 0; i < 9; ++i) s += pad(i)->canPass ? 'I' : '.';
    return s;
  }
  // The flower rests on pad i (within the arrival circle).
  bool flowerOn(int i) const { return glm::length(flowerObj()->localPosition() - padAt(i)) < SwipeLineGame::kArrive; }

  // ---- fingers ----
  // Presses the flower, moves the finger onto pad `to`'s place in `frames` frames, holds it
  // there for `hold` frames (the flower catches up), and lets go.
  void dragFlowerTo(int to, int frames = 8, int hold = 12) {
    ASSERT_NO_FATAL_FAILURE(pressAt(flowerPath()));
    moveBy(screenPointOf(padWorld(to)) - at_, frames);
    steps(hold);
    release();
  }
  // Presses the flower and drags it toward the world point `to` (held).
  void pressAndPull(const eng::Vec3& to, int frames = 8, int hold = 12) {
    ASSERT_NO_FATAL_FAILURE(pressAt(flowerPath()));
    moveBy(screenPointOf(to) - at_, frames);
    steps(hold);
  }

  // ---- the puzzle move by move ----
  // Puts the line into state `s`: the flower on its pad, the counter, which pads are in.
  void setLine(const SwipeLineState& s) {
    SwipeLineGame* g = line();
    g->moveIndex = s.moveIndex;
    g->moveTimes = s.moveTimes;
    for (int i = 0; i < 9; ++i)
      if (HeHuaLineItem* p = g->pad(i)) p->canPass = s.in(i);
    flowerObj()->setLocalPosition(padAt(s.moveIndex));
  }
  // The flower set down on pad `to` and the puzzle's arrival check run: the line afterwards.
  SwipeLineState arriveOn(int to) {
    flowerObj()->setLocalPosition(padAt(to));
    line()->upDateItem();
    return line()->lineState();
  }

  // Every state the flower can walk into from the puzzle's start, each move made by the puzzle
  // itself (arriveOn) and checked against its rule's own step; a step onto the last pad is a
  // win and is not made. Then the states with no way to the last pad.
  LineSearch searchLine(std::size_t limit = 20000) {
    // Every move logs a line at information level.
    eng::log::setMinLevel(eng::log::Level::Warning);
    SwipeLineGame* g = line();
    const SwipeLineRule& rule = g->rule();
    LineSearch out;
    std::map<SwipeLineState, std::size_t> id;
    std::vector<SwipeLineState> states;
    std::vector<std::vector<std::size_t>> into;
    std::vector<bool> wins;
    auto add = [&](const SwipeLineState& s) {
      auto [it, fresh] = id.emplace(rule.normalized(s), states.size());
      if (fresh) {
        states.push_back(rule.normalized(s));
        into.emplace_back();
        wins.push_back(false);
      }
      return it->second;
    };
    add(g->lineState());
    for (std::size_t k = 0; k < states.size() && k < limit; ++k) {
      const SwipeLineState s = states[k];
      std::vector<int> next;
      for (int to : {s.moveIndex - 1, s.moveIndex + 1})
        if (to >= 0 && to < 9 && s.in(to)) next.push_back(to);
      if (next.empty()) out.shutIn.push_back(s);
      for (int to : next) {
        if (to == 8) {
          wins[k] = true;
          continue;
        }
        setLine(s);
        const SwipeLineState got = arriveOn(to);
        const SwipeLineState want = rule.stepTo(s, to);
        if (rule.normalized(got) != rule.normalized(want))
          out.mismatches.push_back(describe(s) + " -> pad " + std::to_string(to) + ": the puzzle gave " + describe(got) +
                                   ", its rule " + describe(want));
        into[add(got)].push_back(k);
      }
    }
    const std::vector<bool> good = SwipeLineRule::withWayToWin(into, wins);
    for (std::size_t k = 0; k < states.size(); ++k)
      if (!good[k]) out.trapped.push_back(states[k]);
    out.states = states.size();
    out.solvable = !good.empty() && good[0];
    eng::log::setMinLevel(eng::log::Level::Info);
    return out;
  }
};

}  // namespace swipe_line_test
