// The dial turned by circling the finger, through the fingers and the touch dispatch: it
// follows the finger round whatever its tilt and axis, stops at its clamp limits, and its
// triggers fire once per entry and exit; the trigger range test by itself; the point on
// the dial's plane without a camera.
#include <gtest/gtest.h>

#include <cmath>

#include "game/components/kest_room_drag_rotate.h"
#include "tests/game/components/drag_world.h"
#include "tests/support/log_capture.h"

namespace {

using drag_test::around;
using eng::Vec2;
using eng::Vec3;

nlohmann::json dial(const Vec3& tilt, const Vec3& axis, bool clamp = false,
                    const Vec3& mark = Vec3(0.3f, 0, 0)) {
  return drag_test::itemDoc("KestRoomDragRotate",
                            {{"Tilt", {tilt.x, tilt.y, tilt.z}}, {"Axis", {axis.x, axis.y, axis.z}}, {"Clamp", clamp}},
                            nlohmann::json::array({{{"name", "Mark"}, {"transform", {{"position", {mark.x, mark.y, mark.z}}}}}}));
}

class DragRotateTest : public drag_test::DragWorldTest {
 protected:
  KestRoomDragRotate* dr() const { return comp<KestRoomDragRotate>(); }
  Vec2 centre() const { return screenPointOf(drag_test::kItem); }
  // The mark's direction from the dial's centre on the screen, degrees counter-clockwise.
  float markAngle() const {
    const Vec2 d = screenPointOf("Hall/Switch/Mark") - centre();
    return std::atan2(d.y, d.x) * eng::kRad2Deg;
  }
  // Circles the finger around the dial's screen centre, 40 pixels out, starting right of it.
  void circle(float degrees) {
    ASSERT_EQ(sceneHitAt(centre() + Vec2(40, 0)), find(drag_test::kItem));
    play(autoplay::circleAround(centre(), centre() + Vec2(40, 0), degrees, 10));
  }
};

struct TurnCase {
  const char* what;
  Vec3 tilt;
  Vec3 axis;
};

TEST_F(DragRotateTest, ItTurnsWithTheFingerWhateverItsTiltAndAxis) {
  const TurnCase cases[] = {
      {"tilted (90, 0, 0), the default axis: facing away from the camera", {90, 0, 0}, {0, 1, 0}},
      {"tilted (-90, 0, 0), the default axis: facing the camera", {-90, 0, 0}, {0, 1, 0}},
      {"upright, its axis away from the camera", {0, 0, 0}, {0, 0, 1}},
      {"upright, its axis toward the camera", {0, 0, 0}, {0, 0, -1}},
      {"turned 35 degrees aside", {0, 35, 0}, {0, 0, 1}},
  };
  for (const TurnCase& c : cases)
    for (const float turn : {90.0f, -90.0f, 200.0f}) {
      SCOPED_TRACE(std::string(c.what) + ", finger " + std::to_string(int(turn)));
      startWith(dial(c.tilt, c.axis));
      const float before = markAngle();
      const float angleBefore = dr()->Angle;
      circle(turn);
      EXPECT_NEAR(around(markAngle() - before), around(turn), 8) << "the mark follows the finger round";
      // A dial seen at a slant turns by a little more or less than the finger's angle on
      // the screen, while the mark still stays under the finger.
      EXPECT_NEAR(std::abs(dr()->Angle - angleBefore), std::abs(turn), 15) << "by about the angle circled";
      EXPECT_FALSE(dr()->oldPointSet) << "forgotten once the finger lifted";
    }
}

TEST_F(DragRotateTest, ClampedItStopsAtItsLimits) {
  for (const float turn : {150.0f, -150.0f}) {
    SCOPED_TRACE(turn);
    startWith(dial({90, 0, 0}, {0, 1, 0}, /*clamp=*/true));
    float least = 0, most = 0;
    play(autoplay::circleAround(centre(), centre() + Vec2(40, 0), turn, 10), [&] {
      least = std::min(least, dr()->Angle);
      most = std::max(most, dr()->Angle);
    });
    EXPECT_GE(least, dr()->ClampMin);
    EXPECT_LE(most, dr()->ClampMax);
    EXPECT_EQ(std::abs(dr()->Angle), 45.0f) << "held at the limit";
  }
}

struct InsideCase {
  float angle;
  bool clamp;
  bool inside;
};

TEST(DragRotateTrigger, InsideItsArcStrictlyUnclampedAndInclusivelyClamped) {
  KestRoomDragRotate::Trigger t;
  t.Angle = 0;
  t.Arc = 20;
  const InsideCase cases[] = {
      {365, false, true}, {351, false, true}, {350, false, false}, {10, false, false}, {9.9f, false, true},
      {-9.9f, false, true}, {-370, false, false}, {720, false, true}, {180, false, false},
      {10, true, true},   {-10, true, true},  {10.01f, true, false}, {365, true, false}, {351, true, false},
      {0, true, true},
  };
  for (const InsideCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.angle) + (c.clamp ? " clamped" : " unclamped"));
    EXPECT_EQ(t.IsInside(c.angle, c.clamp), c.inside);
  }
  t.Angle = 175;  // a range across the half turn
  EXPECT_TRUE(t.IsInside(-179, false));
  EXPECT_FALSE(t.IsInside(-179, true));
}

