// The item bar on the workshop, through the real finger path: taking tools (they fly into
// the bar and are saved), dragging them onto use-targets, taps that open close-ups, the
// restore at a restart, the slot column growing and closing up, multi-piece tools and the
// hint's checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/core/tool_data.h"
#include "game/interaction/inventory.h"
#include "game/interaction/item.h"
#include "game/interaction/use_item.h"
#include "tests/game/interaction/interaction_world.h"
#include "tests/game/interaction/step_tools.h"

namespace {

using interaction::InteractionTest;

// Adds views of a slot's images to the workshop fixture. The tests take tools by tapping room
// items, drag or tap the slots frame by frame, and after each action compare the bar, the room and
// the saved strings, which must agree.
class InventoryTest : public InteractionTest {
 protected:
  // The opacity of every image of a slot's ghost (empty before its first touch).
  std::vector<float> ghostAlphas(const Item* s) const {
    std::vector<float> out;
    // Inactive objects are included, because the opacities are also read after a release, when the
    // ghost is hidden.
    if (eng::UiRect* g = s->dragCont.get())
      for (eng::UiImage* img : g->object()->getComponentsInChildren<eng::UiImage>(true)) out.push_back(img->color.a);
    return out;
  }
  std::vector<eng::UiImage*> slotImages(const Item* s) const {
    // Landed images are children of `showCont`, while flying ones hang under the bar itself, so
    // this counts only what has arrived.
    return s->showCont->object()->getComponentsInChildren<eng::UiImage>(true);
  }
};

// ---- the column ----

TEST_F(InventoryTest, TheBarStartsWithFiveEmptySlotsInAColumn) {
  ASSERT_EQ(bar()->allItem.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    Item* s = slot(i);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->id, -1);
    EXPECT_FALSE(s->hasItem);
    EXPECT_EQ(s->object()->parent(), bar()->cont->object());
    // The first slot sits at -65 and each next one 88 lower, so the fifth is at -417.
    EXPECT_FLOAT_EQ(slotY(i), -65.0f - 88.0f * float(i));
    EXPECT_FLOAT_EQ(rectOf(s)->localPosition().x, 0.0f);
    EXPECT_FALSE(s->enabled()) << "no per-frame work without flying images";
    EXPECT_FALSE(s->isItemSelectShown());
  }
  EXPECT_FLOAT_EQ(bar()->initContPosy, bar()->cont->localPosition().y);
  EXPECT_EQ(HeldToolDrag::current(), bar());
}

TEST_F(InventoryTest, ATappedToolFliesIntoTheFirstSlotAndIsSaved) {
  // Both points are taken before the tap, since the wrench is hidden once it is taken and the
  // flight's length is worked out from them.
  const eng::Vec2 from = screenPointOf("Hall/Wrench");
  const eng::Vec2 slotAt = slotPoint(0);
  tapItem("Hall/Wrench");
  // The tool and its step are saved at the tap, while the image is still in the air, so a game
  // closed during the flight keeps both. The wrench is tool 0 and its step is the sixth entry.
  EXPECT_EQ(heldKey(), "0");
  EXPECT_EQ(stepKey(), "0|0|0|0|0|1|0|0|0");
  EXPECT_EQ(find("Hall/Wrench"), nullptr) << "the taken tool is hidden";

  Item* s = slot(0);
  EXPECT_EQ(s->id, 0);
  EXPECT_FALSE(s->hasItem) << "not usable while flying";
  ASSERT_EQ(s->allShowImg.size(), 1u);
  eng::UiImage* img = s->allShowImg[0].image.get();
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->object()->parent(), bar()->object()) << "it flies above the slots";
  EXPECT_TRUE(s->enabled());

  // 1400 interface units a second (the canvas is at scale 1 here), counted from the frame
  // the tool was taken: the press and the release frame have moved it already.
  const int frames = 2 + waitLanded();
  const float perFrame = 1400.0f / 60.0f;
  // At about 23.3 units a frame, a flight of 700 units takes 30 frames. The last, partial step is
  // rounded up, and one frame of tolerance covers where the counting starts.
  EXPECT_NEAR(frames, std::ceil(glm::length(slotAt - from) / perFrame), 1.0);

  EXPECT_TRUE(s->hasItem);
  EXPECT_TRUE(s->allShowImg.empty());
  EXPECT_FALSE(s->enabled()) << "per-frame work ends with the flight";
  // On landing the image moves from the bar to its slot, so it scrolls and shifts with the column
  // from then on.
  EXPECT_EQ(img->object()->parent(), s->showCont->object());
  EXPECT_EQ(img->sprite, "Tool/90/item0.png");
  EXPECT_EQ(img->rect()->size(), eng::Vec2(60.0f));
  EXPECT_LT(glm::length(img->rect()->screenRect().center() - slotAt), 1e-3f);
  EXPECT_EQ(slotIds(), (std::vector<int>{0, -1, -1, -1, -1}));
}

