// The first chapter played to its end by the autoplayer, in a data folder of its own as the
// game keeps it: once from a fresh folder (the guide leads the first steps, the hint is hidden
// until it is over), and from folders a first run left after stopping at different steps
// (during the guide and after it). After each run the settings store holds a finished first
// chapter: the next chapter open ("maxLevel" 1), the chapter's own keys deleted and the
// menu told to show the opened door ("needShowOpenLvl").
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/data_folder.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "engine/store/sqlite_store.h"
#include "engine/util/log.h"
#include "game/core/game_hooks.h"
#include "game/core/kest_data.h"
#include "game/core/save_local_data.h"
#include "game/core/tool_data.h"
#include "game/frontend/kest_localization.h"
#include "game/register_game.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"
#include "tools/autoplay/autoplay.h"
#include "tests/tools/autoplay/autoplay_run_fixture.h"

namespace {

const std::string kChapter14 = std::string(VELLAMAR_SOURCE_DIR) + "/assets/scenes/chapter14.json";
constexpr int kChapter = 14;

class Chapter14Autoplay : public autoplay_test::AutoplayRunTest {
 protected:
  void SetUp() override {
    // The chapter is part of the game: without its scene this fails, it does not skip.
    ASSERT_TRUE(std::filesystem::exists(kChapter14)) << kChapter14 << " is missing";
    eng::log::setMinLevel(eng::log::Level::Warning);
    registerGameTypes();
    freshFolder();
  }
  void TearDown() override {
    endRun();
    eng::log::setMinLevel(eng::log::Level::Info);
  }
  void freshFolder() { AutoplayRunTest::freshFolder("vel_autoplay14"); }
  // A start of the game on the folder (what an earlier run saved is kept) playing chapter 14.
  autoplay::Result run(int stopAfter = 0, float frameSeconds = 1.0f / 60, eng::Vec2 screen = eng::Vec2(1224, 684)) {
    autoplay::Options o;
    o.stopAfterSteps = stopAfter;
    o.frameSeconds = frameSeconds;
    platform_.setScreenSize(screen);
    // The text tables, the guide's among them, as the game has them.
    return AutoplayRunTest::run(kChapter14, o, [] { KestLocalization::Instance(); });
  }
  // The store of a finished first chapter.
  void expectFinishedChapterKeys() const {
    EXPECT_EQ(store_->getInt("maxLevel"), 1);
    EXPECT_FALSE(store_->has(KestData::stepKey(kChapter))) << "the chapter's steps are deleted";
    EXPECT_FALSE(store_->has(KestData::toolKey(kChapter))) << "the chapter's tools are deleted";
    EXPECT_TRUE(store_->has("needShowOpenLvl"));
    EXPECT_EQ(store_->getInt("isTStep"), 10) << "the guide is over";
  }

};

TEST_F(Chapter14Autoplay, AFreshFolderIsPlayedThroughTheGuideToTheEnd) {
  const autoplay::Result r = run();
  ASSERT_TRUE(r.ok()) << autoplay::formatResult(r);
  EXPECT_EQ(r.restored, 0);
  EXPECT_EQ(int(r.finished.size()), r.stepCount);
  EXPECT_GT(r.guideActions, 0) << "the hint is hidden while the guide runs";
  expectFinishedChapterKeys();
  EXPECT_EQ(log_.errors(), std::vector<std::string>{});
}

// Stopped after the box's lid, its handle, its key (the guide at 3, 4 and 6), the lock (the
// guide over), then at points through the tower, the back door, the tablets and before the end.
TEST_F(Chapter14Autoplay, AFolderLeftAfterSomeStepsIsPlayedOnToTheEnd) {
  for (const int stopAfter : {1, 2, 3, 4, 8, 16, 26, 33, 36}) {
    SCOPED_TRACE("stopped after " + std::to_string(stopAfter) + " steps");
    freshFolder();
    const autoplay::Result first = run(stopAfter);
    ASSERT_EQ(first.outcome, autoplay::Outcome::Stopped) << autoplay::formatResult(first);
    const autoplay::Result second = run();
    EXPECT_TRUE(second.ok()) << autoplay::formatResult(second);
    EXPECT_EQ(second.restored, stopAfter);
    expectFinishedChapterKeys();
  }
  EXPECT_EQ(log_.errors(), std::vector<std::string>{});
}

// Holds and waits count in seconds: a tool dropped at 1000 frames a second is held as long
// as at 60, and a slow machine's long frames lose no gesture. The window's size and shape
// change where things are, not whether they can be reached.
TEST_F(Chapter14Autoplay, AnyFrameTimeAndWindowPlaysTheSameChapter) {
  struct Case {
    float frameSeconds;
    eng::Vec2 screen;
  };
  for (const Case c : {Case{0.001f, {1224, 684}}, Case{0.0035f, {1224, 684}}, Case{0.05f, {1224, 684}},
                       Case{1.0f / 60, {1280, 720}}, Case{1.0f / 60, {800, 800}}, Case{1.0f / 60, {320, 180}}}) {
    SCOPED_TRACE(std::to_string(c.frameSeconds) + " s frames on " + std::to_string(int(c.screen.x)) + "x" +
                 std::to_string(int(c.screen.y)));
    freshFolder();
    const autoplay::Result r = run(0, c.frameSeconds, c.screen);
    EXPECT_TRUE(r.ok()) << autoplay::formatResult(r);
    expectFinishedChapterKeys();
  }
}

}  // namespace
