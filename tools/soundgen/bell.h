#pragma once
// Bronze: bells and small bronze parts rung by modal synthesis. A bell's partials are not
// harmonic (the hum below the strike tone, a minor third, the upper partials stretched), each
// is a close pair that beats slowly because no cast bell is perfectly round, the low partials
// outlast the high ones, and the striker's contact decides how bright the strike is.
#include <vector>

#include "tools/soundgen/modal.h"
#include "tools/soundgen/rng.h"
#include "tools/soundgen/wave.h"

namespace soundgen {

struct BellKind {
  std::vector<Mode> partials;  // hz as a ratio of the strike tone, t60 in seconds
  double contactSeconds;       // the striker's contact (a beam is long, a hammer short)
  double beatHz;               // the split of each partial pair
  double crackLevel;           // the noise of the strike itself
  double crackHz;              // its colour (a band around this frequency)
};

namespace bells {
BellKind temple();       // a large temple bell struck by a wooden beam
BellKind hand();         // a small bronze bell or a chime bar rung with a hard striker
BellKind glass();        // a thin glassy shell (the pearl, light): high, pure, long
BellKind bronzeClick();  // a small bronze part (a detent, a pawl): very short
}  // namespace bells

// One strike of the bell whose strike tone is `hz`, `seconds` long.
Samples bell(const BellKind& kind, double hz, double seconds, double velocity, Rng& r);

}  // namespace soundgen