// ---- dragging ----

TEST_F(InventoryTest, DroppingTheToolOnItsTargetUsesItUp) {
  take("Hall/Wrench");
  Item* s = slot(0);
  const eng::Vec2 target = screenPointOf("Hall/Socket");
  // The drop finds its target by a ray through the finger, so the socket has to be the first thing
  // hit there, although it is not drawn yet.
  ASSERT_EQ(sceneHitAt(target), find("Hall/Socket"));
  EXPECT_FALSE(socketShown()) << "the target is invisible until the tool is applied";

  const eng::Vec2 from = slotPoint(0);
  press(from);
  // The press alone selects the tool and builds the ghost; only a move makes the ghost visible.
  EXPECT_EQ(touch()->curTouchObj.get(), s);
  EXPECT_TRUE(bar()->hasSelection());
  EXPECT_EQ(bar()->selectedToolId(), 0);
  ASSERT_NE(ghostOf(s), nullptr);
  EXPECT_FALSE(ghostOf(s)->object()->activeSelf()) << "hidden until the finger moves";

  const eng::Vec2 away = from + eng::Vec2(-200, -40);
  moveTo(away);
  EXPECT_TRUE(s->ghostShown());
  EXPECT_LT(glm::length(ghostOf(s)->screenRect().center() - away), 1e-3f) << "the ghost follows the finger";
  EXPECT_EQ(ghostAlphas(s), std::vector<float>{0.22f}) << "half tint away from a target";
  // The last of the sixteen moves ends exactly on the target. With the earlier move the release
  // comes 18 frames, 0.3 s, after the press, which is long enough to count as a drop and not a
  // tap.
  for (int k = 1; k <= 16; ++k) moveTo(away + (target - away) * (float(k) / 16));
  EXPECT_EQ(ghostAlphas(s), std::vector<float>{1.0f}) << "full tint over the socket";
  release();

  EXPECT_TRUE(socket()->hasFinish);
  EXPECT_TRUE(socketShown()) << "the applied tool shows in place";
  // The socket's step is the eighth entry. The wrench's own step, the sixth, stays done.
  EXPECT_EQ(stepKey(), "0|0|0|0|0|1|0|1|0");
  EXPECT_EQ(heldKey(), "") << "the used tool leaves the saved list";
  // When the last tool goes, the key is removed rather than stored as an empty string.
  EXPECT_FALSE(store_.has("getToolArr90"));
  EXPECT_FALSE(bar()->hasSelection());
  EXPECT_EQ(bar()->allItem.size(), 5u) << "an empty slot closes the column";
  EXPECT_EQ(slotIds(), (std::vector<int>{-1, -1, -1, -1, -1}));
  EXPECT_TRUE(input().isOn());
}

