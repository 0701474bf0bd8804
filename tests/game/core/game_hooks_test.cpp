// The calls from the core into later managers: every entry is on the one list that reset()
// empties, whichever manager filled it, so no entry outlives a test.
#include "game/core/game_hooks.h"

#include <gtest/gtest.h>

#include <string>

#include "game/services/telemetry_hooks.h"

namespace {

TEST(GameHooks, ResetEmptiesEveryEntryWhoeverFilledIt) {
  GameHooks::reset();
  ASSERT_EQ(GameHookList::setCount(), 0u);
  std::string played;
  GameHooks::playSound = [&](const std::string& name) { played = name; };
  GameHooks::addLevelDuration = [](float) {};
  GameHooks::dailyInit = [](const std::string&, const DailyHint*) { return true; };
  // The telemetry client fills its own entries.
  installTelemetryHooks();
  const std::size_t filled = GameHookList::setCount();
  EXPECT_GT(filled, 3u);
  EXPECT_LE(filled, GameHookList::size());
  GameHooks::playSound("varn_seg0");
  EXPECT_EQ(played, "varn_seg0");

  GameHooks::reset();
  EXPECT_EQ(GameHookList::setCount(), 0u);
  EXPECT_FALSE(GameHooks::playSound);
  EXPECT_FALSE(GameHooks::sendLevelData);
  // An entry emptied by hand stays on the list.
  GameHooks::refitBackdrop = [] {};
  GameHooks::refitBackdrop = {};
  EXPECT_EQ(GameHookList::setCount(), 0u);
}

}  // namespace
