// The guide's use-target on the workshop, its socket made a UseItemForTip for guide step 3:
// the demonstration that repeats while the guide stands there and the tool is held, how it
// ends (the tool used, the guide moving on, the slot gone), the plain hint at any other step,
// the chapter controller's hint button reaching it, and the drop path taking it as it takes
// a UseItem.
#include "game/interaction/use_item_for_tip.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_rect.h"
#include "game/core/kest_data.h"
#include "game/core/tool_data.h"
#include "game/interaction/inventory.h"
#include "game/interaction/item.h"
#include "tests/game/core/chapter_fixture.h"

namespace {

constexpr int kGuideStep = 3;
// One flight of the ghost in frames (1.25 s), and a little more.
constexpr int kFlightFrames = 75;

class UseItemForTipTest : public chapter_test::ChapterTest {
 protected:
  void SetUp() override {
    ChapterTest::SetUp();
    nlohmann::json doc = readScene(vtest::kWorkshop);
    nlohmann::json* target = objectAt(doc, "Hall/Socket");
    ASSERT_NE(target, nullptr);
    target->erase("children");  // the lookup's leftover
    (*target)["components"] =
        nlohmann::json::array({{{"type", "UseItemForTip"}, {"fields", {{"itemId", 0}, {"tipStep", kGuideStep}}}}});
    load(writeScene(doc, "guide"));
    startChapter();
    KestData::Instance()->setIsTStep(kGuideStep);
    ASSERT_NE(socket(), nullptr);
  }
  void TearDown() override {
    ToolData::curToolArr = ToolData::Tool_90;
    ChapterTest::TearDown();
  }

  UseItemForTip* socket() const { return find("Hall/Socket")->getComponent<UseItemForTip>(); }
  bool socketShown() const { return find("Hall/Socket")->getComponent<eng::MeshRenderer>()->visible; }
  Inventory* bar() const { return Inventory::instance(); }
  Item* wrenchSlot() const {
    for (auto& s : bar()->allItem)
      if (s && s->id == 0) return s.get();
    return nullptr;
  }
  std::string heldKey() const { return store_.getString("getToolArr90").value_or(""); }

