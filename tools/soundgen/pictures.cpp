/*
 * Paints a clip into one pixel buffer, column by column, and encodes it as PNG. Each column takes
 * its own slice of samples for the waveform and a spectrum placed around the slice's start. Both
 * are scaled by the clip's peak, so quiet clips show as clearly as loud ones.
 */
#include "tools/soundgen/pictures.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/analysis.h"
#include "tools/toolpics/tool_picture.h"

namespace soundgen {

namespace {

toolpics::Rgba8 heat(double x) {  // 0..1: navy, lacquer red, gold, pale
  x = std::clamp(x, 0.0, 1.0);
  const double stops[][3] = {{8, 12, 32}, {30, 40, 90}, {150, 30, 40}, {225, 170, 60}, {255, 245, 210}};
  const double p = x * 4.0;
  // The cap keeps i + 1 inside the table: x = 1 gives p = 4, i = 3 and f = 1, exactly the last
  // colour.
  const int i = std::min(3, static_cast<int>(p));
  const double f = p - i;
  auto c = [&](int k) { return static_cast<std::uint8_t>(stops[i][k] + (stops[i + 1][k] - stops[i][k]) * f); };
  return {c(0), c(1), c(2), 255};
}

}  // namespace

std::vector<std::uint8_t> clipPicture(const Samples& s, int width) {
  constexpr int kWaveRows = 96, kBins = 256, kFft = 2048;
  constexpr double kLowHz = 40.0, kHighHz = kRate / 2.0;
  const int height = kWaveRows + kBins;
  std::vector<toolpics::Rgba8> px(static_cast<std::size_t>(width * height), {8, 12, 32, 255});
  const double n = static_cast<double>(s.size());
  // The floor keeps the divisions by peak defined for a silent clip.
  const double peak = std::max(1e-9, measure(s).peak);
  for (int x = 0; x < width; ++x) {
    // A column covers at least one sample, even when the clip is shorter than the picture is wide:
    // with 100 samples over 400 columns, column 5 reads sample 1.
    const std::size_t a = static_cast<std::size_t>(n * x / width), b = std::max(a + 1, static_cast<std::size_t>(n * (x + 1) / width));
    double lo = 0, hi = 0;
    for (std::size_t i = a; i < b && i < s.size(); ++i) lo = std::min(lo, s[i]), hi = std::max(hi, s[i]);
    const int y0 = static_cast<int>(kWaveRows / 2 - hi / peak * (kWaveRows / 2 - 2));
    const int y1 = static_cast<int>(kWaveRows / 2 - lo / peak * (kWaveRows / 2 - 2));
    for (int y = std::max(0, y0); y <= std::min(kWaveRows - 1, y1); ++y)
      px[static_cast<std::size_t>(y * width + x)] = {225, 170, 60, 255};
    px[static_cast<std::size_t>((kWaveRows / 2) * width + x)] = {90, 90, 120, 255};
    const std::vector<double> m = spectrum(s, static_cast<long long>(a) - kFft / 2, kFft, false);
    for (int k = 0; k < kBins; ++k) {  // rows on a log scale of frequency
      const double hz = kLowHz * std::pow(kHighHz / kLowHz, (k + 0.5) / kBins);
      const std::size_t bin = std::min(m.size() - 1, static_cast<std::size_t>(hz * kFft / kRate));
      const double db = toDb(m[bin] / peak);
      // Maps -90 dB to 0 and 0 dB to 1, so -45 dB lands on the middle stop; heat clamps what lies
      // outside.
      px[static_cast<std::size_t>((height - 1 - k) * width + x)] = heat((db + 90.0) / 90.0);
    }
  }
  return toolpics::encodePng(px, width, height);
}

}  // namespace soundgen
