/*
 * Supplies the layers that effects are assembled from. Some functions mix straight into a clip,
 * working in a scratch wave of the same size and circularity; the others return separate samples,
 * which put lays in at a chosen time.
 */
#include "tools/soundgen/effect_parts.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/bell.h"
#include "tools/soundgen/filters.h"
#include "tools/soundgen/materials.h"
#include "tools/soundgen/wood.h"

namespace soundgen {

void put(Wave& w, const Samples& s, double t0, double gain) { w.add(s, at(t0), gain); }

void slide(Wave& w, const Scrape& surface, const ModalBody& body, const Curve& speed, Rng& r, double gain) {
  // The scrape gets its own wave so that the body filters only the scrape, not what the clip
  // already holds.
  Wave force = Wave::ofSize(w.size(), w.circular);
  scrape(force, surface, speed, r);
  body.run(force);
  w.mix(force, gain);
}

void rumble(Wave& w, double hz, const Curve& speed, Rng& r, double gain) {
  Wave n = Wave::ofSize(w.size(), w.circular);
  const double len = static_cast<double>(w.size());
  // The noise is scaled by speed before the filters, which also smooth its changes of level; the
  // second low-pass steepens the cut.
  for (std::size_t i = 0; i < n.size(); ++i) n.s[i] = r.bi() * speed(i / len);
  filter(n, Biquad::LowPass, hz, 0.8);
  filter(n, Biquad::LowPass, hz * 1.5, 0.6);
  w.mix(n, gain);
}

Samples thump(double hz, double seconds, double velocity) {
  Samples s(static_cast<std::size_t>(std::max(1ll, at(seconds))));
  double phase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Phase is summed step by step because the pitch moves. A 60 Hz thump starts at 78 Hz and is
    // near 66.6 Hz after 30 ms.
    phase += kTwoPi * hz * (1.0 + 0.3 * std::exp(-t / 0.03)) / kRate;
    // The decay reaches about 2% at the end, and the fade below takes off the rest; the 3 ms rise
    // avoids a click at the start.
    s[i] = velocity * std::sin(phase) * std::exp(-t / (seconds * 0.25)) * std::min(1.0, t / 0.003);
  }
  fade(s, 0.0, seconds * 0.2);
  return s;
}

Samples hit(const ModalBody& body, double contactSeconds, double velocity, double seconds, Rng& r, double crackLevel,
            double crackHz) {
  return knock(body, contactSeconds, velocity, seconds, r, crackLevel, crackHz);
}

Samples latch(Rng& r, double hz, double velocity) {
  Samples s = bell(bells::bronzeClick(), hz, 0.25, velocity, r);
  // The spring behind the pawl: a faint, slightly longer ring.
  Samples spring = materials::iron(r, hz * 0.61, 0.18).ring(contact(0.0003), 0.25);
  overlay(s, spring, at(0.002), 0.25 * velocity);
  return s;
}

Samples chain(Rng& r, double seconds, double linksPerSecond, const Curve& intensity) {
  Samples out(static_cast<std::size_t>(std::max(1ll, at(seconds))), 0.0);
  double t = 0;
  // Gaps are exponential, averaging 1 / linksPerSecond: at 20 per second, a draw of 0.5 gives
  // about 35 ms.
  while (true) {
    // The links come in little bursts: a strike often brings two or three more.
    t += -std::log(1.0 - r.uni()) / linksPerSecond;
    if (t >= seconds) break;
    const double g = intensity(t / seconds);
    // Intensity acts twice: at 0.25 about a quarter of the bursts survive, and those are also
    // scaled by 0.25.
    if (r.uni() > g) continue;
    const int burst = 1 + r.pick(3);
    for (int k = 0; k < burst; ++k) {
      const Samples c = materials::link(r).ring(contact(r.range(0.0002, 0.0005)), 0.15);
      overlay(out, c, at(t + k * r.range(0.006, 0.02)), g * r.range(0.3, 1.0));
    }
  }
  // A link struck near the end can ring past it and lengthen the buffer, so it is cut back to the
  // requested duration.
  out.resize(static_cast<std::size_t>(std::max(1ll, at(seconds))));
  return out;
}

}  // namespace soundgen
