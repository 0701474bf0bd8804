// The tool-driven wheel on the desk (in the bell's place, step 1): nothing without its tool,
// with a wrong tool or a second time; started by dropping its tool on it, it completes at
// once and turns in 12 steps with its gears, moves the camera back to the hall at the fourth
// step, and gives input back at the twelfth.
#include <gtest/gtest.h>

#include <vector>

#include "game/components/rot_wheel0.h"
#include "tests/game/components/slide_rotate_world.h"

namespace {

using slide_rotate_test::kBell;
using slide_rotate_test::SlideRotateWorld;

constexpr const char* kPlaced = "FOY_Box_Medallion placed";
constexpr const char* kTurns = "FOY_BoxShell anim_medallion_turns";

class RotWheel0Test : public SlideRotateWorld {
 protected:
  // The wheel takes tool 0 (the wrench); two gears stand beside it on the desk and the view
  // for the camera's move stands in the hall.
  void loadWheel() {
    loadWith(kBell, "RotWheel0",
             {{"itemId", 0}, {"showObj", "./Medallion"}, {"seeInfo", "Hall/WheelView"},
              {"connRot", {"Hall/Desk/Gear0", "Hall/Desk/Gear1"}}},
             {{"position", {0.5, 0.6, 0}}, {"scale", 0.3}},
             nlohmann::json::array({{{"name", "Medallion"}, {"shape", "cylinder"}}}), [](nlohmann::json& doc) {
               nlohmann::json& desk = (*objectAt(doc, "Hall/Desk"))["children"];
               desk.push_back({{"name", "Gear0"}, {"transform", {{"position", {-0.5, 0.6, 0}}}}});
               desk.push_back({{"name", "Gear1"}, {"transform", {{"position", {-0.8, 0.6, 0}}}}});
               (*objectAt(doc, "Hall"))["children"].push_back(
                   {{"name", "WheelView"}, {"transform", {{"rotation", {15, -10, 0}}}}});
             });
  }
  RotWheel0* wheel() const { return comp<RotWheel0>(kBell); }
  eng::SceneObject* medallion() const { return find(kBell)->findChild("Medallion"); }
  eng::SceneObject* gear(int i) const { return find(i == 0 ? "Hall/Desk/Gear0" : "Hall/Desk/Gear1"); }
  // On the desk with tools 0 and 1 in the bar.
  void onDeskWithTools() {
    ASSERT_NO_FATAL_FAILURE(take("Hall/Wrench"));
    ASSERT_NO_FATAL_FAILURE(take("Hall/Lens"));
    enterNow("90_0");
    ASSERT_EQ(curPart(), "90_0");
    ASSERT_EQ(sceneHitAt(screenPointOf(kBell)), find(kBell));
    sounds_.clear();
  }
  // Whether nothing started: the wheel waits for its tool, untouched.
  void expectUntouched() {
    EXPECT_TRUE(wheel()->canPlay);
    EXPECT_FALSE(wheel()->hasFinish);
    EXPECT_FALSE(stepSaved(1));
    EXPECT_FALSE(medallion()->activeSelf());
    EXPECT_EQ(played(kPlaced), 0);
    steps(30);
    EXPECT_EQ(wheel()->step, 0);
    EXPECT_TRUE(turnedBy(find(kBell), eng::Vec3(1, 0, 0), 0));
    EXPECT_TRUE(input().isOn());
  }
};

TEST_F(RotWheel0Test, WithoutItsToolNothingStarts) {
  ASSERT_NO_FATAL_FAILURE(loadWheel());
  ASSERT_NO_FATAL_FAILURE(onDeskWithTools());
  EXPECT_FALSE(medallion()->activeSelf()) << "hidden until used";
  EXPECT_EQ(wheel()->acceptsToolId(), 0);

  SCOPED_TRACE("a plain tap, the tool held but not selected");
  tap(screenPointOf(kBell));
  expectUntouched();
  EXPECT_EQ(heldKey(), "0|1");

  SCOPED_TRACE("the wrong tool dropped on it");
  dragSlotTo(1, screenPointOf(kBell));
  expectUntouched();
  EXPECT_EQ(heldKey(), "0|1") << "a wrong tool is kept";
}

TEST_F(RotWheel0Test, ItsToolDroppedOnItStartsTwelveStepsWithTheGearsAndTheCameraMove) {
  ASSERT_NO_FATAL_FAILURE(loadWheel());
  ASSERT_NO_FATAL_FAILURE(onDeskWithTools());
  const eng::Quat gearRest = gear(0)->localRotation();
  dragSlotTo(0, screenPointOf(kBell));

  // Completed at once: the tool used up and shown in place, the step saved, input off.
  EXPECT_TRUE(wheel()->hasFinish);
  EXPECT_TRUE(stepSaved(1));
  EXPECT_EQ(heldKey(), "1");
  EXPECT_TRUE(medallion()->activeSelf());
  EXPECT_FALSE(wheel()->canPlay);
  EXPECT_EQ(wheel()->acceptsToolId(), -1);
  EXPECT_EQ(played(kPlaced), 1);
  EXPECT_FALSE(input().isOn());

  // Step 1 ends 0.2 + 0.225 s after the drop, each further one 0.23 + 0.225 s after the one
  // before (a frame may be lost to each chained tween); record when each one came.
  std::vector<int> stepFrame(RotWheel0::kSteps + 1, -1);
  int turnsAt = -1, cameraAt = -1, inputAt = -1;
  bool inputOnEarly = false;
  for (int n = 1; n <= 400 && inputAt < 0; ++n) {
    steps(1);
    if (turnsAt < 0 && played(kTurns) > 0) turnsAt = n;
    if (stepFrame[std::size_t(wheel()->step)] < 0) stepFrame[std::size_t(wheel()->step)] = n;
    if (cameraAt < 0 && rig()->isMoving()) cameraAt = n;
    if (input().isOn()) {
      if (wheel()->step < RotWheel0::kSteps) inputOnEarly = true;
      inputAt = n;
    }
  }
  EXPECT_NEAR(turnsAt, 12, 1) << "the turn starts 0.2 s after the drop";
  EXPECT_NEAR(stepFrame[1], (RotWheel0::kStartDelay + RotWheel0::kStepTime) * 60, 1.5f);
  for (int k = 2; k <= RotWheel0::kSteps; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(stepFrame[std::size_t(k)] - stepFrame[std::size_t(k - 1)],
                (RotWheel0::kStepPause + RotWheel0::kStepTime) * 60, 1.0f);
  }
  EXPECT_NEAR(cameraAt, stepFrame[RotWheel0::kCameraStep], 1) << "the camera leaves at the fourth step";
  EXPECT_FALSE(inputOnEarly) << "input stays off while the wheel turns, the camera move's end included";
  EXPECT_EQ(inputAt, stepFrame[RotWheel0::kSteps]) << "input comes back with the twelfth step";
  EXPECT_EQ(played(kTurns), 1);

  // The camera went back to the desk's parent, the hall, with the wheel's view.
  EXPECT_EQ(curPart(), "90");
  EXPECT_LT(eng::quatAngle(rig()->object()->rotation(), find("Hall/WheelView")->rotation()), 0.1f);

  // Twelve steps of (-15, 0, 0): half a turn; each gear twelve of (0, 0, -5).
  EXPECT_EQ(wheel()->step, RotWheel0::kSteps);
  EXPECT_TRUE(turnedBy(find(kBell), eng::Vec3(1, 0, 0), -180));
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(turnedBy(gear(i), eng::Vec3(0, 0, 1), -60, gearRest));
  }
  steps(60);
  EXPECT_EQ(wheel()->step, RotWheel0::kSteps) << "it stops after twelve";

