/*
 * Draws random sets of modes and wraps each as a ModalBody. Stone scatters its modes over a given
 * band, while the others detune fixed ratios above a base frequency. All draws advance the
 * caller's generator, so the order of calls affects which bodies come out.
 */
#include "tools/soundgen/materials.h"

#include <cmath>

namespace soundgen {

namespace materials {

ModalBody stone(Rng& r, double lowHz, double highHz, int count, double t60) {
  std::vector<Mode> m;
  for (int i = 0; i < count; ++i) {
    // One mode falls in each of count equal slices of the log scale, so no part of the band stays
    // empty. From 100 to 1600 Hz, x = 0.5 gives 400 Hz.
    const double x = (i + r.uni()) / count;
    const double hz = lowHz * std::pow(highHz / lowHz, x);
    m.push_back({hz, std::sqrt(lowHz / hz) * r.range(0.4, 1.0), t60 * std::pow(lowHz / hz, 0.35) * r.range(0.7, 1.3)});
  }
  return ModalBody(std::move(m));
}

ModalBody bronze(Rng& r, double hz, double t60) {
  static const double kRatio[] = {1.0, 1.52, 2.26, 2.79, 3.48, 4.27, 5.3};
  static const double kAmp[] = {1.0, 0.7, 0.55, 0.45, 0.3, 0.2, 0.12};
  std::vector<Mode> m;
  for (int i = 0; i < 7; ++i)
    m.push_back({hz * kRatio[i] * r.range(0.985, 1.015), kAmp[i] * r.range(0.8, 1.2), t60 * std::pow(0.78, i)});
  return ModalBody(std::move(m));
}

ModalBody iron(Rng& r, double hz, double t60) {
  static const double kRatio[] = {1.0, 1.49, 2.44, 2.63, 3.91, 4.12, 5.32, 6.55, 7.71, 9.2};
  std::vector<Mode> m;
  for (int i = 0; i < 10; ++i)
    m.push_back({hz * kRatio[i] * r.range(0.98, 1.02), r.range(0.5, 1.0) / std::sqrt(1.0 + i), t60 * std::pow(0.82, i)});
  return ModalBody(std::move(m));
}

ModalBody link(Rng& r) {
  std::vector<Mode> m;
  const double base = r.range(2200.0, 3400.0);
  for (double ratio : {1.0, 1.41, 2.03, 2.72})
    m.push_back({base * ratio * r.range(0.97, 1.03), r.range(0.5, 1.0), r.range(0.04, 0.12)});
  return ModalBody(std::move(m));
}

}  // namespace materials

}  // namespace soundgen
