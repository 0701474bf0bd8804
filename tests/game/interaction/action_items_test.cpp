// The action items on the workshop: the step contract (a finished item stays finished),
// taking and using tools with their hints, the restore of a used tool, the pop-up tool ids,
// and the double-tap spot that returns to the hall.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "game/core/tool_data.h"
#include "game/interaction/base_action_item.h"
#include "game/interaction/d_down_item.h"
#include "game/interaction/get_item.h"
#include "game/interaction/use_item.h"
#include "tests/game/interaction/interaction_world.h"

namespace {

using interaction::InteractionTest;

using ActionItemsTest = InteractionTest;

// ---- the step contract ----

TEST_F(ActionItemsTest, AFinishedItemIsNeitherSavedNorAnsweredAgain) {
  BaseActionItem* sw = item("Hall/Switch");
  // Clearing the log here makes the later counts cover only the saves made by finishStep.
  log_.clear();
  sw->finishStep(true);
  EXPECT_EQ(stepKey(), "1|0|0|0|0|0|0|0|0");
  EXPECT_TRUE(part("90_1")->canOn) << "the hall's step0 revealed the shelf";
  EXPECT_EQ(log_.count("saveOneStep"), 1);

  // The reaction set this flag to true, so putting it back to false by hand makes a second
  // reaction visible.
  part("90_1")->canOn = false;
  sw->finishStep(true);
  sw->finishStep(false);
  sw->finishStep();
  EXPECT_EQ(log_.count("saveOneStep"), 1) << "no second save";
  EXPECT_FALSE(part("90_1")->canOn) << "no second reaction";
  EXPECT_TRUE(input().isOn()) << "finishStep() still gives input back";
}

TEST_F(ActionItemsTest, AnItemInACloseUpKnowsTheToolThatOpensIt) {
  // The item was given its tool id when the scene was set up; the test only reads it.
  BaseActionItem* seal = part("pop_0")->allActionItem[0].get();
  EXPECT_EQ(seal->needPopByToolId, 1) << "pop0 is the close-up of the workshop's tool 1";

  struct Case {
    std::span<const ToolItem> table;
    const char* popName;
    const char* partId;
    int tool;
  };
  // The tool table is searched by the close-up's name first, then the number at the end of the
  // part id is used, and -1 means neither gave an answer. In the fourth row the table's 1 wins
  // over the 0 in "pop_0".
  const Case cases[] = {
      {ToolData::Tool_18, "pop5", "pop_5", 5},     // tools 5 and 6 share it: the first
      {ToolData::Tool_18, "pop13", "pop_13", 13},  // past the one-digit ids
      {ToolData::Tool_14, "pop12", "pop_12", 12},  // no tool has it: the number in the id
      {ToolData::Tool_90, "pop0", "pop_0", 1},
      {ToolData::Tool_90, "lamp", "pop_x", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popName);
    // The current table is static state that the lookup reads, so it has to be set before each
    // call.
    ToolData::curToolArr = c.table;
    EXPECT_EQ(popToolIdFor(c.popName, c.partId), c.tool);
  }
}

// ---- taking ----

TEST_F(ActionItemsTest, AToolOutsideTheCurrentPartCannotBeTaken) {
  rig()->gotoRoomOnNow(part("90_0"));
  ASSERT_EQ(rm()->curRoom.get(), part("90_0"));
  GetItem* wrench = find("Hall/Wrench")->getComponent<GetItem>();
  EXPECT_FALSE(wrench->enabled());
  // The press is sent straight to the item, past the usual hit test, so the refusal has to come
  // from the item itself.
  EXPECT_EQ(wrench->onDown(eng::Finger{}), nullptr);
  EXPECT_FALSE(wrench->hasFinish);
  EXPECT_EQ(heldKey(), "");
  // The bar has five slots, and -1 stands for an empty one.
  EXPECT_EQ(slotIds(), (std::vector<int>{-1, -1, -1, -1, -1}));
}

TEST_F(ActionItemsTest, TheHintTakesATool) {
  GetItem* lens = find("Hall/Lens")->getComponent<GetItem>();
  EXPECT_TRUE(lens->canShowTip());
  lens->showTip();
  EXPECT_TRUE(lens->hasFinish);
  // The held key lists tool ids: the lens is tool 1 and the wrench is tool 0.
  EXPECT_EQ(heldKey(), "1");
  EXPECT_EQ(stepKey(), "0|0|0|0|0|0|1|0|0");
  EXPECT_FALSE(lens->object()->activeSelf());
}

// ---- using ----

TEST_F(ActionItemsTest, TheHintFliesTheHeldToolToItsTarget) {
  EXPECT_FALSE(socket()->canShowTip()) << "not while the tool is elsewhere";
  take("Hall/Wrench");
  ASSERT_TRUE(socket()->canShowTip());
  Item* wrench = slot(0);
  EXPECT_EQ(bar()->tipItem.get(), wrench);

  socket()->showTip();
  EXPECT_FALSE(input().isOn()) << "the player waits for the demonstration";
  EXPECT_TRUE(wrench->ghostShown());
  const eng::Vec2 target = screenPointOf("Hall/Socket");
  // The distance is measured in screen space before any frame runs, so the later check shows real
  // progress and not just a ghost that exists.
  const float start = glm::length(ghostOf(wrench)->screenRect().center() - target);
  steps(36);  // 0.6 s of 1.25 s
  // The ghost is fetched again after the frames instead of being kept from before, and checked
  // before it is used.
  ASSERT_NE(ghostOf(wrench), nullptr);
  const float halfway = glm::length(ghostOf(wrench)->screenRect().center() - target);
  EXPECT_LT(halfway, start);
  EXPECT_GT(halfway, 1.0f);
  EXPECT_FALSE(socket()->hasFinish);

  // With the 36 frames before, this makes 81 frames or 1.35 s, just past the end of the flight.
  // The tool is applied on arrival, not when the hint starts.
  steps(45);  // past 1.25 s
  EXPECT_TRUE(socket()->hasFinish);
  EXPECT_TRUE(socketShown());
  EXPECT_EQ(heldKey(), "");
  // Two fields are set because taking the wrench and using it on the socket are separate steps,
  // each saved in its own place.
  EXPECT_EQ(stepKey(), "0|0|0|0|0|1|0|1|0");
  EXPECT_TRUE(input().isOn());
  EXPECT_FALSE(socket()->canShowTip());
}

TEST_F(ActionItemsTest, AUsedToolIsShownInPlaceAfterARestart) {
  take("Hall/Wrench");
  dragSlotTo(0, screenPointOf("Hall/Socket"), 20);
  ASSERT_TRUE(socket()->hasFinish);
  // Only messages from the restart should count, not those from taking and dragging the tool.
  log_.clear();
  restart();
  EXPECT_TRUE(socket()->hasFinish);
  EXPECT_TRUE(socketShown());
  EXPECT_FALSE(socket()->enabled());
  EXPECT_EQ(slotIds(), (std::vector<int>{-1, -1, -1, -1, -1}));
  EXPECT_EQ(log_.count("Need override doSaveFinish"), 0) << "both tool items restore themselves";
  // The message after the check is built only when the check fails, so front() is never called on
  // an empty list.
  EXPECT_TRUE(errors().empty()) << errors().front();
}

// The value is the id of the tool the target waits for. Since 0 is a real tool, "nothing" has to
// be -1 and cannot be tested as zero.
TEST_F(ActionItemsTest, ATargetTakesOnlyADroppedTool) {
  EXPECT_EQ(socket()->acceptsToolId(), 0);
  // A plain tap on the target, with a tool held but none dragged, applies nothing.
  take("Hall/Wrench");
  tapItem("Hall/Socket");
  EXPECT_FALSE(socket()->hasFinish);
  EXPECT_EQ(heldKey(), "0");

  dragSlotTo(0, screenPointOf("Hall/Socket"), 20);
  EXPECT_TRUE(socket()->hasFinish);
  EXPECT_EQ(socket()->acceptsToolId(), -1) << "a finished target takes nothing more";
}

// ---- the double-tap spot ----

TEST_F(ActionItemsTest, TwoQuickTapsOnTheMatGoBackToTheHall) {
  struct Case {
    int framesApart;  // between the two presses
    bool back;
  };
  const Case cases[] = {{24, true}, {36, false}};  // 0.4 s and 0.6 s
  for (const Case& c : cases) {
    SCOPED_TRACE(c.framesApart);
    // Each case starts from a fresh scene, so a return to the hall in the first case cannot affect
    // the second.
    restart();
    rig()->gotoRoomOnNow(part("90_0"));
    ASSERT_EQ(rm()->curRoom.get(), part("90_0"));
    const eng::Vec2 mat = screenPointOf("Hall/Desk/Mat");
    // This makes sure the mat is the object hit at that point; otherwise a tap caught by something
    // in front would look like a failed double tap.
    ASSERT_EQ(sceneHitAt(mat), find("Hall/Desk/Mat"));
    tap(mat);
    // The first tap uses two frames itself, so they are taken off the wait: 22 further frames put
    // the presses 24 frames apart.
    steps(c.framesApart - 2);
    tap(mat);
    waitForInput();
    steps(5);
    EXPECT_EQ(rm()->curRoom.get(), c.back ? part("90") : part("90_0"));
    EXPECT_FALSE(item("Hall/Desk/Mat") && item("Hall/Desk/Mat")->hasFinish) << "the spot never finishes";
  }
}

}  // namespace