  SCOPED_TRACE("a second try does nothing");
  sounds_.clear();
  wheel()->onToolDrop(eng::Finger{});
  EXPECT_EQ(wheel()->onDown(eng::Finger{}), nullptr);
  steps(30);
  EXPECT_EQ(wheel()->step, RotWheel0::kSteps);
  EXPECT_EQ(played(kPlaced), 0);
}

TEST_F(RotWheel0Test, WhileDraggedItsToolLightsUpOverIt) {
  ASSERT_NO_FATAL_FAILURE(loadWheel());
  ASSERT_NO_FATAL_FAILURE(onDeskWithTools());
  struct Case {
    std::size_t slot;
    bool lit;
  };
  for (const Case c : {Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE(c.slot);
    const eng::Vec2 from = slotPoint(c.slot), to = screenPointOf(kBell);
    press(from);
    for (int k = 1; k <= 20; ++k) moveTo(from + (to - from) * (float(k) / 20));
    EXPECT_EQ(bar()->allItem[c.slot]->tempCanUse, c.lit);
    moveTo(emptyPoint());
    release();
    EXPECT_FALSE(wheel()->hasFinish) << "released elsewhere";
  }
}

TEST_F(RotWheel0Test, ARestoredWheelHasItsToolInPlaceAndAllTwelveStepsTurned) {
  restoring({1, 1, 0, 0, 0, 0, 0, 0, 0});
  ASSERT_NO_FATAL_FAILURE(loadWheel());  // the chapter has started and restored
  EXPECT_TRUE(wheel()->hasFinish);
  EXPECT_FALSE(wheel()->canPlay);
  EXPECT_EQ(wheel()->step, RotWheel0::kSteps);
  EXPECT_TRUE(medallion()->activeSelf());
  // The scene gives the wheel and the gears no rotation of their own.
  const eng::Quat scenePose(1, 0, 0, 0);
  EXPECT_TRUE(turnedBy(find(kBell), eng::Vec3(1, 0, 0), -180, scenePose));
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(turnedBy(gear(i), eng::Vec3(0, 0, 1), -60, scenePose));
  steps(60);
  EXPECT_EQ(played(kTurns), 0) << "nothing plays again";
  EXPECT_TRUE(input().isOn());
}

}  // namespace