// Whatever moment a kill picks, the store holds a tool exactly when its step says so: every
// state it makes durable while tools are taken and used (by a drop, and by the hint's flight)
// agrees with the saved steps.
TEST_F(InventoryTest, ATakenOrUsedToolIsStoredOnlyWithItsStep) {
  // Works out from the chapter's steps which tools must be held after any set of finished ones, so
  // the check does not depend on the bar's own bookkeeping.
  const vtest::StepTools plan = vtest::StepTools::of(*gm());
  std::vector<std::string> states, wrong;
  // Runs for each state the store makes durable, so it also sees states between two frames that a
  // check after the action would miss.
  store_.onDurable([&](const eng::MemoryStore& st) {
    std::vector<int> steps, held;
    std::stringstream ss(st.getString("finishStepArr90").value_or("")), ts(st.getString("getToolArr90").value_or(""));
    for (std::string x; std::getline(ss, x, '|');) steps.push_back(std::stoi(x));
    for (std::string x; std::getline(ts, x, '|');) held.push_back(std::stoi(x));
    // The saved list is in the order of taking, which does not matter here, so it is sorted before
    // the comparison.
    std::sort(held.begin(), held.end());
    // A dash stands for a missing key, so it cannot be mistaken for a stored empty string.
    const std::string state = st.getString("finishStepArr90").value_or("-") + " / " +
                              st.getString("getToolArr90").value_or("-");
    // Saves that change neither string are folded into one, which leaves one entry for each real
    // change.
    if (states.empty() || states.back() != state) states.push_back(state);
    if (held != plan.heldAfter(steps)) wrong.push_back(state);
  });
  take("Hall/Wrench");
  take("Hall/Lens");
  dragSlotTo(0, screenPointOf("Hall/Socket"), 24);
  ASSERT_TRUE(socket()->hasFinish);
  // The callback refers to local variables, while the store belongs to the fixture and outlives
  // this function, so it is detached before they go.
  store_.onDurable({});
  EXPECT_EQ(wrong, std::vector<std::string>{}) << "states where the tools and the steps disagree";
  // Three actions give exactly three states, and in each one the step and the tool list change
  // together. A save of one before the other would add an entry between them.
  EXPECT_EQ(states, (std::vector<std::string>{"0|0|0|0|0|1|0|0|0 / 0", "0|0|0|0|0|1|1|0|0 / 0|1",
                                              "0|0|0|0|0|1|1|1|0 / 1"}));
}

TEST_F(InventoryTest, AToolDroppedOnAnotherToolsTargetStaysInTheBar) {
  take("Hall/Lens");
  Item* s = slot(0);
  const eng::Vec2 target = screenPointOf("Hall/Socket");
  // 24 frames are 0.4 s, a real drop, so the tool stays because the target refuses it and not
  // because the release counted as a tap.
  dragSlotTo(0, target, 24);
  EXPECT_FALSE(socket()->hasFinish);
  EXPECT_FALSE(socketShown());
  EXPECT_EQ(heldKey(), "1");
  EXPECT_EQ(slotIds(), (std::vector<int>{1, -1, -1, -1, -1}));
  EXPECT_TRUE(s->hasItem);
  EXPECT_FALSE(s->ghostShown()) << "the ghost goes when the finger lifts";
  EXPECT_EQ(ghostAlphas(s), std::vector<float>{0.22f}) << "it never brightened over the wrong target";
  EXPECT_FALSE(bar()->hasSelection());
  EXPECT_EQ(rm()->curPopRoom.get(), nullptr) << "a drop opens no close-up";
}

// A release before 0.25 s is a tap: it applies nothing, even over the right target.
TEST_F(InventoryTest, OnlyADropAppliesTheTool) {
  take("Hall/Wrench");
  const eng::Vec2 target = screenPointOf("Hall/Socket");
  dragSlotTo(0, target, 12);  // 0.2 s
  EXPECT_FALSE(socket()->hasFinish);
  EXPECT_EQ(heldKey(), "0");
  EXPECT_FALSE(slot(0)->ghostShown());
  EXPECT_FALSE(bar()->hasSelection());
  // The short release counts as a tap on the slot, which would open a close-up for a tool that has
  // one.
  EXPECT_TRUE(touch()->isMain) << "the wrench has no close-up to open";

  dragSlotTo(0, target, 18);  // 0.3 s
  EXPECT_TRUE(socket()->hasFinish);
  EXPECT_EQ(heldKey(), "");
}

// ---- taps and close-ups ----

