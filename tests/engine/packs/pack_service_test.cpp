/*
 * Pins down the numeric values and printed names of the pack statuses, and the exact set of
 * strings that count as pack names.
 */
#include "engine/packs/pack_service.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PackService, StatusNamesMatchTheValues) {
  // The numbers are spelled out so that reordering the enumerators, or inserting one in the
  // middle, fails here.
  const struct {
    eng::PackStatus s;
    int value;
    const char* name;
  } cases[] = {
      {eng::PackStatus::Pending, 0, "Pending"},
      {eng::PackStatus::Retrieving, 1, "Retrieving"},
      {eng::PackStatus::Available, 2, "Available"},
      {eng::PackStatus::Loading, 3, "Loading"},
      {eng::PackStatus::Loaded, 4, "Loaded"},
      {eng::PackStatus::Failed, 5, "Failed"},
      {eng::PackStatus::WaitingForWifi, 6, "WaitingForWifi"},
      {eng::PackStatus::RequiresUserConfirmation, 7, "RequiresUserConfirmation"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(static_cast<int>(c.s), c.value);
    EXPECT_STREQ(eng::packStatusName(c.s), c.name);
  }
  // A number without an enumerator must still give a printable name.
  EXPECT_STREQ(eng::packStatusName(static_cast<eng::PackStatus>(42)), "Unknown");
}

TEST(PackService, OnlyPackOneToFourArePackNames) {
  for (const char* good : {"pack1", "pack2", "pack3", "pack4"}) {
    SCOPED_TRACE(good);
    EXPECT_TRUE(eng::isPackName(good));
  }
  for (const char* bad : {"", "pack", "pack0", "pack5", "pack9", "pack10", "pack01", "Pack1", "pack1 ", " pack1",
                          "pack1.zip", "../pack1", "pack1/", "packs", "pack-1"}) {
    SCOPED_TRACE(std::string("'") + bad + "'");
    EXPECT_FALSE(eng::isPackName(bad));
  }
  // The explicit length of 6 keeps the zero byte in the view. A comparison that stopped at the
  // first zero would see "pack1" and accept it.
  EXPECT_FALSE(eng::isPackName(std::string_view("pack1\0", 6)));
}

}  // namespace
