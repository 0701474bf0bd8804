#pragma once
// Air: the night wind over the walls (noise through slowly moving resonances, in gusts), the
// bamboo flute (a breath-driven tone: harmonics that open up as the player blows harder, the
// breath noise coloured by the bore, a chiff at each tongued onset, a late vibrato and the
// slides between notes), the reed mouth organ that holds the drones, and the whoosh of a
// fast move.
#include <vector>

#include "tools/soundgen/friction.h"
#include "tools/soundgen/rng.h"
#include "tools/soundgen/wave.h"

namespace soundgen {

// Wind over the whole wave: `hz` is its centre, `gust` how much it swells (0..1). On a loop
// the gusts have whole cycles and the filters run twice round, so it joins up.
void wind(Wave& w, double hz, double gust, double level, Rng& r);

enum class FluteKind {
  Dizi,  // the transverse flute: bright, with the buzz of its membrane
  Xiao,  // the end-blown flute: soft, dark, breathy
};

struct FluteNote {
  double hz = 660.0;
  double seconds = 1.0;  // from onset to the end of the release
  double velocity = 0.7;
  double attack = 0.07, release = 0.14;
  double vibratoCents = 16.0, vibratoHz = 5.3;
  double slideFromHz = 0.0;   // a slur from the previous note (0: tongued)
  double slideSeconds = 0.07;
};

Samples flute(const FluteNote& note, FluteKind kind, Rng& r);

// The mouth organ holding `hz` (one or more pipes) for `seconds`, swelling in and out.
Samples sheng(const std::vector<double>& hz, double seconds, double velocity, double attack, double release, Rng& r);

// Air rushing past: a band of noise whose centre follows `hz(x)`, loudness `env(x)`.
Samples whoosh(double seconds, const Curve& hz, const Curve& env, double q, Rng& r);

}  // namespace soundgen
