// The first chapter's guide in a small chapter 14: the guide step's way 0 -> 3 -> 4 -> 6 ->
// 7 -> 10 with its texts and back permission, the initial room's go-to parts and hint button
// by saved guide step, and the box that can always be left once its key is taken (the step
// moves on when the lid's catch is slid, not when the key has risen, and a cut-short rise
// still brings the key up).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/chapters/ch14/item0_pop.h"
#include "game/chapters/ch14/room_142.h"
#include "tests/game/chapters/ch14/room_scripts_world.h"

namespace {

using ch14_test::RoomScriptsWorld;

class GuideTest : public RoomScriptsWorld {
 protected:
  bool fingerShown() const { return FingerObjIn::instance() && FingerObjIn::instance()->shown(); }
  // The initial room's go-to part i may be entered.
  bool initOpen(int i) const { return open_("14", i); }
};

TEST_F(GuideTest, TheGuideWalksZeroThreeFourSixSevenTen) {
  ASSERT_NO_FATAL_FAILURE(open(0));
  EXPECT_EQ(guideStep(), 0);
  EXPECT_EQ(guideText(), "guide 1");
  EXPECT_FALSE(initOpen(2)) << "the box opens only after the first text";
  EXPECT_FALSE(hintShown());
  stepSeconds(InitRoom14::kFirstTextTime + InitRoom14::kNextStepDelay + 0.1f);
  EXPECT_EQ(guideText(), "guide 2");
  EXPECT_TRUE(initOpen(2));
  EXPECT_FALSE(initOpen(0));
  EXPECT_FALSE(initOpen(1));
  EXPECT_TRUE(script<InitRoom14>("")->isRun) << "the tap marker follows the box";

  // The box: entered 3, the catch, the slide (4 at once), the key (6).
  enter("14_2");
  EXPECT_EQ(guideStep(), 3);
  EXPECT_EQ(guideText(), "guide 3");
  EXPECT_FALSE(backAllowed());
  EXPECT_FALSE(script<InitRoom14>("")->isRun) << "the marker routine stops when the room is left";
  finish("Box/Catch");
  EXPECT_EQ(guideStep(), 3);
  EXPECT_TRUE(itemAt("Box/Handle")->hasReady);
  finish("Box/Handle");
  EXPECT_EQ(guideStep(), 4) << "the guide moves on with the slide itself";
  EXPECT_FALSE(itemAt("Box/Key")->hasReady) << "the key is not up yet";
  stepSeconds(2);
  EXPECT_TRUE(itemAt("Box/Key")->hasReady);
  EXPECT_EQ(guideText(), "guide 4");
  EXPECT_FALSE(backAllowed());
  finish("Box/Key");
  EXPECT_EQ(guideStep(), 6);
  EXPECT_EQ(guideText(), "guide 5");
  EXPECT_TRUE(backAllowed());
  EXPECT_TRUE(fingerShown());
  EXPECT_FALSE(Inventory::instance()->canUseItem);

  // Back in the initial room at 6: all closed, the item bar pointed at after 0.5 s.
  enter("14");
  EXPECT_FALSE(fingerShown()) << "leaving the box hides the finger pointer";
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(initOpen(i)) << i;
  stepSeconds(InitRoom14::kToolTipDelay + 0.1f);
  EXPECT_TRUE(Inventory::instance()->canUseItem);
  EXPECT_EQ(guideText(), "guide 6");

  // The key's close-up: 7, back blocked until text 7 shows.
  rm()->ShowToolWin("pop0");
  steps(1);
  EXPECT_EQ(guideStep(), 7);
  EXPECT_TRUE(find("Pops")->find("pop0/Tip")->activeSelf());
  EXPECT_FALSE(backAllowed());
  stepSeconds(Item0Pop::kInfoDelay + 0.1f);
  EXPECT_EQ(guideText(), "guide 7");
  EXPECT_TRUE(backAllowed());

  // Out of the close-up into the initial room: the flight to the lock.
  rm()->backToMain();
  settle(InitRoom14::kLockFlightTime + 0.5f);
  EXPECT_EQ(curPart(), "14_0_3");
  EXPECT_EQ(guideText(), "guide 8");
  EXPECT_FALSE(backAllowed());
  finish("Court/Lock/Demo");
  EXPECT_EQ(guideStep(), 10);
  EXPECT_EQ(guideText(), "guide 9");
  EXPECT_TRUE(backAllowed());
  EXPECT_TRUE(hintShown());
  EXPECT_EQ(gm()->curHintAction.get(), itemAt("Court/Lock/Hand"));
  EXPECT_TRUE(itemAt("Court/Lock/Hand")->hasReady);
  EXPECT_EQ(store_.getInt("isTStep").value_or(-1), 10) << "every step of the guide is saved";
}

// The initial room's go-to parts (0 the courtyard, 1 the back door, 2 the box) and the hint
// button on entry, by the saved guide step; 7 and up to 9 fly on to the lock.
struct GateCase {
  int t;
  bool court, back, box, hint, flies;
};

TEST_F(GuideTest, TheInitialRoomOpensByTheSavedGuideStep) {
  const GateCase cases[] = {
      {0, false, false, false, false, false},  // the box opens after the first text
      {3, false, false, true, false, false},   {4, false, false, true, false, false},
      {6, false, false, false, false, false},  {7, false, false, false, false, true},
      {8, true, true, true, true, true},       {10, true, true, true, true, false},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "guide step " << c.t);
    ASSERT_NO_FATAL_FAILURE(open(c.t));
    EXPECT_EQ(initOpen(0), c.court);
    EXPECT_EQ(initOpen(1), c.back);
    EXPECT_EQ(initOpen(2), c.box);
    EXPECT_EQ(hintShown(), c.hint);
    stepSeconds(InitRoom14::kLockFlightTime + 0.5f);
    EXPECT_EQ(curPart() == "14_0_3", c.flies) << curPart();
  }
}

