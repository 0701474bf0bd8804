// Starting the online services on a platform without any (headless): the start finishes on
// the next frame, a refused start reports its reason at once and never finishes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"

namespace eng {
namespace {

// What the callbacks of a start have reported so far. Successes are counted, not just flagged, so
// that a second call would show.
struct Outcome {
  int successes = 0;
  std::vector<std::string> errors;
};

class OnlineServicesTest : public ::testing::Test {
 protected:
  // The callbacks hold a pointer to the fixture and write to its outcome member, so assigning a
  // new Outcome between two starts is fine: later calls land in the fresh one.
  void start(const std::string& environment) {
    platform.startOnlineServices(
        environment, [this] { ++outcome.successes; },
        [this](const std::string& message) { outcome.errors.push_back(message); });
  }
  HeadlessPlatform platform;
  World world{platform};
  Outcome outcome;
};

TEST_F(OnlineServicesTest, TheStartFinishesOnTheNextFrame) {
  start("production");
  EXPECT_EQ(outcome.successes, 0) << "never within the call";
  EXPECT_TRUE(platform.onlineServicesPending());
  world.step(1.0f / 60);
  EXPECT_EQ(outcome.successes, 1);
  EXPECT_FALSE(platform.onlineServicesPending());
  EXPECT_EQ(platform.onlineEnvironment(), "production");
  // A further frame shows that the finished start is not reported again.
  world.step(1.0f / 60);
  EXPECT_EQ(outcome.successes, 1) << "once";
  EXPECT_TRUE(outcome.errors.empty());
}

TEST_F(OnlineServicesTest, ARefusedStartReportsItsReasonAndNeverFinishes) {
  struct Case {
    const char* name;
    const char* problem;
    const char* environment;
    const char* message;
  };
  const Case cases[] = {
      {"the platform refuses", "the network is off", "production", "the network is off"},
      {"no environment", "", "", "no environment name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so errors of the previous case must go before the next start.
    outcome = {};
    platform.failOnlineServicesStart(c.problem);
    start(c.environment);
    EXPECT_EQ(outcome.errors, (std::vector<std::string>{c.message})) << "at once";
    // The refusal was reported within the call; the frame is stepped to show that no success
    // follows it later.
    world.step(1.0f / 60);
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_FALSE(platform.onlineServicesPending());
  }
  platform.failOnlineServicesStart("");
  outcome = {};
  start("production");
  world.step(1.0f / 60);
  EXPECT_EQ(outcome.successes, 1) << "a later start works again";
}

TEST_F(OnlineServicesTest, AStartWhileOneIsPendingReplacesIt) {
  int first = 0;
  // The callback refers to a local variable, which is still alive when the frame is stepped below.
  // Only the second start may finish: its environment is the one that counts, and the first
  // callback is dropped without a call.
  platform.startOnlineServices("staging", [&] { ++first; }, nullptr);
  start("production");
  world.step(1.0f / 60);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(outcome.successes, 1);
  EXPECT_EQ(platform.onlineEnvironment(), "production");
}

}  // namespace
}  // namespace eng
