// The mirrored lamp sliders solved by their solver through the real finger path, in the chapter
// room: one drag along a groove puts lamp 0 on its mark, from the start, after the player moved
// the pieces, and, where lamp 0's groove does not reach the mark, by lamp 1 mirrored.
#include "tools/autoplay/ch15/dengzhu_solvers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/game/chapters/ch15/dengzhu_world.h"

namespace {

using dengzhu_test::at;
using dengzhu_test::kPuzzle;

class DengzhuSolverTest : public dengzhu_test::DengzhuWorld {};

TEST_F(DengzhuSolverTest, OneDragPutsLampZeroOnItsMark) {
  using Edit = std::function<void(nlohmann::json&, nlohmann::json&)>;
  struct Case {
    const char* what;
    Edit edit;
    std::function<void()> before;
    int dragged;  // the lamp the trace presses
  };
  const Edit none;
  // Lamp 0's groove only up and down: the mark lies off it.
  const Edit upright = [](nlohmann::json&, nlohmann::json& b) {
    b[0]["components"][0]["fields"]["ScreenDepth"]["points"] = {puzzle_room::vec(at(-0.3f, -0.1f)),
                                                                 puzzle_room::vec(at(-0.3f, 0.2f))};
  };
  const Case cases[] = {
      {"from the start", none, [] {}, 0},
      {"lamp 0 moved up", none, [this] { dragLampTo(0, at(-0.3f, 0.18f)); }, 0},
      {"lamp 1 moved (lamp 0 mirrored)", none,
       [this] { dragLampAlong(1, {at(0.3f, 0.2f), at(0.5f, 0.2f)}); }, 0},
      {"lamp 0's groove misses the mark", upright, [] {}, 1},
      {"lamp 0's groove misses the mark, lamp 0 moved", upright,
       [this] { dragLampTo(0, at(-0.3f, 0.1f)); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(loadLamps(c.edit));
    c.before();
    ASSERT_FALSE(lamps()->hasFinish);
    const autoplay::FingerTrace t = autoplay::slideLampOntoMark(contextFor(kPuzzle));
    ASSERT_FALSE(t.empty()) << log_.joined();
    EXPECT_EQ(sceneHitAt(t.front().at), lampObj(c.dragged)) << "the trace presses lamp " << c.dragged;
    play(t);
    EXPECT_TRUE(lamps()->hasFinish) << "lamp 0 " << lamps()->goalDistance() << " from its mark";
    EXPECT_EQ(hall()->live, 1);
    EXPECT_TRUE(autoplay::slideLampOntoMark(contextFor(kPuzzle)).empty()) << "nothing more once solved";
  }
}

// While the hint plays the solver waits; with the mark out of reach of both grooves it makes no
// move, logged.
TEST_F(DengzhuSolverTest, ItWaitsForTheHintAndMakesNoMoveWhenNoGrooveReaches) {
  ASSERT_NO_FATAL_FAILURE(loadLamps());
  lamps()->showTip();
  EXPECT_TRUE(autoplay::slideLampOntoMark(contextFor(kPuzzle)).empty());

  ASSERT_NO_FATAL_FAILURE(loadLamps([](nlohmann::json&, nlohmann::json& b) { b[4]["transform"]["position"] = {0, -0.5, 0.0115}; }));
  EXPECT_TRUE(autoplay::slideLampOntoMark(contextFor(kPuzzle)).empty());
  EXPECT_TRUE(log_.hasAt(eng::log::Level::Warning, "neither lamp's groove leads lamp 0 onto its mark")) << log_.joined();
}

}  // namespace
