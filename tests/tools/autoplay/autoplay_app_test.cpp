// The built game's --autoplay: the workshop played from a fresh data folder and again from
// the folder it left (nothing left to play), a chapter it gets stuck in, and options that
// do not go together.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/game_binary.h"
#include "tests/support/temp_folder.h"

namespace {

const std::string kWorkshop = std::string(VELLAMAR_SOURCE_DIR) + "/assets/scenes/workshop.json";
// The expected line counts derive from this: a full run prints one line for each step and then a
// closing line, so 9 steps give 10 lines.
constexpr std::size_t kSteps = 9;  // the workshop's
const std::string kStuck = std::string(VELLAMAR_SOURCE_DIR) + "/tests/tools/autoplay/stuck_chapter.json";

using RunResult = vtest::GameRun;
using vtest::kGameBinary;
constexpr auto run = vtest::runGame;

class AutoplayApp : public ::testing::Test {
 protected:
  // A skip or a failed assertion here keeps the test's body from running, so no test starts a
  // missing binary or plays without a data folder.
  void SetUp() override {
    if (!std::filesystem::exists(kGameBinary)) GTEST_SKIP() << kGameBinary << " is not built (make vellamar)";
    ASSERT_TRUE(dir_.ok());
  }
  // Runs within one test share the same --data-dir, which is how a second run finds the steps the
  // first one saved. `more` goes last, after the options common to the autoplay runs.
  std::string autoplay(const std::string& scene, const std::string& more = "") const {
    return "--headless --autoplay '" + scene + "' --data-dir '" + dir_.path() + "' " + more;
  }
  // GoogleTest builds a new fixture object for each test, so saved progress passes between the
  // runs of one test but not between tests.
  vtest::TempFolder dir_{"vellamar_autoplay"};
};

TEST_F(AutoplayApp, PlaysTheWorkshopToItsEndAndPrintsEachStep) {
  const RunResult r = run(autoplay(kWorkshop));
  EXPECT_EQ(r.exitCode, 0);
  ASSERT_EQ(r.lines.size(), kSteps + 1);
  // The whole line must match: step index, room part id, item type, and a time with two decimals,
  // as in "step 0 90 DownItem 1.25s". The index is a single digit, which is enough for steps 0 to
  // 8.
  const std::regex step(R"(step [0-9] (90|90_0|90_0_0|90_1|pop_0) (DownItem|GetItem|UseItem) [0-9]+\.[0-9]{2}s)");
  for (std::size_t i = 0; i < kSteps; ++i) EXPECT_TRUE(std::regex_match(r.lines[i], step)) << r.lines[i];
  // rfind with position 0 looks only at the start of the line, so a result of 0 means "begins
  // with"; the time that follows varies and is not compared.
  EXPECT_EQ(r.lines.front().rfind("step 0 90 DownItem ", 0), 0u) << r.lines.front();
  const std::string finished = "chapter 90 finished: " + std::to_string(kSteps) + " steps ";
  EXPECT_EQ(r.lines.back().rfind(finished + "(0 saved before) in ", 0), 0u) << r.lines.back();

  // The same folder again: everything is saved, so the chapter is over at once.
  const RunResult again = run(autoplay(kWorkshop));
  EXPECT_EQ(again.exitCode, 0);
  // Step lines are printed only for steps finished in this run, so just the closing line is left.
  ASSERT_EQ(again.lines.size(), 1u);
  EXPECT_EQ(again.lines[0].rfind(finished + "(" + std::to_string(kSteps) + " saved before) in ", 0), 0u)
      << again.lines[0];
}

// Stopped after three steps, then played on from them by a second run on the same folder.
TEST_F(AutoplayApp, StopsAfterTheStepsAskedAndTheNextRunGoesOnFromThem) {
  const RunResult first = run(autoplay(kWorkshop, "--stop-after-steps 3 --frame-seconds 0.02"));
  EXPECT_EQ(first.exitCode, 0);
  ASSERT_EQ(first.lines.size(), 4u);
  EXPECT_EQ(first.lines.back().rfind("stopped as asked after 3 steps (0 saved before, 9 in all) at ", 0), 0u)
      << first.lines.back();
  const RunResult second = run(autoplay(kWorkshop));
  EXPECT_EQ(second.exitCode, 0);
  // Three steps are already saved, so 9 - 3 = 6 step lines and the closing line make 7. The
  // closing line still counts all 9 steps.
  ASSERT_EQ(second.lines.size(), kSteps - 3 + 1);
  EXPECT_EQ(second.lines.back().rfind("chapter 90 finished: 9 steps (3 saved before) in ", 0), 0u)
      << second.lines.back();
}

TEST_F(AutoplayApp, AStuckChapterFailsNamingItsStep) {
  const RunResult r = run(autoplay(kStuck, "--stall-seconds 15"));
  EXPECT_EQ(r.exitCode, 3);
  // Step 0 finishes and gets its line; the second line names step 1, the one that never finished.
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[0].rfind("step 0 91 DownItem ", 0), 0u) << r.lines[0];
  EXPECT_EQ(r.lines[1].rfind("stuck on step 1 91 UseItem (Hall/Socket) at ", 0), 0u) << r.lines[1];
  EXPECT_NE(r.lines[1].find("no step finished for 15 s"), std::string::npos) << r.lines[1];
}

TEST_F(AutoplayApp, OptionsThatDoNotGoTogetherAreRefused) {
  struct Case {
    const char* what;
    std::string args;
    int exitCode;
  };
  // Exit code 1 goes with a scene that cannot be played, 2 with refused options. The 0.02 frame
  // time is accepted with --autoplay in the test above, so in the last case it is the missing
  // --autoplay that makes it wrong.
  const Case cases[] = {
      {"a missing scene", autoplay(dir_.path() + "/none.json"), 1},
      {"a scene without a chapter", autoplay(dir_.write("empty.json", R"({ "objects": [ { "name": "Empty" } ] })")), 1},
      {"two scenes", autoplay(kWorkshop, "--scene '" + kStuck + "'"), 2},
      {"time bounds without autoplay", "--headless --scene '" + kWorkshop + "' --max-seconds 5", 2},
      {"a bound of no time", autoplay(kWorkshop, "--stall-seconds 0"), 2},
      {"a window option", autoplay(kWorkshop, "--frames 3"), 2},
      {"no steps to stop after", autoplay(kWorkshop, "--stop-after-steps 0"), 2},
      {"a frame time of a second", autoplay(kWorkshop, "--frame-seconds 1"), 2},
      {"a frame time without autoplay", "--headless --scene '" + kWorkshop + "' --frame-seconds 0.02", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run(c.args).exitCode, c.exitCode);
  }
}

}  // namespace