  // Takes the wrench from the hall and waits for it to land in the bar.
  void takeWrench() {
    const eng::Vec2 px = screenPointOf("Hall/Wrench");
    ASSERT_EQ(sceneHitAt(px), find("Hall/Wrench"));
    tap(px);
    for (int i = 0; i < 240 && wrenchSlot() && !wrenchSlot()->allShowImg.empty(); ++i) steps(1);
    ASSERT_NE(wrenchSlot(), nullptr);
    ASSERT_TRUE(wrenchSlot()->hasItem);
  }
  // Distance of the wrench's ghost from the socket on the screen (-1: no ghost shown).
  float ghostToSocket() const {
    Item* s = wrenchSlot();
    if (!s || !s->ghostShown() || !s->dragCont) return -1;
    return glm::length(s->dragCont->screenRect().center() - screenPointOf("Hall/Socket"));
  }
  // Frames of watching the ghost: how many flights began (the ghost jumping back far from the
  // socket after coming close).
  int flightsBegunIn(int frames) {
    int begun = 0;
    float last = ghostToSocket();
    for (int i = 0; i < frames; ++i) {
      steps(1);
      const float d = ghostToSocket();
      if (d >= 0 && last >= 0 && d > last + 50) ++begun;
      last = d;
    }
    return begun;
  }
  // Drags the wrench's slot onto the socket (released after 0.33 s: a drop).
  void dragWrenchToSocket() {
    const eng::Vec2 from = wrenchSlot()->object()->getComponent<eng::UiRect>()->screenRect().center();
    const eng::Vec2 to = screenPointOf("Hall/Socket");
    press(from);
    for (int k = 1; k < 20; ++k) moveTo(from + (to - from) * (float(k) / 19.0f));
    release();
  }
};

TEST_F(UseItemForTipTest, AtItsGuideStepTheDemonstrationRepeatsWithoutApplyingTheTool) {
  takeWrench();
  ASSERT_TRUE(socket()->canShowTip());
  socket()->showTip();
  EXPECT_TRUE(input().isOn()) << "the player may drag the tool meanwhile";
  EXPECT_GT(ghostToSocket(), 50.0f) << "the ghost starts at the slot";

  EXPECT_EQ(flightsBegunIn(4 * 60), 3) << "a new flight every 1.25 s";
  EXPECT_FALSE(socket()->hasFinish);
  EXPECT_FALSE(socketShown());
  EXPECT_EQ(heldKey(), "0") << "the tool stays held";
  EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(UseItemForTipTest, ThePlayerCompletesTheStepByDraggingAndTheDemonstrationStops) {
  takeWrench();
  socket()->showTip();
  steps(30);
  dragWrenchToSocket();
  EXPECT_TRUE(socket()->hasFinish);
  EXPECT_TRUE(socketShown());
  EXPECT_EQ(heldKey(), "");
  EXPECT_EQ(wrenchSlot(), nullptr);
  EXPECT_EQ(bar()->tipItem.get(), nullptr) << "the hint remembers no slot that is gone";
  steps(3 * kFlightFrames);
  EXPECT_EQ(wrenchSlot(), nullptr);
  EXPECT_TRUE(errors().empty()) << errors().front();
}

struct EndCase {
  const char* name;
  bool toolUsedElsewhere;  // else the guide moves on
};

class DemonstrationEndTest : public UseItemForTipTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(DemonstrationEndTest, TheDemonstrationEndsByItselfAndNeverAppliesTheTool) {
  const EndCase& c = GetParam();
  takeWrench();
  socket()->showTip();
  steps(40);  // halfway through the first flight
  if (c.toolUsedElsewhere)
    bar()->useToolById(0);  // a room script takes the tool: its slot goes
  else
    KestData::Instance()->setIsTStep(kGuideStep + 1);
  steps(3 * kFlightFrames);

  EXPECT_FALSE(socket()->hasFinish);
  EXPECT_FALSE(socketShown());
  EXPECT_EQ(heldKey(), c.toolUsedElsewhere ? "" : "0");
  EXPECT_EQ(ghostToSocket(), -1.0f) << "no flight under way";
  EXPECT_TRUE(input().isOn());
  EXPECT_TRUE(errors().empty()) << errors().front();
}

INSTANTIATE_TEST_SUITE_P(UseItemForTip, DemonstrationEndTest,
                         ::testing::ValuesIn(std::vector<EndCase>{
                             {"TheToolIsUsedUp", true},
                             {"TheGuideMovesOn", false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UseItemForTipTest, AtAnyOtherStepTheHintAppliesTheToolLikeAUseTarget) {
  KestData::Instance()->setIsTStep(10);
  takeWrench();
  socket()->showTip();
  EXPECT_FALSE(input().isOn()) << "the player waits for the hint";
  steps(kFlightFrames + 5);
  EXPECT_TRUE(socket()->hasFinish);
  EXPECT_TRUE(socketShown());
  EXPECT_EQ(heldKey(), "");
  EXPECT_TRUE(input().isOn());
  EXPECT_FALSE(socket()->canShowTip());
}

TEST_F(UseItemForTipTest, WithoutTheToolThereIsNoDemonstration) {
  EXPECT_FALSE(socket()->canShowTip());
  socket()->showTip();
  steps(kFlightFrames);
  EXPECT_FALSE(socket()->hasFinish);
  EXPECT_TRUE(input().isOn());
  EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(UseItemForTipTest, TheHintButtonShowsTheDemonstrationAndStartsTheCoolDown) {
  takeWrench();
  // The rest of the hall's steps done, the socket is the hall's current action.
  for (const char* path : {"Hall/Switch", "Hall/Lens"}) item(path)->finishStep(true);
  steps(1);
  ASSERT_EQ(part("90")->curAction.get(), socket());
  waitForInput();
  pressHint();
  EXPECT_TRUE(coolingShown());
  EXPECT_EQ(gm()->curHintAction.get(), socket());
  EXPECT_EQ(flightsBegunIn(2 * kFlightFrames), 2) << "it keeps demonstrating";
  EXPECT_FALSE(socket()->hasFinish);
}

TEST_F(UseItemForTipTest, TheDropPathTakesItAsAUseTarget) {
  takeWrench();
  EXPECT_EQ(socket()->acceptsToolId(), 0);
  // A release away from it applies nothing; on it, the tool.
  const eng::Vec2 from = wrenchSlot()->object()->getComponent<eng::UiRect>()->screenRect().center();
  press(from);
  for (int k = 1; k < 20; ++k) moveTo(from + (emptyPoint() - from) * (float(k) / 19.0f));
  release();
  EXPECT_FALSE(socket()->hasFinish);
  EXPECT_EQ(heldKey(), "0");
  dragWrenchToSocket();
  EXPECT_TRUE(socket()->hasFinish);
  EXPECT_EQ(socket()->acceptsToolId(), -1);
}

}  // namespace
