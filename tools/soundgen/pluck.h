#pragma once
// The plucked string of the music (a zither's silk-and-steel string): a Karplus–Strong
// loop with a fractional delay, so every pitch is in tune and can bend; a loop filter that
// damps the high harmonics faster than the low ones; an excitation shaped by where and how
// hard the string is plucked. The soundboard is a separate stage (Body) run over the whole
// part, as one board carries every string.
#include <vector>

#include "tools/soundgen/filters.h"
#include "tools/soundgen/rng.h"
#include "tools/soundgen/wave.h"

namespace soundgen {

struct PluckNote {
  double hz = 440.0;
  double seconds = 2.0;        // rendered length; the string is damped over `release` at the end
  double velocity = 0.8;       // 0..1: louder and brighter
  double t60 = 3.0;            // decay of the fundamental
  double brightness = 0.6;     // 0 (dark, felt) .. 1 (bright, a plectrum)
  double pickPosition = 0.16;  // fraction of the string's length from the bridge
  double release = 0.1;
  // The left hand pressing the string after the pluck: a bend of `bendCents`, reached
  // `bendTime` s after `bendAt` s; and a vibrato of `vibratoCents` at `vibratoHz`.
  double bendCents = 0.0, bendAt = 0.12, bendTime = 0.15;
  double vibratoCents = 0.0, vibratoHz = 5.0, vibratoAt = 0.25;
};

Samples pluck(const PluckNote& note, Rng& r);

// The pitch offset in cents `t` seconds after the pluck (the bend and the vibrato).
double pluckCents(const PluckNote& note, double t);

// A soundboard or a plate: a few resonant peaks and a gentle top cut, run over a part.
class Body {
 public:
  struct Peak {
    double hz, q, gainDb;
  };
  Body(std::vector<Peak> peaks, double topCutHz);
  void run(Wave& w) const;
  static Body zither();  // a long wooden soundboard: warm low peaks
  static Body lute();    // a small body: a nasal middle

 private:
  std::vector<Peak> peaks_;
  double topCutHz_;
};

}  // namespace soundgen