TEST_F(InventoryTest, ATapOpensTheToolsCloseUpAndTheNextTapClosesIt) {
  take("Hall/Lens");
  Item* lens = slot(0);
  log_.clear();
  tap(slotPoint(0));
  // The close-up is named after tool 1, the lens, but is pop0: close-ups have their own numbers.
  EXPECT_EQ(countLines("ShowToolWin>>pop0"), 1);
  EXPECT_EQ(rm()->curPopRoom.get(), part("pop_0"));
  EXPECT_EQ(touch()->cam.get(), touch()->popCam.get()) << "touches go through the close-ups' camera";
  EXPECT_TRUE(lens->isItemSelectShown());
  EXPECT_FALSE(lens->ghostShown());
  EXPECT_FALSE(bar()->hasSelection()) << "a tap leaves nothing to apply";
  EXPECT_EQ(heldKey(), "1");
  EXPECT_TRUE(item("Pops/pop0/Seal")->enabled()) << "the seal inside the close-up can be touched";

  steps(30);
  tap(slotPoint(0));
  EXPECT_EQ(rm()->curPopRoom.get(), nullptr);
  EXPECT_TRUE(touch()->isMain);
  // Closing the close-up returns to the same room part, so the player's place in the room is not
  // lost.
  EXPECT_EQ(rm()->curRoom.get(), part("90"));
  EXPECT_FALSE(lens->isItemSelectShown());

  // Opened again and closed with the back button: the highlight follows the close-up.
  steps(30);
  tap(slotPoint(0));
  ASSERT_TRUE(lens->isItemSelectShown());
  steps(30);
  tap(find("UI/BackBtn")->getComponent<eng::UiRect>()->screenRect().center());
  EXPECT_EQ(rm()->curPopRoom.get(), nullptr);
  EXPECT_FALSE(lens->isItemSelectShown());
}

TEST_F(InventoryTest, InChapter18ToolSixOpensTheCloseUpOfToolFive) {
  // Only the tool table is swapped, the room remains the workshop; the fixture's TearDown puts the
  // table back.
  ToolData::curToolArr = ToolData::Tool_18;
  // Filling a slot from the save involves no flight, so the tool is usable at once and no frames
  // need to pass before the tap.
  bar()->pickUpItemBySave(ToolData::Tool_18[6]);
  Item* s = slot(0);
  EXPECT_EQ(s->id, 6);
  EXPECT_EQ(s->popShow, "pop5");
  EXPECT_TRUE(s->hasItem);
  log_.clear();
  tap(slotPoint(0));
  EXPECT_EQ(countLines("ShowToolWin>>pop5"), 1);
  EXPECT_EQ(errors(), std::vector<std::string>{"ShowToolWin: no close-up named \"pop5\""})
      << "the workshop has no pop5; the request names it";
  // A close-up that cannot be found must leave the touches with the main camera, or the room would
  // no longer answer the finger.
  EXPECT_TRUE(touch()->isMain);
}

TEST_F(InventoryTest, TouchingASlotThatIsStillFillingScrollsTheBar) {
  tapItem("Hall/Wrench");
  // The tool is still in the air, so the slot does not take the press and it falls through to the
  // bar behind it.
  ASSERT_FALSE(slot(0)->hasItem);
  eng::UiRect* cont = bar()->cont.get();
  const float rest = bar()->initContPosy;
  press(slotPoint(0));
  EXPECT_EQ(touch()->curTouchObj.get(), bar());
  EXPECT_FALSE(bar()->hasSelection());
  moveTo(slotPoint(0) + eng::Vec2(0, -30));
  // The column follows the finger one to one: 30 units down for a finger moved down by 30.
  EXPECT_FLOAT_EQ(cont->localPosition().y, rest - 30);
  release();
  steps(16);  // 0.27 s
  EXPECT_FLOAT_EQ(cont->localPosition().y, rest) << "the column slides back to rest";

  // The area between the slots scrolls it too.
  const eng::Vec2 back = find("UI/Bar/Back")->getComponent<eng::UiRect>()->screenRect().min + eng::Vec2(4, 4);
  press(back);
  EXPECT_EQ(touch()->curTouchObj.get(), bar());
  release();
}

// ---- restart ----

