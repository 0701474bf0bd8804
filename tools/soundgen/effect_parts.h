#pragma once
// Pieces the effects are built from: placing sounds in a clip, a slide of one surface over
// another, the thump of something heavy, a latch, a chain, the teeth of a ratchet.
#include "tools/soundgen/friction.h"
#include "tools/soundgen/modal.h"
#include "tools/soundgen/rng.h"
#include "tools/soundgen/wave.h"

namespace soundgen {

// Lays `s` × gain into the clip at `t0` seconds.
void put(Wave& w, const Samples& s, double t0, double gain = 1.0);

// `surface` scraping over `body`, moving at `speed` (x from 0 to 1 over the clip), added to the
// clip; a loop stays seamless.
void slide(Wave& w, const Scrape& surface, const ModalBody& body, const Curve& speed, Rng& r, double gain = 1.0);
// The low rumble of a heavy mass moving: noise below `hz`, following `speed`.
void rumble(Wave& w, double hz, const Curve& speed, Rng& r, double gain);

// The floor's answer to a heavy blow: a low tone sinking from `hz` × 1.3 to `hz`.
Samples thump(double hz, double seconds, double velocity);
// A struck body with the crack of the contact (a knock on stone, iron, bronze, wood).
Samples hit(const ModalBody& body, double contactSeconds, double velocity, double seconds, Rng& r,
            double crackLevel = 0.3, double crackHz = 2500.0);
// A latch or a pawl snapping: a sharp click and the small bronze or iron parts ringing.
Samples latch(Rng& r, double hz, double velocity);
// A chain shaken: its links striking one another, `intensity` over the clip (x 0..1).
Samples chain(Rng& r, double seconds, double linksPerSecond, const Curve& intensity);

}  // namespace soundgen
