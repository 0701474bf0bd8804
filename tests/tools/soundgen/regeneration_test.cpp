// The sound maker gives the same bytes on every run, and the packaged clips are what it
// makes now: a recipe or a score changed without running build/soundgen is caught here.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tools/soundgen/analysis.h"
#include "tools/soundgen/clip_codec.h"
#include "tools/soundgen/clip_table.h"

namespace soundgen {
namespace {

const std::string kFolder = std::string(VELLAMAR_SOURCE_DIR) + "/assets/Sounds";

TEST(SoundgenRegeneration, TwoRunsGiveTheSameBytes) {
  for (const char* name : {"varn_seg4", "varn_stone_slider_loop", "longzhu", "varn_bg_16"}) {
    SCOPED_TRACE(name);
    const Recipe& recipe = recipes().at(name);
    const RenderedClip a = renderClip(name, recipe), b = renderClip(name, recipe);
    EXPECT_EQ(a.bytes, b.bytes);
    EXPECT_FALSE(a.bytes.empty());
  }
}

TEST(SoundgenRegeneration, ThePackagedClipsAreWhatTheRecipesMakeNow) {
  for (const std::string& name : clipNames()) {
    SCOPED_TRACE(name + " (run build/soundgen after changing a recipe or a score)");
    const RenderedClip fresh = renderClip(name, recipes().at(name));
    const auto packaged = decodeClip(kFolder + "/" + fresh.file);
    ASSERT_TRUE(packaged.has_value());
    const Samples& p = packaged->samples;
    ASSERT_EQ(p.size(), fresh.wave.size());
    if (fresh.kind != ClipKind::Music) {
      // The same 16-bit samples (one step of rounding allowed between machines).
      double worst = 0;
      for (std::size_t i = 0; i < p.size(); ++i) worst = std::max(worst, std::abs(p[i] - fresh.wave.s[i]));
      EXPECT_LE(worst, 1.5 / 32767.0);
    } else {
      // Through the codec: the same music under its noise.
      double signal = 0, error = 0;
      for (std::size_t i = 0; i < p.size(); ++i) {
        signal += fresh.wave.s[i] * fresh.wave.s[i];
        error += (p[i] - fresh.wave.s[i]) * (p[i] - fresh.wave.s[i]);
      }
      EXPECT_GT(10.0 * std::log10(signal / std::max(error, 1e-20)), 12.0);
      // The codec keeps the loop's ends as well as its middle: the seam is what was rendered.
      Samples diff(p.size());
      for (std::size_t i = 0; i < p.size(); ++i) diff[i] = p[i] - fresh.wave.s[i];
      const std::size_t edge = static_cast<std::size_t>(at(0.05));
      const double overall = measure(diff).rms;
      EXPECT_LE(windowRms(diff, 0, edge, false), 3.0 * overall);
      EXPECT_LE(windowRms(diff, static_cast<long long>(p.size() - edge), edge, false), 3.0 * overall);
    }
  }
}

}  // namespace
}  // namespace soundgen
