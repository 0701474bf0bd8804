// The store link of the rate buttons: only a dotted package name makes a link.
#include "game/core/game_config.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/log_capture.h"

namespace {

TEST(GameConfig, TheStoreLinkNeedsADottedPackageName) {
  // The page prefix can be overridden from the environment, so it is cleared for the table's links
  // to start with the default.
  unsetenv("VELLAMAR_STORE_PAGE");
  // In these rows a part may hold digits and underscores after its first letter: "Ex_1" passes,
  // while "1x" and "_com" are refused.
  const struct {
    const char* id;
    const char* link;  // "" when refused
  } cases[] = {
      {"com.tarnwell.vellamar", "market://details?id=com.tarnwell.vellamar"},
      {"a.b", "market://details?id=a.b"},
      {"Org.Ex_1.Game_2", "market://details?id=Org.Ex_1.Game_2"},
      {"com.x/../y", ""},
      {"a b", ""},
      {"vellamar", ""},
      {"", ""},
      {".com.x", ""},
      {"com.x.", ""},
      {"com..x", ""},
      {"com.1x", ""},
      {"_com.x", ""},
      {"com.x&y=1", ""},
      {"com.x%2F", ""},
      {"com.x\n", ""},
      {"com.ü", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    vtest::LogCapture log;
    EXPECT_EQ(GameConfig::storeLink(c.id), c.link);
    EXPECT_EQ(GameConfig::isValidPackageId(c.id), *c.link != '\0');
    // The capture is new for each row and spans both calls above, so a refused id must log one
    // error in total, not one per call.
    EXPECT_EQ(log.errors().size(), *c.link ? 0u : 1u) << "a refused id is logged";
  }
}

TEST(GameConfig, TheStorePageAndPackageIdAreSettings) {
  EXPECT_EQ(GameConfig::storePage(), "market://details?id=");
  EXPECT_EQ(GameConfig::packageId(), GameConfig::playcodestr);
  // Both settings were already read above, so the new values show up only if they are not cached.
  setenv("VELLAMAR_STORE_PAGE", "https://store.example/app?id=", 1);
  setenv("VELLAMAR_PACKAGE_ID", "org.example.x", 1);
  EXPECT_EQ(GameConfig::storeLink(GameConfig::packageId()), "https://store.example/app?id=org.example.x");
  // The environment is shared by the whole process, so values left set would reach later tests.
  unsetenv("VELLAMAR_STORE_PAGE");
  unsetenv("VELLAMAR_PACKAGE_ID");
}

}  // namespace
