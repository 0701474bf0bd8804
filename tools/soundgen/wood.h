#pragma once
// Wood: the temple block and the clappers of the music, knocks on boards and doors, the
// soft tick of the interface, the creak of a hinge or a beam under load (stick and slip:
// the surfaces catch and let go many times a second, each slip ringing the wood), and the
// drum, a skin on a wooden shell.
#include <functional>

#include "tools/soundgen/modal.h"
#include "tools/soundgen/rng.h"
#include "tools/soundgen/wave.h"

namespace soundgen {

namespace woods {
ModalBody block(double hz);   // a hollow temple block: a strong cavity tone, a few upper modes
ModalBody board(double hz);   // a plank or a door leaf: low, dense, well damped
ModalBody beam(double hz);    // a heavy beam or a post: lower still, a little longer
ModalBody small(double hz);   // a small piece (a peg, a lid): high and very short
}  // namespace woods

// A strike on `body` with a contact of `contactSeconds` and the crack of the hit.
Samples knock(const ModalBody& body, double contactSeconds, double velocity, double seconds, Rng& r,
              double crackLevel = 0.3, double crackHz = 2500.0);

// The temple block of the music, pitched at `hz`.
Samples woodblock(double hz, double velocity, Rng& r);
// The clappers: two boards slapped together, a second board a few milliseconds behind.
Samples clappers(double velocity, Rng& r);
// The soft wooden tick of the interface.
Samples softTick(double hz, double velocity, Rng& r);

struct Creak {
  double seconds = 0.8;
  std::function<double(double)> hz;        // slip rate over x in 0..1
  std::function<double(double)> pressure;  // loudness over x in 0..1
  double jitter = 0.08;                    // how unevenly the slips come
  ModalBody body;                          // what rings at each slip
};
Samples creak(const Creak& c, Rng& r);

// A barrel drum: the skin's modes (a circular membrane), a low thump whose pitch sinks as
// the skin's tension settles, and the slap of the stick.
Samples drum(double hz, double velocity, double seconds, Rng& r);

}  // namespace soundgen