TEST_F(InventoryTest, ARestartRestoresTheHeldToolsInOrderWithoutFlying) {
  take("Hall/Lens");
  take("Hall/Wrench");
  // The lens, tool 1, is taken first, so the saved order differs from the order of the ids and a
  // restore that sorted them would be noticed.
  ASSERT_EQ(heldKey(), "1|0");
  ASSERT_EQ(stepKey(), "0|0|0|0|0|1|1|0|0");

  // The old world is destroyed here, and pointers to its slots and items with it; everything below
  // is looked up again.
  restart();
  EXPECT_EQ(slotIds(), (std::vector<int>{1, 0, -1, -1, -1}));
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    Item* s = slot(i);
    EXPECT_TRUE(s->hasItem);
    EXPECT_TRUE(s->allShowImg.empty()) << "restored without animation";
    EXPECT_FALSE(s->enabled());
    ASSERT_EQ(slotImages(s).size(), 1u);
    EXPECT_EQ(slotImages(s)[0]->sprite, "Tool/90/item" + std::to_string(s->id) + ".png");
  }
  EXPECT_EQ(bar()->allPopItem.size(), 1u) << "the lens has a close-up";
  EXPECT_EQ(find("Hall/Lens"), nullptr) << "taken tools stay taken";
  EXPECT_EQ(find("Hall/Wrench"), nullptr);
  EXPECT_EQ(heldKey(), "1|0");

  // A restored tool must also work: the wrench is dragged from the second slot, and the lens
  // before it keeps its place.
  dragSlotTo(1, screenPointOf("Hall/Socket"), 20);
  EXPECT_TRUE(socket()->hasFinish);
  EXPECT_EQ(heldKey(), "1");
  EXPECT_EQ(slotIds(), (std::vector<int>{1, -1, -1, -1, -1}));
}

// ---- the column grows and closes up ----