TEST_F(DragRotateTest, TriggersFireOncePerEntryAndExitInListOrder) {
  startWith(dial({90, 0, 0}, {0, 1, 0}));
  std::vector<std::string> events;
  dr()->Triggers.resize(2);
  dr()->Triggers[0].Angle = 30;
  dr()->Triggers[0].Arc = 20;
  dr()->Triggers[1].Angle = 35;
  dr()->Triggers[1].Arc = 40;
  for (int i = 0; i < 2; ++i) {
    dr()->Triggers[i].OnEnter().listeners.push_back([&events, i] { events.push_back("enter" + std::to_string(i)); });
    dr()->Triggers[i].OnExit().listeners.push_back([&events, i] { events.push_back("exit" + std::to_string(i)); });
  }
  struct Stop {
    float angle;
    std::vector<std::string> fired;
  };
  const Stop stops[] = {
      {0, {}}, {25, {"enter0", "enter1"}}, {28, {}}, {45, {"exit0"}}, {60, {"exit1"}}, {390, {"enter0", "enter1"}},
  };
  for (const Stop& s : stops) {
    SCOPED_TRACE(s.angle);
    events.clear();
    dr()->Angle = s.angle;
    steps(3);
    EXPECT_EQ(events, s.fired);
  }
}

TEST_F(DragRotateTest, WithoutACameraThePointStaysAndTheErrorIsLogged) {
  startWith(dial({90, 0, 0}, {0, 1, 0}));
  dr()->oldPoint = Vec2(0.1f, 0.2f);
  world_->destroy(find("CameraRig/MainCamera"));
  steps(1);
  vtest::LogCapture log;
  EXPECT_EQ(dr()->GetPoint(Vec2(300, 300)), Vec2(0.1f, 0.2f));
  EXPECT_EQ(log.count(KestRoomDragRotate::kNoCamera, eng::log::Level::Error), 1);
}

TEST_F(DragRotateTest, ARayAlongTheDialsPlaneOrAwayFromItKeepsThePreviousPoint) {
  // Edge on: the upright dial with its axis across the view.
  startWith(dial({0, 0, 0}, {1, 0, 0}));
  dr()->oldPoint = Vec2(0.5f, -0.5f);
  // The ray through the screen's centre runs straight ahead, along the dial's plane.
  EXPECT_EQ(dr()->GetPoint(screenSize() * 0.5f), Vec2(0.5f, -0.5f)) << "a ray along the plane";
  // The plane through the dial, seen from behind its camera: a ray pointing away misses.
  startWith(dial({0, 0, 0}, {0, 0, 1}));
  dr()->oldPoint = Vec2(0.25f, 0.75f);
  find(drag_test::kItem)->setPosition(Vec3(-2, 1.6f, -3));
  EXPECT_EQ(dr()->GetPoint(Vec2(300, 300)), Vec2(0.25f, 0.75f));
}

}  // namespace
