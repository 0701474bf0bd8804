// A chapter stopped between its last step and its end: chapter 14 restored with every step
// saved but not recorded (the game was killed after the pearl's step was stored, before the
// chapter was), on the memory store. Its end runs again once, live, a moment after the
// restore: the chapter is recorded, its progress deleted, and the game goes back to the hall.
// The workshop, whose end records nothing, shows its finished state as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/chapters/ch14/room_1407.h"
#include "game/core/game_manager.h"
#include "game/core/kest_data.h"
#include "game/core/save_local_data.h"
#include "game/core/tool_data.h"
#include "tests/game/core/chapter_fixture.h"

namespace {

const std::string kChapter14 = std::string(VELLAMAR_SOURCE_DIR) + "/assets/scenes/chapter14.json";
constexpr int kSteps14 = 37;

class ChapterEndAgainTest : public chapter_test::ChapterTest {
 protected:
  void SetUp() override {
    ChapterTest::SetUp();
    if (!std::filesystem::exists(kChapter14)) GTEST_SKIP() << kChapter14 << " is not there";
  }
  void TearDown() override {
    ChapterTest::TearDown();
    ToolData::curToolArr = ToolData::Tool_90;
  }
  std::string stored(const std::string& key) const { return store_.getString(key).value_or("(none)"); }
};

TEST_F(ChapterEndAgainTest, EverySavedStepOfAnUnrecordedChapterEndsItOnceLive) {
  // The game as a kill after the pearl's step left it: the guide over, the pearl used up.
  store_.setInt("Init", 1);
  store_.setInt("isTStep", 10);
  SaveLocalData::SetIntArray(KestData::stepKey(14), std::vector<int>(kSteps14, 1));
  load(kChapter14);
  startChapter();
  BaseActionItem* last = gm()->allStepArr.back().get();
  ASSERT_NE(last, nullptr);
  const std::string lastName = last->object()->name();
  EXPECT_FALSE(last->hasFinish) << "the last step is not restored silently";
  for (std::size_t i = 0; i + 1 < gm()->allStepArr.size(); ++i)
    EXPECT_TRUE(gm()->allStepArr[i]->hasFinish) << gm()->allStepArr[i]->object()->path();
  EXPECT_EQ(gm()->curStepItem.get(), last);
  EXPECT_EQ(countLines("save step error"), 0);
  EXPECT_EQ(countLines("doSaveStep: every step of chapter 14 is saved but the chapter is not recorded; its end "
                       "runs again"),
            1);
  EXPECT_EQ(store_.getInt("maxLevel").value_or(0), 0);
  EXPECT_FALSE(input().isOn()) << "the player waits for the end";
  EXPECT_FALSE(gm()->allCanClick);

  stepSeconds(GameManager::kEndAgainDelay + 0.1f);
  EXPECT_TRUE(last->hasFinish);
  EXPECT_EQ(store_.getInt("maxLevel"), 1) << "the end records the chapter";
  EXPECT_EQ(stored("needShowOpenLvl"), "True");
  EXPECT_FALSE(store_.has(KestData::stepKey(14)));
  EXPECT_FALSE(store_.has(KestData::toolKey(14)));
  EXPECT_FALSE(input().isOn()) << "the ending plays with input off";
  EXPECT_EQ(countLines("saveCurLvl maxLvl:1"), 1);

  EXPECT_EQ(countLines("runEndAgain: " + lastName + " reacts again"), 1);

  // The ending runs on to its way back to the hall (the chapter's scene goes), and records
  // nothing more.
  stepSeconds(Room1407::kMenuDelay + 1.0f);
  EXPECT_EQ(gm(), nullptr) << "the chapter's scene has gone";
  EXPECT_EQ(countLines("saveCurLvl maxLvl:1"), 1);
  EXPECT_EQ(countLines("runEndAgain: " + lastName + " reacts again"), 1);
}

TEST_F(ChapterEndAgainTest, AnUnrecordedEndThatIsNotTheChaptersOwnStaysAsSaved) {
  // The workshop's last part does not end a chapter: every step saved is its finished state.
  saveProgress(std::vector<int>(9, 1));
  load();
  startChapter();
  stepSeconds(GameManager::kEndAgainDelay + 0.5f);
  for (const auto& step : gm()->allStepArr) EXPECT_TRUE(step->hasFinish) << step->object()->path();
  EXPECT_EQ(countLines("save step error"), 1);
  EXPECT_EQ(countLines("workshop finished"), 0) << "nothing plays again";
  EXPECT_EQ(storedSteps(), "1|1|1|1|1|1|1|1|1");
}

}  // namespace