TEST_F(InventoryTest, ASixthToolAddsASlotAndUsedSlotsCloseUp) {
  // The test needs six different tools, so it borrows another chapter's table. They are picked up
  // directly, all from the place of one room item, because the workshop has no items for them.
  ToolData::curToolArr = ToolData::Tool_14;
  const eng::Vec3 from = find("Hall/Switch")->position();
  const float barHeight = rectOf(bar())->size().y;
  for (int i = 0; i < 6; ++i) bar()->pickUpItem(i, from, true);
  ASSERT_EQ(bar()->allItem.size(), 6u);
  // Five places of 88 below the first slot, at -505.
  EXPECT_FLOAT_EQ(slotY(5), -65.0f - 5 * 88.0f);
  // The bar's background grows by one place with the sixth slot, so the slot is not left
  // hanging below it over the room.
  EXPECT_FLOAT_EQ(rectOf(bar())->size().y, barHeight + 88.0f);
  const eng::Rect sixth = rectOf(slot(5))->screenRect();
  EXPECT_TRUE(rectOf(bar())->screenRect().contains(sixth.min) && rectOf(bar())->screenRect().contains(sixth.max));
  waitLanded();
  steps(20);
  EXPECT_EQ(heldKey(), "0|1|2|3|4|5");

  // The middle of the column: the slots below move up by one place over 0.45 s.
  bar()->useToolById(2);
  // The slot of tool 2 is removed from the list at once, and the saved list with it; only the
  // positions take time to follow.
  EXPECT_EQ(slotIds(), (std::vector<int>{0, 1, 3, 4, 5})) << "no empty slot: five remain";
  EXPECT_FLOAT_EQ(rectOf(bar())->size().y, barHeight) << "five slots: the authored height again";
  EXPECT_EQ(heldKey(), "0|1|3|4|5");
  steps(12);  // 0.2 s
  // Tool 3 now has index 2 and is on its way from -329 to -241, so a position strictly between the
  // two shows that the column glides and does not jump.
  EXPECT_LT(slotY(2), -65.0f - 2 * 88.0f);
  EXPECT_GT(slotY(2), -65.0f - 3 * 88.0f);
  // 12 + 16 frames are about 0.47 s, just past the end of the move.
  steps(16);  // past 0.45 s
  for (std::size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(slotY(i), -65.0f - 88.0f * float(i)) << i;

  // With exactly five, using one adds an empty slot at the bottom.
  bar()->useToolById(0);
  // The column never has fewer than five slots: four tools are left, so an empty slot, id -1,
  // fills the last place.
  EXPECT_EQ(slotIds(), (std::vector<int>{1, 3, 4, 5, -1}));
  steps(30);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(slotY(i), -65.0f - 88.0f * float(i)) << i;
  EXPECT_FLOAT_EQ(bar()->cont->localPosition().y, bar()->initContPosy);
}

TEST_F(InventoryTest, UsingAToolThatIsNotHeldChangesNothing) {
  take("Hall/Wrench");
  log_.clear();
  bar()->useToolById(2);
  // The request is answered with a log line only; neither the slots nor the saved list are
  // touched.
  EXPECT_EQ(countLines("Don't find tool with id 2"), 1);
  EXPECT_EQ(heldKey(), "0");
  EXPECT_EQ(slotIds(), (std::vector<int>{0, -1, -1, -1, -1}));
}

// A tool of several pieces: complete only with all of them, and every piece's entry leaves
// the saved list when it is used.
TEST_F(InventoryTest, APieceToolLeavesNoSavedPiecesBehind) {
  // Static, so the table outlasts the test body and is still there until TearDown sets the
  // workshop's again.
  static constexpr std::array<ToolItem, 1> kPieces{{ToolItem(0, 0, "", "", 3, 1)}};
  ToolData::curToolArr = kPieces;
  const eng::Vec3 from = find("Hall/Switch")->position();
  struct Expected {
    const char* label;
    bool complete;
    const char* held;
  };
  // Each piece adds its own entry with the same id to the saved list, so the number of entries
  // tells a restart how many pieces were found. The tool becomes usable only with the third.
  const Expected after[] = {{"1/3", false, "0"}, {"2/3", false, "0|0"}, {"3/3", true, "0|0|0"}};
  for (const Expected& e : after) {
    SCOPED_TRACE(e.label);
    bar()->pickUpItem(0, from, true);
    waitLanded();
    EXPECT_EQ(slotIds(), (std::vector<int>{0, -1, -1, -1, -1})) << "the pieces gather in one slot";
    EXPECT_EQ(slot(0)->num->text, e.label);
    EXPECT_EQ(slot(0)->hasItem, e.complete);
    EXPECT_EQ(heldKey(), e.held);
  }
  EXPECT_EQ(slotImages(slot(0)).size(), 3u);
  // One use must take out all three entries. If only the first went, a restart would bring the
  // tool back as two of three pieces.
  bar()->useToolById(0);
  EXPECT_EQ(heldKey(), "");
  EXPECT_FALSE(store_.has("getToolArr90"));
  EXPECT_EQ(slotIds(), (std::vector<int>{-1, -1, -1, -1, -1}));
}

// ---- hints ----

TEST_F(InventoryTest, TheHintsCheckForgetsAToolThatIsGone) {
  take("Hall/Wrench");
  EXPECT_TRUE(bar()->checkCanUseToolById(0));
  // A successful check remembers the slot that the hint's flight will start from, so each later
  // check or use has to keep it up to date.
  EXPECT_EQ(bar()->tipItem.get(), slot(0));
  EXPECT_FALSE(bar()->checkCanUseToolById(1));
  EXPECT_EQ(bar()->tipItem.get(), nullptr) << "a failed check leaves nothing to animate";

  EXPECT_TRUE(bar()->checkCanUseToolById(0));
  bar()->useToolById(0);
  // Using the tool clears the remembered slot as well, or the hint would animate a tool that has
  // left the bar.
  EXPECT_EQ(bar()->tipItem.get(), nullptr);
  // With no slot remembered the call returns false and never runs its callback, so a caller must
  // not wait for the flight's end.
  EXPECT_FALSE(bar()->tipForUseItem(0, eng::Vec2(100, 100), [] { FAIL() << "nothing to fly"; }));
}

TEST_F(InventoryTest, TheHintMarkerPointsOnlyAtHeldTools) {
  EXPECT_FALSE(bar()->centerItemById(0).has_value());
  // Only tapped, without waiting for the landing, so the slot has its id but is not usable yet.
  tapItem("Hall/Wrench");
  ASSERT_TRUE(bar()->centerItemById(0).has_value()) << "a slot still filling counts";
  // The point is the slot's own centre, not that of the image still flying towards it.
  EXPECT_EQ(*bar()->centerItemById(0), slotPoint(0));
  EXPECT_FALSE(bar()->centerItemById(1).has_value());
}

}  // namespace
