#pragma once
// Modal synthesis: a struck, rubbed or plucked body rings in a set of decaying resonances
// (its modes). A ModalBody is driven by a force signal; the force's own shape (a short hard
// contact or a long soft one, a scrape of grains) decides which modes speak and how loud.
#include <vector>

#include "tools/soundgen/rng.h"
#include "tools/soundgen/wave.h"

namespace soundgen {

struct Mode {
  double hz;
  double amp;   // the response to a unit impulse
  double t60;   // seconds to fall by 60 dB
};

class ModalBody {
 public:
  ModalBody() = default;
  explicit ModalBody(std::vector<Mode> modes) : modes_(std::move(modes)) {}

  // The body's response to `force`, `seconds` long (the force padded with silence).
  Samples ring(const Samples& force, double seconds) const;
  // Replaces the wave by the body's response to it (a loop twice round, so it joins up).
  void run(Wave& w) const;
  // The same body with every mode's frequency × ratio and decay × decayRatio.
  ModalBody scaled(double ratio, double decayRatio = 1.0) const;
  // Modes with `spread` (0..1) of random detune and level, `count` times over (a doublet
  // per mode with count 2: the slow beating of a bell that is not perfectly round).
  ModalBody varied(Rng& r, double spread, double beatHz = 0.0) const;
  const std::vector<Mode>& modes() const { return modes_; }

 private:
  std::vector<Mode> modes_;
};

// ---- forces ----

// A contact of `seconds` (a half sine of unit area): short is hard (wood or metal on
// metal), long is soft (felt, a hand, a wooden beam on a bell).
Samples contact(double seconds);
// A burst of noise decaying with time constant `tau`, `seconds` long: the crack of a hit.
Samples crack(Rng& r, double seconds, double tau);
// Adds `b` × gain into `a` from sample `at` on (growing `a` when needed).
void overlay(Samples& a, const Samples& b, long long at = 0, double gain = 1.0);

}  // namespace soundgen
