/*
 * Adds the force of one surface sliding on another to a wave: single grains at random times, then
 * a bed of low-passed noise. Both follow a speed curve read from 0 to 1 over the wave. wobble and
 * motion make such curves, for loops and for single strokes.
 */
#include "tools/soundgen/friction.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/soundgen/filters.h"
#include "tools/soundgen/modal.h"

namespace soundgen {

void scrape(Wave& force, const Scrape& s, const Curve& speed, Rng& r) {
  const double T = force.seconds();
  if (T <= 0) return;
  // A few grain shapes, drawn from as the grains fall.
  std::vector<Samples> shapes;
  for (double k : {0.6, 1.0, 1.7, 2.8}) shapes.push_back(contact(s.grainSeconds * k));
  // Grains as a Poisson stream at the full rate, each kept with the speed's probability.
  double t = 0;
  while (true) {
    t += -std::log(1.0 - r.uni()) / s.grainsPerSecond;
    if (t >= T) break;
    const double v = std::clamp(speed(t / T), 0.0, 1.5);
    // Every draw is made before a grain can be dropped, so a different speed curve changes which
    // grains sound but not where the others fall.
    const double keep = r.uni(), size = std::pow(r.uni(), s.roughness), sign = r.uni() < 0.5 ? -1.0 : 1.0;
    const int shape = r.pick(static_cast<int>(shapes.size()));
    if (keep > std::min(1.0, v)) continue;
    force.add(shapes[static_cast<std::size_t>(shape)], at(t), sign * size * (0.4 + 0.6 * v));
  }
  if (s.rub > 0) {
    Wave rub = Wave::ofSize(force.size(), force.circular);
    for (std::size_t i = 0; i < rub.size(); ++i)
      rub.s[i] = r.bi() * std::clamp(speed(static_cast<double>(i) / rub.size()), 0.0, 1.5);
    filter(rub, Biquad::LowPass, s.rubHz, 0.6);
    force.mix(rub, s.rub * 0.05);
  }
}

Curve wobble(Rng& r, std::initializer_list<double> cycles, double depth) {
  std::vector<std::pair<double, double>> parts;
  for (double c : cycles) parts.push_back({std::max(1.0, std::round(c)), r.range(0, kTwoPi)});
  // Depth is shared out: three cycles at depth 0.3 swing by 0.1 each, so the sum stays within 0.7
  // to 1.3.
  const double norm = depth / static_cast<double>(std::max<std::size_t>(1, parts.size()));
  return [parts, norm](double x) {
    double m = 1.0;
    for (const auto& [c, p] : parts) m += norm * std::sin(kTwoPi * c * x + p);
    return std::max(0.0, m);
  };
}

Curve motion(double in, double out) {
  return [in, out](double x) { return ahr(x, 1.0, in, out); };
}

}  // namespace soundgen
