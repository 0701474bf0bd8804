#pragma once
// The bodies that sound in the rooms, as sets of modes: stone blocks and slabs, cast bronze,
// iron plates and bars, the links of a chain. Each is drawn from the clip's own generator, so
// two stones of one clip differ and every run gives the same stones.
#include "tools/soundgen/modal.h"
#include "tools/soundgen/rng.h"

namespace soundgen {

namespace materials {
// Stone: many modes between lowHz and highHz, heavily damped (`t60` at lowHz, shorter above).
ModalBody stone(Rng& r, double lowHz, double highHz, int count, double t60);
// Cast bronze (a dial, a medallion, a lid): a few strong stretched partials, long.
ModalBody bronze(Rng& r, double hz, double t60);
// An iron plate or bar: the modes of a free plate, fairly long, a little rough.
ModalBody iron(Rng& r, double hz, double t60);
// One link of a chain: a small ring, high and short.
ModalBody link(Rng& r);
}  // namespace materials

}  // namespace soundgen
