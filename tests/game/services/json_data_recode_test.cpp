// The telemetry counters: first start, reload, and each change stored under its own name.
#include "game/services/json_data_recode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/services/telemetry_fixture.h"

namespace {

// Holds the static counters of JsonDataRecode against the key-value store behind them. Init()
// writes starting values into an empty store and reads the counters back from one that an earlier
// start has filled; the changing methods then write through to the store. The counters are static
// and outlast a test, so each test calls Init() before it relies on them. number() and text() look
// at the stored side, the members at the side in memory.
class JsonDataRecodeTest : public vtest::TelemetryTest {};

// The order must match the counters[] array in LaterStartsReadEveryCounter, which pairs the two by
// index. The names are spelled as they are stored.
const std::vector<std::string> kIntKeys = {"showListIndex", "UserStaus", "UserGetHints", "UserUsedHint",
                                           "UserFee", "UserFeeTime", "StepUsedHint", "GameUsedHint",
                                           "InterstitialTime", "RewardedTime", "VideoTime"};

TEST_F(JsonDataRecodeTest, FirstStartStoresZerosAndReportsTheInitialHints) {
  data()->initTipNum = 3;
  JsonDataRecode::UserUsedHint = 77;  // left over in memory from elsewhere
  JsonDataRecode::Init();
  EXPECT_EQ(number("jsoninit"), 1);
  for (const std::string& key : kIntKeys) {
    SCOPED_TRACE(key);
    // "UserGetHints" is stored as 0 too, although the member holds 3: the initial hints reach the
    // store with the next change of that counter.
    EXPECT_EQ(number(key), 0);
  }
  EXPECT_EQ(text("moreGameImgInfo"), "");
  EXPECT_EQ(JsonDataRecode::UserGetHints, 3) << "in memory: the game state's initial hints";
  EXPECT_EQ(JsonDataRecode::UserUsedHint, 0);
  EXPECT_FALSE(JsonDataRecode::hasReadyMoreGamesJson);
}

TEST_F(JsonDataRecodeTest, LaterStartsReadEveryCounter) {
  JsonDataRecode::Init();
  int v = 1;
  // Values 1 to 11, a different one for each key, so a counter read from the wrong key shows up:
  // "UserGetHints" gets 3, "VideoTime" 11.
  for (const std::string& key : kIntKeys) store_.setInt(key, v++);
  store_.setString("moreGameImgInfo", "MoreNew");
  store_.setString("hasReadyMoreGamesJson", "True");
  JsonDataRecode::Init();
  const int* counters[] = {&JsonDataRecode::showListIndex, &JsonDataRecode::UserStaus,
                           &JsonDataRecode::UserGetHints, &JsonDataRecode::UserUsedHint,
                           &JsonDataRecode::UserFee, &JsonDataRecode::UserFeeTime,
                           &JsonDataRecode::StepUsedHint, &JsonDataRecode::GameUsedHint,
                           &JsonDataRecode::InterstitialTime, &JsonDataRecode::RewardedTime,
                           &JsonDataRecode::VideoTime};
  for (std::size_t i = 0; i < kIntKeys.size(); ++i) {
    SCOPED_TRACE(kIntKeys[i]);
    EXPECT_EQ(*counters[i], static_cast<int>(i) + 1);
  }
  EXPECT_EQ(JsonDataRecode::moreGameImgInfo, "MoreNew");
  EXPECT_TRUE(JsonDataRecode::hasReadyMoreGamesJson);
}

TEST_F(JsonDataRecodeTest, SpentHintsCountAsStepOrPuzzleSkip) {
  struct Case {
    int num;
    int used, step, game;
  };
  const Case cases[] = {{1, 1, 1, 0}, {3, 3, 0, 3}, {2, 2, 0, 0}, {0, 0, 0, 0}, {5, 5, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.num);
    // An emptied store makes Init() begin from zeros; without this the second case would find the
    // 1 of the first and end at 4 used hints, not 3.
    store_.removeAll();
    JsonDataRecode::Init();
    JsonDataRecode::AddUseHint(c.num);
    EXPECT_EQ(number("UserUsedHint"), c.used);
    EXPECT_EQ(number("StepUsedHint"), c.step);
    EXPECT_EQ(number("GameUsedHint"), c.game);
  }
}

TEST_F(JsonDataRecodeTest, EachChangeIsStoredUnderItsName) {
  JsonDataRecode::Init();
  JsonDataRecode::AddUseGetHint(2);
  JsonDataRecode::addInAdTime();
  JsonDataRecode::addRewardAdTime();
  JsonDataRecode::addRewardAdTime();
  JsonDataRecode::updateRewardAdTime(4);
  JsonDataRecode::addFee(6);
  JsonDataRecode::addFee(12);
  JsonDataRecode::updateShowListIndex(2);
  JsonDataRecode::AddUseHint(1);
  JsonDataRecode::AddUseHint(3);
  JsonDataRecode::clearLvlUsedHint();
  // "UserGetHints" is the initial 3 plus 2, and "UserFee" is 6 + 12 over two calls. "UserUsedHint"
  // keeps its 1 + 3 = 4 through clearLvlUsedHint(), which zeroes the step and game counts.
  const std::pair<const char*, int> expected[] = {
      {"UserGetHints", 5}, {"InterstitialTime", 1}, {"RewardedTime", 2}, {"VideoTime", 4},  {"UserFee", 18},
      {"UserFeeTime", 2},  {"showListIndex", 2},    {"UserUsedHint", 4}, {"StepUsedHint", 0}, {"GameUsedHint", 0}};
  for (const auto& [key, value] : expected) {
    SCOPED_TRACE(key);
    EXPECT_EQ(number(key), value);
  }
}

TEST_F(JsonDataRecodeTest, StatusIsStoredOnlyWhenItChanges) {
  JsonDataRecode::Init();
  // With the entry gone, a write of the unchanged 0 would bring it back and be seen.
  store_.remove("UserStaus");
  JsonDataRecode::updateStatus(0);
  EXPECT_FALSE(number("UserStaus").has_value()) << "the same status is not written again";
  JsonDataRecode::updateStatus(2);
  EXPECT_EQ(number("UserStaus"), 2);
}

TEST_F(JsonDataRecodeTest, PromotionFlags) {
  JsonDataRecode::Init();
  JsonDataRecode::setReadyMoreGames();
  EXPECT_EQ(text("hasReadyMoreGamesJson"), "True");
  EXPECT_TRUE(log_.has("More>>>>>>>>>>>>>>>Ready"));
  JsonDataRecode::updateMoreGameInfo();
  EXPECT_EQ(text("hasReadyMoreGamesJson"), "False");
  EXPECT_FALSE(JsonDataRecode::hasReadyMoreGamesJson);

  struct Case {
    const char* name;
    bool show;
  };
  // "More" and the names shorter than two characters ask for no new picture; the other two names
  // do.
  const Case cases[] = {{"", false}, {"M", false}, {"More", false}, {"MoreNew", true}, {"ab", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JsonDataRecode::setMoreGameImg(c.name);
    EXPECT_EQ(text("moreGameImgInfo"), c.name);
    EXPECT_EQ(JsonDataRecode::needShowNewMoreGameImg(), c.show);
  }
}

}  // namespace
