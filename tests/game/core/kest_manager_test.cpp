// The hint cool-down of the application manager, seen on the workshop's hint button: the
// button hidden while the fill runs from 1 to 0, its length, a restart, and the cool-down
// going on across scene changes.
#include "game/core/kest_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/core/chapter_fixture.h"

namespace {

using chapter_test::ChapterTest;
using vtest::kDt;
using vtest::kWorkshop;

class KestManagerTest : public ChapterTest {
 protected:
  // The workshop from a fresh start; the first hint then shows the switch's marker.
  void startWorkshop() {
    load();
    startChapter();
    ASSERT_NE(km(), nullptr);
    ASSERT_TRUE(hintShown());
  }
  // Frames until the hint button is back (at most `limit` seconds); the seconds taken and
  // the fills seen on the way.
  float waitForHint(std::vector<float>* fills = nullptr, float limit = 10) {
    float t = 0;
    while (!hintShown() && t < limit) {
      EXPECT_TRUE(coolingShown()) << "the indicator stands in for the button at " << t << " s";
      if (fills) fills->push_back(fill());
      steps(1);
      t += kDt;
    }
    return t;
  }
};

struct LengthCase {
  const char* name;
  int setTo;  // -1: the default
  float seconds;
};

class CoolDownLengthTest : public KestManagerTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(CoolDownLengthTest, AfterAHintTheButtonIsHiddenWhileTheFillFallsFromOneToZero) {
  const LengthCase& c = GetParam();
  startWorkshop();
  if (c.setTo >= 0) gm()->setTipCD(c.setTo);

  pressHint();
  ASSERT_TRUE(markerShown()) << "a hint was shown";
  std::vector<float> fills;
  const float hidden = waitForHint(&fills);

  EXPECT_NEAR(hidden, c.seconds, 2.5f * kDt);
  EXPECT_TRUE(hintShown());
  EXPECT_FALSE(coolingShown());
  EXPECT_TRUE(km()->canShowTipByCD);
  EXPECT_FLOAT_EQ(fill(), 0);
  if (c.seconds == 0) {
    EXPECT_TRUE(fills.empty());
    return;
  }
  ASSERT_FALSE(fills.empty());
  EXPECT_GT(fills.front(), 0.98f) << "the fill starts full";
  for (std::size_t i = 1; i < fills.size(); ++i) ASSERT_LE(fills[i], fills[i - 1]) << "frame " << i;
  // Halfway through it is half full.
  EXPECT_NEAR(fills[fills.size() / 2], 0.5f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(KestManager, CoolDownLengthTest,
                         ::testing::ValuesIn(std::vector<LengthCase>{
                             {"DefaultThreeSeconds", -1, 3},
                             {"FiveSeconds", 5, 5},
                             {"None", 0, 0},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KestManagerTest, TheLengthIsThreeSecondsAndNeverNegative) {
  startWorkshop();
  EXPECT_EQ(km()->cdTimes, 3);
  log_.clear();
  gm()->setTipCD(-2);
  EXPECT_EQ(km()->cdTimes, 0);
  EXPECT_EQ(countLines("KestManager.setCDFun: -2 s is negative; using 0"), 1);
}

TEST_F(KestManagerTest, ACoolDownGoesOnInTheNextScene) {
  startWorkshop();
  KestManager* manager = km();
  pressHint();
  stepSeconds(1);
  ASSERT_FALSE(hintShown());

  load(kWorkshop);
  EXPECT_EQ(km(), manager) << "the manager outlives the scene";
  steps(1);  // the new controller starts
  EXPECT_FALSE(hintShown());
  EXPECT_TRUE(coolingShown());
  EXPECT_NEAR(fill(), 2.0f / 3.0f, 0.02f);
  EXPECT_EQ(countLines("KestManager.instance.canShowTipByCD:::False"), 1);

  const float more = waitForHint();
  EXPECT_NEAR(1 + kDt + more, 3.0f, 2.5f * kDt);
  EXPECT_TRUE(km()->canShowTipByCD);
}

TEST_F(KestManagerTest, ACoolDownEndsEvenInASceneWithoutAController) {
  startWorkshop();
  pressHint();
  stepSeconds(1);
  const std::string empty = writeScene({{"name", "Empty"}, {"objects", nlohmann::json::array({{{"name", "Nothing"}}})}});
  load(empty);
  ASSERT_EQ(gm(), nullptr);
  stepSeconds(1.5f);
  EXPECT_FALSE(km()->canShowTipByCD);
  stepSeconds(0.6f);
  EXPECT_TRUE(km()->canShowTipByCD);
  EXPECT_FALSE(km()->isCooling());

  load(kWorkshop);
  steps(1);
  EXPECT_TRUE(hintShown());
  EXPECT_FALSE(coolingShown());
  EXPECT_FLOAT_EQ(fill(), 0);
}

TEST_F(KestManagerTest, ANewCoolDownStartsAgainFromTheBeginning) {
  startWorkshop();
  pressHint();
  stepSeconds(2);
  ASSERT_LT(fill(), 0.4f);
  km()->showCDTip();
  EXPECT_FLOAT_EQ(fill(), 1);
  const float more = waitForHint();
  EXPECT_NEAR(more, 3.0f, 2.5f * kDt);
}

TEST_F(KestManagerTest, TheHintIsRefusedWhileCooling) {
  startWorkshop();
  pressHint();
  ASSERT_TRUE(markerShown());
  gm()->RemoveTips();
  log_.clear();
  gm()->onHint();  // the hidden button cannot be pressed; a direct call is refused too
  EXPECT_FALSE(markerShown());
  EXPECT_EQ(countLines("onHint: the hint is cooling down"), 1);
}

TEST_F(KestManagerTest, TheManagerIsOnePersistentObjectOfItsOwn) {
  startWorkshop();
  KestManager* manager = km();
  EXPECT_EQ(KestManager::Instance(), manager);
  EXPECT_EQ(manager->object()->name(), "KestManager");
  EXPECT_TRUE(manager->object()->persistent());
  load(kWorkshop);
  steps(1);
  EXPECT_EQ(KestManager::Instance(), manager);
  int managers = 0;
  for (const auto& root : world_->roots()) managers += static_cast<int>(root->getComponentsInChildren<KestManager>(true).size());
  EXPECT_EQ(managers, 1) << "no second manager was made";
}

}  // namespace
