// The drag components' gesture generators, each played through the scripted fingers and
// the touch dispatch on the workshop with its first step replaced: the trace finishes the
// step (or is empty where the finger cannot). They are looked up by class name as the
// class table will hold them.
#include "tools/autoplay/drag_gestures.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/components/drag_world.h"

namespace {

using eng::Vec2;

// Handle is a child of Body, so it travels with the drawer. A smaller multiplier asks for a longer
// pull: at 1/64 pulling down is enough, while 0.0005, about 31 times smaller, needs more than the
// screen's height and makes the trace go on sideways.
nlohmann::json drawer(float multiplier, bool canDrag = true) {
  return drag_test::itemDoc("KestRoomChouTi",
                            {{"body", "./Body"}, {"bashou", "./Body/Handle"}, {"bashouTar", {-40, 0, 0}},
                             {"Multiplier", multiplier}, {"canDrag", canDrag}},
                            nlohmann::json::array({{{"name", "Body"}, {"children", {{{"name", "Handle"}}}}}}));
}

// The last point lies almost straight above the first, so a finger going directly from start to
// end would miss the two corners at x 0.4. Dampening -1 is the unsmoothed case, 6 the smoothed
// one.
nlohmann::json track(float dampening) {
  return drag_test::itemDoc(
      "KestRoomDragPath",
      {{"Target", "./Slider"}, {"path", {{"points", {{0, 0, 0}, {0.4, 0, 0}, {0.4, 0.4, 0}, {0, 0.5, 0}}}}},
       {"Dampening", dampening}},
      nlohmann::json::array({{{"name", "Slider"}}}));
}

nlohmann::json pathDrawer() {
  return drag_test::itemDoc("KestRoomDragPathBaShou",
                            {{"Target", "./Drawer"}, {"path", {{"points", {{0, 0, 0}, {0, 0, -0.2}}}}},
                             {"bashou", "./Handle"}, {"bashouTar", {-30, 0, 0}}},
                            nlohmann::json::array({{{"name", "Drawer"}}, {{"name", "Handle"}}}),
                            {{"position", {-2, 0, 3}}, {"rotation", {-90, 0, 0}}});
}

// The cases below pair dir 0 with up, 1 with down, 2 with left and 3 with right.
nlohmann::json swipe(int dir) { return drag_test::itemDoc("KestRoomSwipeDir", {{"dir", dir}}); }

struct GestureCase {
  const char* what;
  nlohmann::json item;
  bool finishes;  // false: the trace is empty
};

class DragGesturesTest : public drag_test::DragWorldTest {
 protected:
  void SetUp() override {
    DragWorldTest::SetUp();
    autoplay::GestureGenerators::resetToTable();
    // The lines of the class table.
    autoplay::GestureGenerators::add("KestRoomChouTi", autoplay::pullDrawer);
    autoplay::GestureGenerators::add("KestRoomDragPath", autoplay::dragAlongTrack);
    autoplay::GestureGenerators::add("KestRoomDragPathBaShou", autoplay::dragAlongTrack);
    autoplay::GestureGenerators::add("KestRoomSwipeDir", autoplay::swipeItsWay);
  }
  // The generators are shared by the whole process, so the lines added in SetUp are dropped here
  // before another test can look them up.
  void TearDown() override {
    autoplay::GestureGenerators::resetToTable();
    DragWorldTest::TearDown();
  }
};

TEST_F(DragGesturesTest, EachTraceFinishesItsComponentsStepThroughTheFingers) {
  const GestureCase cases[] = {
      {"a drawer: pulled down past its travel", drawer(1.0f / 64), true},
      {"a drawer needing more than the screen: down, then sideways", drawer(0.0005f), true},
      {"a locked drawer: nothing to do", drawer(1.0f / 64, false), false},
      {"a part on a track with corners", track(-1), true},
      {"a part on a track, smoothed", track(6), true},
      {"a drawer on a track", pathDrawer(), true},
      {"a swipe up", swipe(0), true},
      {"a swipe down", swipe(1), true},
      {"a swipe left", swipe(2), true},
      {"a swipe right", swipe(3), true},
  };
  for (const GestureCase& c : cases) {
    SCOPED_TRACE(c.what);
    startWith(c.item);
    // The lookup goes by the step's class name, so a missing or wrong line in SetUp fails here as
    // well as a wrong generator.
    const autoplay::FingerTrace t = autoplay::GestureGenerators::forContext(context());
    if (!c.finishes) {
      EXPECT_TRUE(t.empty());
      continue;
    }
    // The front sample is read next, so an empty trace has to end the test here.
    ASSERT_FALSE(t.empty());
    ASSERT_EQ(sceneHitAt(t.front().at), find(drag_test::kItem)) << "the trace starts on the item";
    // Only contacts are held to the screen's bounds; the position of a lifted sample does not
    // matter.
    for (const autoplay::FingerFrame& f : t)
      if (f.down) {
        ASSERT_GE(f.at.x, 0);
        ASSERT_GE(f.at.y, 0);
        ASSERT_LE(f.at.x, screenSize().x);
        ASSERT_LE(f.at.y, screenSize().y);
      }
    play(t);
    // A smoothed part is still catching up when the finger lifts, so the step gets a second to
    // finish and save before it is checked.
    stepSeconds(1);
    EXPECT_TRUE(step()->hasFinish);
    EXPECT_TRUE(stepSaved());
    EXPECT_TRUE(input().isOn());
  }
}

TEST_F(DragGesturesTest, AFinishedStepOrAnotherClassGetsNoTrace) {
  startWith(drawer(1.0f / 64), /*stepDone=*/true);
  EXPECT_TRUE(autoplay::pullDrawer(context()).empty());
  // The generators are called directly here, past the lookup by name, so they meet a swipe step
  // they were not written for and have to refuse it themselves.
  startWith(swipe(0));
  vtest::LogCapture log;
  EXPECT_TRUE(autoplay::pullDrawer(context()).empty());
  EXPECT_TRUE(autoplay::dragAlongTrack(context()).empty());
  // The warning gives the step's own class first and then the one the generator wanted. Only
  // pullDrawer's message is checked.
  EXPECT_TRUE(log.hasAt(eng::log::Level::Warning, "KestRoomSwipeDir: not a KestRoomChouTi"));
}

}  // namespace