// Restarted at 6 (the key taken): text 6 and the item bar after 0.5 s.
TEST_F(GuideTest, ARestartAtSixPointsAtTheKeyAgain) {
  ASSERT_NO_FATAL_FAILURE(open(6, {1, 1, 1}, {0}));
  stepSeconds(InitRoom14::kToolTipDelay + 0.1f);
  EXPECT_EQ(guideText(), "guide 6");
  EXPECT_TRUE(Inventory::instance()->canUseItem);
}

// A kill of every tween right after the slide: the guide is at 4, the key still comes up,
// and taking it lets the player out of the box.
TEST_F(GuideTest, AKillRightAfterTheSlideDoesNotLockTheBox) {
  ASSERT_NO_FATAL_FAILURE(open(3));
  enter("14_2");
  finish("Box/Catch");
  finish("Box/Handle");
  world_->tweens().killEvery();
  EXPECT_EQ(guideStep(), 4);
  stepSeconds(0.2f);
  world_->tweens().killEvery();  // the key's rise cut short too
  stepSeconds(0.2f);
  EXPECT_TRUE(itemAt("Box/Key")->hasReady);
  EXPECT_NEAR(at("Box/GetMc")->localPosition().y, Room142::kKeyHeight, 1e-5f);
  finish("Box/Key");
  EXPECT_EQ(guideStep(), 6);
  EXPECT_TRUE(backAllowed());
}

// A stop between the slide and the key's arrival, then a restart: the saved guide step is 4,
// the key is up and ready, and taking it lets the player out.
TEST_F(GuideTest, AStopWhileTheKeyRisesResumesAtFour) {
  ASSERT_NO_FATAL_FAILURE(open(3));
  enter("14_2");
  finish("Box/Catch");
  finish("Box/Handle");
  steps(3);
  ASSERT_NO_FATAL_FAILURE(reopen());
  EXPECT_EQ(guideStep(), 4);
  enter("14_2");
  EXPECT_EQ(guideText(), "guide 4");
  EXPECT_TRUE(itemAt("Box/Key")->hasReady);
  finish("Box/Key");
  EXPECT_EQ(guideStep(), 6);
  EXPECT_TRUE(backAllowed());
}

// An older save: the slide saved at 3. The restore brings the guide to 4, and the key lets
// the player out.
TEST_F(GuideTest, ASaveWithTheGuideBehindTheBoxIsBroughtForward) {
  ASSERT_NO_FATAL_FAILURE(open(3, {1, 1}));
  EXPECT_EQ(guideStep(), 4);
  enter("14_2");
  finish("Box/Key");
  EXPECT_EQ(guideStep(), 6);
  EXPECT_TRUE(backAllowed());
}

}  // namespace
