// The download bar: its label and its fill for fractions and sizes, and drawing on every
// change, keeping values set before it woke.
#include "game/frontend/progress_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "tests/game/frontend/asset_pack_world.h"

namespace asset_pack_test {
namespace {

TEST(AssetPackProgressBarText, PercentWithOneDecimalAndTheSizeWhenKnown) {
  // The input is a fraction and the text a percentage rounded to one decimal: 0.9999 is 99.99 and
  // shows as 100.0, 0.0125 is 1.25 and shows as 1.3. A size of 0 means unknown and drops the dash
  // as well.
  const struct {
    float percent;
    int mb;
    const char* text;
  } cases[] = {
      {0.07f, 85, "7.0% - 85MB"}, {0.0f, 85, "0.0% - 85MB"},   {1.0f, 85, "100.0% - 85MB"},
      {0.5f, 0, "50.0%"},         {0.0f, 0, "0.0%"},           {0.123f, 12, "12.3% - 12MB"},
      {0.12345f, 1, "12.3% - 1MB"}, {0.9999f, 2, "100.0% - 2MB"}, {0.0125f, 3, "1.3% - 3MB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ProgressBar::percentText(c.percent, c.mb), c.text);
  }
}

TEST(AssetPackProgressBarText, TheFillNeverDropsBelowASliverNorAboveFull) {
  // Not-a-number has its own case because it compares false with everything, so a clamp made of
  // comparisons can let it through.
  const struct {
    float percent, fill;
  } cases[] = {{0.0f, 0.07f}, {0.05f, 0.07f}, {0.07f, 0.07f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {-1.0f, 0.07f},
               {std::numeric_limits<float>::quiet_NaN(), 0.07f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percent);
    EXPECT_FLOAT_EQ(ProgressBar::sliderFill(c.percent), c.fill);
  }
}

TEST(AssetPackDownloadSizeText, AtMostOneDecimalNoneWhenWhole) {
  // A megabyte is 1048576 bytes: 11010048 is 10.5 of them. One byte under 2 MB rounds to 2 and
  // loses its decimal, while 157286 is just under 0.15 and gives 0.1. The leading space is part of
  // the text.
  const struct {
    std::int64_t bytes;
    const char* text;
  } cases[] = {{k85MB, " 85 MB"},           {11010048, " 10.5 MB"}, {0, " 0 MB"},
               {1048576 + 52429, " 1.1 MB"}, {1048576 * 2 - 1, " 2 MB"}, {1310720, " 1.3 MB"}, {157286, " 0.1 MB"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AssetPackInfoController::sizeText(c.bytes), c.text);
  }
}

class AssetPackProgressBarDrawing : public PackWindowWorld {};

TEST_F(AssetPackProgressBarDrawing, EverySetterRedraws) {
  // No frame is stepped between a setter and its check, so the drawing has to happen inside the
  // setter. Clearing the size keeps the fraction.
  ProgressBar* b = bar();
  b->TotalDownloadSizeInMB(85);
  EXPECT_EQ(barText(), "0.0% - 85MB");
  b->PercentComplete(0.07f);
  EXPECT_EQ(barText(), "7.0% - 85MB");
  EXPECT_FLOAT_EQ(barFill(), 0.07f);
  b->PercentComplete(0.42f);
  EXPECT_EQ(barText(), "42.0% - 85MB");
  EXPECT_FLOAT_EQ(barFill(), 0.42f);
  b->TotalDownloadSizeInMB(0);
  EXPECT_EQ(barText(), "42.0%");
  b->PercentComplete(std::nanf(""));
  EXPECT_EQ(barText(), "0.0%");
  EXPECT_TRUE(log_.hasAt(eng::log::Level::Warning, "not a number"));
}

TEST_F(AssetPackProgressBarDrawing, ValuesSetWhileHiddenSurviveItsFirstShow) {
  // The bar has never been shown: the size is set while it is hidden, then it shows.
  ProgressBar* b = bar();
  ASSERT_FALSE(b->object()->activeInHierarchy());
  b->TotalDownloadSizeInMB(85);
  win()->showUIInfo();
  win()->SetupDownloadUI();
  steps(2);
  // The test sets no fraction, so the 7.0% comes from showing the window; the size is what must
  // survive.
  EXPECT_EQ(barText(), "7.0% - 85MB");
  EXPECT_EQ(b->TotalDownloadSizeInMB(), 85);
}

}  // namespace
}  // namespace asset_pack_test
