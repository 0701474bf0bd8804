/*
 * Builds wood and drum sounds in one pattern: make a force signal, ring it through a ModalBody,
 * mix in extra layers and fade the result. woodblock, clappers and softTick are presets over
 * knock; creak makes its force from a train of slips, and drum has modes of its own. The caller's
 * Rng is passed by reference through every step, so changing the order of calls can change the
 * sound a given seed produces.
 */
#include "tools/soundgen/wood.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/filters.h"

namespace soundgen {

namespace woods {

// Modes are multiples of hz, so the table keeps its shape at any pitch: 400 gives 400, 588, 928,
// 1544 and 2124.
ModalBody block(double hz) {
  return ModalBody({{hz, 1.0, 0.16},
                    {hz * 1.47, 0.22, 0.06},
                    {hz * 2.32, 0.28, 0.045},
                    {hz * 3.86, 0.14, 0.025},
                    {hz * 5.31, 0.08, 0.015}});
}

ModalBody board(double hz) {
  return ModalBody({{hz, 1.0, 0.09},
                    {hz * 1.61, 0.7, 0.07},
                    {hz * 2.53, 0.55, 0.05},
                    {hz * 3.42, 0.4, 0.04},
                    {hz * 4.7, 0.3, 0.03},
                    {hz * 6.3, 0.2, 0.02},
                    {hz * 8.9, 0.12, 0.012}});
}

ModalBody beam(double hz) {
  return ModalBody({{hz, 1.0, 0.16},
                    {hz * 1.38, 0.6, 0.12},
                    {hz * 2.21, 0.5, 0.09},
                    {hz * 3.05, 0.35, 0.06},
                    {hz * 4.4, 0.2, 0.04},
                    {hz * 6.1, 0.1, 0.025}});
}

ModalBody small(double hz) {
  return ModalBody({{hz, 1.0, 0.035}, {hz * 1.73, 0.5, 0.02}, {hz * 2.61, 0.35, 0.014}, {hz * 3.9, 0.2, 0.008}});
}

}  // namespace woods

Samples knock(const ModalBody& body, double contactSeconds, double velocity, double seconds, Rng& r, double crackLevel,
              double crackHz) {
  // The floor of 0.05 keeps a zero or negative velocity faintly audible.
  const double vel = std::clamp(velocity, 0.05, 1.0);
  // A harder blow has a shorter contact: 0.9 times contactSeconds at full velocity, 1.375 times at
  // the floor.
  Samples force = contact(contactSeconds * (1.4 - 0.5 * vel));
  for (double& v : force) v *= vel;
  Samples out = body.varied(r, 0.3).ring(force, seconds);
  if (crackLevel > 0) {
    Samples c = crack(r, 0.012, 0.0012);
    filter(c, Biquad::make(Biquad::BandPass, crackHz, 0.9));
    overlay(out, c, 0, crackLevel * vel);
  }
  // Limited to a fifth of the sound so short ones keep their body: softTick's 0.07 s gives 0.014,
  // woodblock's 0.35 s gives the full 0.03.
  fade(out, 0.0, std::min(0.03, seconds * 0.2));
  return out;
}

Samples woodblock(double hz, double velocity, Rng& r) {
  return knock(woods::block(hz), 0.0005, velocity, 0.35, r, 0.18, 3200.0);
}

Samples clappers(double velocity, Rng& r) {
  Samples a = knock(woods::small(1150.0), 0.0003, velocity, 0.12, r, 0.6, 2600.0);
  Samples b = knock(woods::small(1480.0), 0.0003, velocity * 0.8, 0.12, r, 0.5, 3400.0);
  overlay(a, b, at(0.004), 0.9);
  return a;
}

Samples softTick(double hz, double velocity, Rng& r) {
  // A fingertip on lacquered wood: a rounded contact, so only the low modes speak.
  return knock(woods::small(hz), 0.0009, velocity, 0.07, r, 0.08, 4000.0);
}

// Both c.hz and c.pressure must be set, as calling an empty std::function throws.
Samples creak(const Creak& c, Rng& r) {
  const std::size_t n = static_cast<std::size_t>(std::max(1ll, at(c.seconds)));
  Samples force(n, 0.0);
  double phase = 0, hz = c.hz(0);
  for (std::size_t i = 0; i < n; ++i) {
    const double x = static_cast<double>(i) / n;
    // Phase counts slip periods; a slip falls where it passes 1, and the remainder carries over so
    // the timing does not drift.
    phase += hz / kRate;
    if (phase >= 1.0) {
      phase -= 1.0;
      // Each slip: a sharp release whose size follows the pressure, now and then a weak one.
      const double p = c.pressure(x);
      force[i] += p * (r.uni() < 0.12 ? 0.3 : 1.0) * (1.0 + 0.25 * r.gauss());
      hz = c.hz(x) * (1.0 + c.jitter * r.gauss());
      // Jitter can push the rate to zero or below, which would stop the slips; at 5 the next one
      // comes within 0.2 s.
      hz = std::max(5.0, hz);
    }
  }
  Samples out = c.body.ring(force, c.seconds);
  fade(out, 0.005, 0.02);
  return out;
}

Samples drum(double hz, double velocity, double seconds, Rng& r) {
  const double vel = std::clamp(velocity, 0.05, 1.0);
  // The membrane's modes (ratios of a circular membrane), the low ones loaded by the shell.
  const ModalBody skin({{hz * 1.00, 1.0, 0.55},
                        {hz * 1.59, 0.55, 0.32},
                        {hz * 2.14, 0.42, 0.24},
                        {hz * 2.30, 0.30, 0.2},
                        {hz * 2.65, 0.25, 0.16},
                        {hz * 2.92, 0.18, 0.13},
                        {hz * 3.50, 0.12, 0.1}});
  Samples force = contact(0.0025 * (1.4 - 0.5 * vel));
  for (double& v : force) v *= vel;
  Samples out = skin.varied(r, 0.2).ring(force, seconds);
  // The thump: the fundamental pulled sharp by the blow, settling back.
  const std::size_t n = out.size();
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // With hz 100 and full velocity this starts at 110.7 and sinks towards 82.
    const double f = hz * 0.82 * (1.0 + 0.35 * vel * std::exp(-t / 0.05));
    // Summing the phase keeps the sine continuous while f changes.
    phase += kTwoPi * f / kRate;
    out[i] += 0.7 * vel * std::sin(phase) * std::exp(-t / 0.2) * std::min(1.0, t / 0.002);
  }
  Samples slap = crack(r, 0.02, 0.002);
  filter(slap, Biquad::make(Biquad::BandPass, 1800.0, 0.7));
  overlay(out, slap, 0, 0.35 * vel);
  fade(out, 0.0, std::min(0.1, seconds * 0.2));
  return out;
}

}  // namespace soundgen
