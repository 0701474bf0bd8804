// The built game in headless mode on the workshop: the printed room tree and the first-run
// flag of a fresh data folder, then of the same folder again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/game_binary.h"
#include "tests/support/temp_folder.h"

namespace {

const std::string kWorkshop = std::string(VELLAMAR_SOURCE_DIR) + "/assets/scenes/workshop.json";

using RunResult = vtest::GameRun;
using vtest::kGameBinary;
constexpr auto run = vtest::runGame;

class HeadlessAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from here, so a build without the game reports both tests as skipped, not
    // failed.
    if (!std::filesystem::exists(kGameBinary)) GTEST_SKIP() << kGameBinary << " is not built (make vellamar)";
    ASSERT_TRUE(dir_.ok());
  }
  std::string args() const { return "--headless --scene '" + kWorkshop + "' --data-dir '" + dir_.path() + "'"; }

  // GoogleTest builds a new fixture for each test, so the tests share no folder, while runs within
  // one test do.
  vtest::TempFolder dir_{"vellamar_headless"};  // the game's data folder
};

TEST_F(HeadlessAppTest, PrintsTheTreeAndTheFirstRunFlag) {
  // Two spaces of indent per level; the text is compared exactly.
  const std::vector<std::string> tree = {
      "90 Room90 on (current)",
      "  90_0 Room900 on",
      "    90_0_0 Room9000 off",
      "    90_0_1 BaseRoomPart off",
      "  90_1 Room901 off",
      "pop_0 BasePopRoomPart off",
      "pop_1 BaseShowMode off",
  };
  struct Case {
    const char* firstRun;
  };
  // Order matters: both passes use the same arguments and folder, so only what the first run
  // leaves there can turn yes into no.
  for (const Case c : {Case{"first run: yes"}, Case{"first run: no"}}) {
    SCOPED_TRACE(c.firstRun);
    const RunResult r = run(args());
    EXPECT_EQ(r.exitCode, 0);
    // A fresh copy each pass keeps the flag lines from piling up: 7 tree lines plus 2 make 9.
    std::vector<std::string> expected = tree;
    expected.push_back(c.firstRun);
    expected.push_back("chapter 90: 0 of 9 steps finished, tools held: 0");
    EXPECT_EQ(r.lines, expected);
  }
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir_.path()) / "settings.db"));
}

TEST_F(HeadlessAppTest, AMissingSceneFails) {
  // Spelled out because args() always names the workshop scene.
  const RunResult r = run("--headless --scene '" + dir_.path() + "/none.json' --data-dir '" + dir_.path() + "'");
  EXPECT_EQ(r.exitCode, 1);
  // A failed load must not leave even part of a tree in the captured lines.
  EXPECT_TRUE(r.lines.empty());
}

}  // namespace
