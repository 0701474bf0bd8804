#pragma once
// The chapter room (tests/support/chapter_room.h) with the piece under test in the place of
// its Hall/Puzzle (step 0 of 2, seen from the hall's start), driven through the real finger
// path with the finger, sound and rotation helpers of the slide-rotate world. The worlds of
// the puzzle families' tests and of the chapters' puzzle tests build on it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/math.h"
#include "tests/game/components/slide_rotate_world.h"
#include "tests/support/chapter_room.h"

namespace puzzle_room {

inline constexpr const char* kPuzzle = vtest::kChapterRoomPuzzle;
inline const slide_rotate_test::HostScene kHost{vtest::kChapterRoom, vtest::kChapterRoomNumber,
                                                vtest::kChapterRoomSteps};

inline nlohmann::json vec(const eng::Vec3& v) { return {v.x, v.y, v.z}; }

class PuzzleRoomWorld : public slide_rotate_test::SlideRotateWorld {
 protected:
  PuzzleRoomWorld() { host_ = kHost; }

  // `type` with `fields` and `children` in the place of the puzzle at `transform`, without a
  // shape of its own; its own object keeps a box collider of `collider` size only when that
  // is not null. Fresh, or restored from the progress given to restoring().
  void loadPuzzle(const std::string& type, const nlohmann::json& fields, const nlohmann::json& children,
                  const nlohmann::json& transform, const nlohmann::json& collider) {
    loadWith(kPuzzle, type, fields, transform, children, [collider](nlohmann::json& doc) {
      nlohmann::json* o = objectAt(doc, kPuzzle);
      if (collider.is_null())
        o->erase("collider");
      else
        (*o)["collider"] = {{"type", "box"}, {"size", collider}};
      o->erase("shape");
    });
  }

  eng::SceneObject* obj(const std::string& path) const { return find(path); }

  // Presses on the whole pixel nearest the object's screen point (the ray must reach the
  // object first), so that whole-pixel moves give exact angles.
  void pressAt(const std::string& path) {
    const eng::Vec2 p(std::round(screenPointOf(path).x), std::round(screenPointOf(path).y));
    ASSERT_EQ(sceneHitAt(p), find(path)) << path << " is not the first thing under its screen point";
    press(p);
    at_ = p;
  }
};

}  // namespace puzzle_room
