#pragma once
// The chapter room (tests/support/chapter_room.h) with a puzzle of chapter 15 in the place of
// its Hall/Puzzle (step 0 of 2, seen from the hall's start), driven through the real finger
// path of the puzzle room world. The hall's room script counts the reactions of step 0, live
// and restored, so that a step completed twice shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/component_registry.h"
#include "game/room/base_room_part.h"
#include "tests/game/chapters/ch15/counting_hall.h"
#include "tests/game/puzzles/puzzle_room_world.h"

namespace ch15_test {

using puzzle_room::kPuzzle;
using puzzle_room::vec;

class Ch15PuzzleWorld : public puzzle_room::PuzzleRoomWorld {
 protected:
  void SetUp() override {
    PuzzleRoomWorld::SetUp();
    VEL_REGISTER_COMPONENT(CountingHall);
  }

  // `type` with `fields` and `children` in the place of the puzzle at `transform` (its own
  // object without a shape or a collider), the hall counting its reactions; `edit` may change
  // more of the document. Fresh, or restored from the progress given to restoring().
  void loadCounted(const std::string& type, const nlohmann::json& fields, const nlohmann::json& children,
                   const nlohmann::json& transform, const std::function<void(nlohmann::json&)>& edit = {}) {
    loadWith(kPuzzle, type, fields, transform, children, [edit](nlohmann::json& doc) {
      nlohmann::json* o = objectAt(doc, kPuzzle);
      o->erase("collider");
      o->erase("shape");
      nlohmann::json* hall = objectAt(doc, "Hall");
      (*hall)["components"][0]["type"] = CountingHall::kTypeName;
      if (edit) edit(doc);
    });
  }

  CountingHall* hall() const { return comp<CountingHall>("Hall"); }
  int liveReactions() const { return hall() ? hall()->live : -1; }
  int restoredReactions() const { return hall() ? hall()->restored : -1; }

  // Taps the object at `path` on the whole pixel nearest its screen point (it must be the
  // first thing the touch ray meets there).
  void tapOn(const std::string& path) {
    ASSERT_NO_FATAL_FAILURE(pressAt(path));
    release();
  }
};

}  // namespace ch15_test
