// Chapter 14's views frame what they show: the whole chapter is played by the autoplayer at
// the game's reference screen (1224 x 684) and at 1280 x 720, and each time the player stands
// idle in a room part (or an open close-up) with a new set of things to touch, every one of
// them must be on the screen, clear of the interface and the first thing its touch meets
// (framing_watch.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/util/log.h"
#include "game/frontend/kest_localization.h"
#include "game/register_game.h"
#include "tests/game/chapters/ch14/framing_watch.h"
#include "tests/tools/autoplay/autoplay_run_fixture.h"

namespace ch14_test {
namespace {

const std::string kChapter14 = std::string(VELLAMAR_SOURCE_DIR) + "/assets/scenes/chapter14.json";

class Chapter14Views : public autoplay_test::AutoplayRunTest {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kChapter14)) GTEST_SKIP() << kChapter14 << " is not there yet";
    eng::log::setMinLevel(eng::log::Level::Warning);
    registerGameTypes();
  }
  void TearDown() override {
    AutoplayRunTest::TearDown();
    platform_.setScreenSize(eng::Camera::kDefaultScreenSize);
    eng::log::setMinLevel(eng::log::Level::Info);
  }

  // Plays the chapter from a fresh folder on a screen of `size`, checking the views on the way.
  FramingSeen playAndCheck(eng::Vec2 size) {
    FramingSeen seen;
    freshFolder("vel_views14");
    platform_.setScreenSize(size);
    openRun();
    KestLocalization::Instance();
    FramingWatch watch(*world_, platform_.fingers());
    autoplay::Options o;
    watch.attach(o, seen);
    const autoplay::Result r = play(kChapter14, o);
    EXPECT_TRUE(r.ok()) << autoplay::formatResult(r);
    return seen;
  }
};

TEST_F(Chapter14Views, EveryViewFramesItsTargetsAtTheReferenceScreenAnd720p) {
  // Every part that holds a step, and the close-ups whose items are steps.
  const std::set<std::string> partsWithSteps = {
      "14_2",       "14_0_3",     "14_0_0",     "14_0_1",     "14_0_2_0",   "14_0_2_1_0", "14_0_2_2_0",
      "14_0_2_3_0", "14_0_2_4",   "14_0_2_5",   "14_0_2_6",   "14_0_2_7",   "14_0_5",     "14_1_0",
      "14_1_1",     "14_1_2",     "14_1_3",     "14_1",       "pop_4",      "14_0_6_0",   "14_0_6_1",
      "14_0_6",     "14_0_4",     "14_0_7"};
  for (const eng::Vec2 size : {eng::Vec2(1224, 684), eng::Vec2(1280, 720)}) {
    SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
    const FramingSeen seen = playAndCheck(size);
    for (const std::string& id : partsWithSteps)
      EXPECT_TRUE(seen.partsChecked.count(id)) << "the targets of " << id << " were never looked at";
    EXPECT_TRUE(seen.problems.empty()) << seen.problems.size() << " targets not framed:" << seen.describe();
  }
}

}  // namespace
}  // namespace ch14_test
