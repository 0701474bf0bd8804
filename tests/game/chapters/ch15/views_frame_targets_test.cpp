// Chapter 15's views frame what they show: the whole chapter is played by the autoplayer from
// its content pack at the game's reference screen (1224 x 684) and at 1280 x 720, and each time
// the player stands idle in a room part (or an open close-up) with a new set of things to touch,
// every one of them must be on the screen, clear of the interface and the first thing its touch
// meets (tests/game/chapters/ch14/framing_watch.h).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/util/log.h"
#include "game/frontend/kest_localization.h"
#include "game/register_game.h"
#include "tests/game/chapters/ch14/framing_watch.h"
#include "tests/support/pack_scene.h"
#include "tests/tools/autoplay/autoplay_run_fixture.h"

namespace {

using ch14_test::FramingSeen;
using ch14_test::FramingWatch;

class Chapter15Views : public autoplay_test::AutoplayRunTest {
 protected:
  void SetUp() override {
    eng::log::setMinLevel(eng::log::Level::Warning);
    registerGameTypes();
  }
  void TearDown() override {
    AutoplayRunTest::TearDown();
    platform_.setScreenSize(eng::Camera::kDefaultScreenSize);
    eng::log::setMinLevel(eng::log::Level::Info);
  }

  FramingSeen playAndCheck(eng::Vec2 size, bool noSkip) {
    FramingSeen seen;
    freshFolder("vel_views15");
    platform_.setScreenSize(size);
    openRun();
    KestLocalization::Instance();
    if (!vtest::addBuiltPack(*world_, "pack1")) {
      ADD_FAILURE() << "pack1 is not built in " << vtest::kBuiltPacks;
      return seen;
    }
    FramingWatch watch(*world_, platform_.fingers());
    autoplay::Options o;
    o.noSkip = noSkip;
    watch.attach(o, seen);
    EXPECT_TRUE(world_->loadScene("chapter15"));
    autoplay::Autoplayer player(*world_, platform_.fingers(), o);
    const autoplay::Result r = player.run();
    EXPECT_TRUE(r.ok()) << autoplay::formatResult(r);
    return seen;
  }
};

TEST_F(Chapter15Views, EveryViewFramesItsTargetsAtTheReferenceScreenAnd720p) {
  // Every part that holds a step.
  const std::set<std::string> partsWithSteps = {"15_0_0", "15_0_1", "15_1",   "15_1_0", "15_1_1", "15_1_2",
                                                "15_1_3", "15_1_4", "15_1_5", "15_1_6", "15_2"};
  // At the reference screen the player who never asks plays too: every puzzle's pieces, not
  // only what the hint points at, are looked at while the puzzle is under way.
  struct Run {
    eng::Vec2 size;
    bool noSkip;
  };
  for (const Run run : {Run{{1224, 684}, false}, Run{{1224, 684}, true}, Run{{1280, 720}, false}}) {
    SCOPED_TRACE(std::to_string(int(run.size.x)) + "x" + std::to_string(int(run.size.y)) +
                 (run.noSkip ? " without skips" : " with hints"));
    const FramingSeen seen = playAndCheck(run.size, run.noSkip);
    for (const std::string& id : partsWithSteps)
      EXPECT_TRUE(seen.partsChecked.count(id)) << "the targets of " << id << " were never looked at";
    EXPECT_TRUE(seen.problems.empty()) << seen.problems.size() << " targets not framed:" << seen.describe();
  }
}

}  // namespace
