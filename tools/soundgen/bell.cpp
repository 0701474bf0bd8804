/*
 * Builds a struck bell from a table of partials: their ratios are scaled to the wanted pitch, the
 * resulting body is varied a little, and a short contact force rings it. A filtered crack may be
 * laid over the start before the end is faded. The kinds differ only in their numbers; bell does
 * the same work for each.
 */
#include "tools/soundgen/bell.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/filters.h"

namespace soundgen {

namespace bells {

// Each partial is a ratio to the pitch given to bell, a strength and a 60 dB decay time. The
// lowest lies an octave under that pitch: at 200 Hz it sounds at 100 Hz.
BellKind temple() {
  return {{{0.50, 0.55, 9.0},
           {1.00, 1.00, 6.5},
           {1.19, 0.55, 5.0},
           {1.56, 0.42, 4.2},
           {2.00, 0.40, 3.6},
           {2.51, 0.30, 2.8},
           {2.93, 0.24, 2.3},
           {3.44, 0.18, 1.8},
           {4.07, 0.14, 1.3},
           {4.80, 0.10, 1.0},
           {5.63, 0.07, 0.8}},
          0.004,
          0.9,
          0.25,
          1800.0};
}

BellKind hand() {
  return {{{1.00, 1.00, 2.6},
           {2.32, 0.45, 1.6},
           {2.76, 0.35, 1.2},
           {4.11, 0.22, 0.8},
           {5.40, 0.14, 0.55},
           {6.83, 0.08, 0.4}},
          0.0006,
          1.6,
          0.15,
          5000.0};
}

BellKind glass() {
  return {{{1.00, 1.00, 3.2}, {2.76, 0.30, 1.8}, {5.40, 0.12, 1.0}, {8.93, 0.05, 0.6}}, 0.0008, 0.6, 0.05, 7000.0};
}

// Even the longest partial falls 60 dB in 0.07 s, so this is heard as a click more than a note.
BellKind bronzeClick() {
  return {{{1.00, 1.00, 0.07},
           {1.59, 0.70, 0.05},
           {2.14, 0.55, 0.045},
           {2.65, 0.40, 0.035},
           {3.16, 0.30, 0.03},
           {3.93, 0.20, 0.02}},
          0.00025,
          0.0,
          0.45,
          6000.0};
}

}  // namespace bells

Samples bell(const BellKind& kind, double hz, double seconds, double velocity, Rng& r) {
  std::vector<Mode> modes;
  for (const Mode& m : kind.partials) modes.push_back({m.hz * hz, m.amp, m.t60});
  const ModalBody body = ModalBody(std::move(modes)).varied(r, 0.25, kind.beatHz);
  // A velocity of 0 still sounds, at 0.05.
  const double vel = std::clamp(velocity, 0.05, 1.0);
  // A harder blow is a shorter contact: the upper partials come out more.
  Samples force = contact(kind.contactSeconds * (1.5 - 0.7 * vel));
  for (double& v : force) v *= vel;
  Samples out = body.ring(force, seconds);
  if (kind.crackLevel > 0) {  // the contact itself, heard directly
    Samples c = crack(r, 0.02, 0.0015);
    filter(c, Biquad::make(Biquad::BandPass, kind.crackHz, 0.8));
    // The crack grows with the square of the velocity: at half velocity the force halves but the
    // crack drops to a quarter.
    overlay(out, c, 0, kind.crackLevel * vel * vel);
  }
  // Long partials may still be ringing when the clip stops, so the end is faded: over 0.2 s for a
  // 1 s clip, and 0.25 s at most.
  fade(out, 0.0, std::min(0.25, seconds * 0.2));
  return out;
}

}  // namespace soundgen
