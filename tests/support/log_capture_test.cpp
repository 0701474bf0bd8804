/*
 * Logs real lines through the engine's log and checks what a LogCapture on the stack recorded of
 * them. The fixture lowers the log's minimum level first, since a line below it never reaches the
 * capture. The later tests depend on scope: a capture takes over the sink when constructed and
 * hands it back when destroyed, so the braces decide who receives each line.
 */
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vtest {
namespace {

using eng::log::Level;
using Texts = std::vector<std::string>;

class LogCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The minimum level outlives a single test, so it is kept here and put back in TearDown.
    saved_ = eng::log::minLevel();
    eng::log::setMinLevel(Level::Info);
  }
  void TearDown() override { eng::log::setMinLevel(saved_); }
  Level saved_ = Level::Info;
};

TEST_F(LogCaptureTest, KeepsLevelChannelAndTextAndAnswersByLevel) {
  LogCapture log;
  eng::log::info("door opened");
  eng::log::warningIn("store", "key 'volume' is odd");
  eng::log::error("door ", 7, " jammed");
  eng::log::warning("door opened late");

  ASSERT_EQ(log.all().size(), 4u);
  EXPECT_EQ(log.all()[1].level, Level::Warning);
  EXPECT_EQ(log.all()[1].channel, "store");
  EXPECT_EQ(log.all()[1].text, "key 'volume' is odd");
  EXPECT_EQ(log.all()[2].channel, "");
  EXPECT_EQ(log.all()[2].text, "door 7 jammed");

  EXPECT_EQ(log.lines(), (Texts{"door opened", "key 'volume' is odd", "door 7 jammed", "door opened late"}));
  EXPECT_EQ(log.lines(Level::Warning), (Texts{"key 'volume' is odd", "door 7 jammed", "door opened late"}));
  EXPECT_EQ(log.warnings(), (Texts{"key 'volume' is odd", "door opened late"}));
  EXPECT_EQ(log.errors(), Texts{"door 7 jammed"});
  EXPECT_EQ(log.at(Level::Info), Texts{"door opened"});

  // The two counts differ because one includes higher levels: "door" at Warning finds the late
  // warning and the jammed error, so 2, but just the warning at exactly that level, so 1.
  const struct {
    const char* part;
    Level level;
    int count;  // lines at `level` or above containing `part`
    int countAt;  // lines of exactly `level` containing `part`
  } cases[] = {
      {"door", Level::Info, 3, 1},
      {"door", Level::Warning, 2, 1},
      {"door", Level::Error, 1, 1},
      {"volume", Level::Info, 1, 0},
      {"volume", Level::Error, 0, 0},
      {"window", Level::Info, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.part) + " at level " + std::to_string(int(c.level)));
    EXPECT_EQ(log.count(c.part, c.level), c.count);
    EXPECT_EQ(log.has(c.part, c.level), c.count > 0);
    EXPECT_EQ(log.countAt(c.level, c.part), c.countAt);
    EXPECT_EQ(log.hasAt(c.level, c.part), c.countAt > 0);
  }

  EXPECT_EQ(log.countLine(Level::Info, "door opened"), 1);
  EXPECT_FALSE(log.hasLine(Level::Warning, "door opened")) << "whole text and level must match";
  EXPECT_FALSE(log.hasLine(Level::Info, "door")) << "a part is not the whole line";
  EXPECT_EQ(log.joined(Level::Error), "  door 7 jammed\n");

  log.clear();
  EXPECT_TRUE(log.empty());
  eng::log::info("after");
  EXPECT_EQ(log.lines(), Texts{"after"});
}

TEST_F(LogCaptureTest, NestedCapturesBothSeeTheLinesAndTheOuterOneComesBack) {
  LogCapture outer;
  eng::log::warning("one");
  {
    // While inner lives it is the sink and passes "two" on to outer; its destructor reinstalls
    // outer, which is why "three" still arrives there.
    LogCapture inner;
    eng::log::warning("two");
    EXPECT_EQ(inner.lines(), Texts{"two"});
  }
  eng::log::warning("three");
  EXPECT_EQ(outer.lines(), (Texts{"one", "two", "three"}));
}

TEST_F(LogCaptureTest, TheDefaultSinkIsBackAfterwards) {
  { LogCapture log; }
  ::testing::internal::CaptureStderr();
  // The capture must already be gone here, or it would take the line and stderr would stay empty.
  eng::log::warningIn("store", "to stderr");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[W] [store] to stderr\n");
}

}  // namespace
}  // namespace vtest
