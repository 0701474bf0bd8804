#pragma once
// A light room: a few early reflections and an eight-line feedback delay network whose
// lines lose their highs as they circulate (stone and timber swallow the treble first). On a
// loop it runs twice round, so the tail of the end rings on into the beginning.
#include "tools/soundgen/wave.h"

namespace soundgen {

struct Room {
  double size = 1.0;        // scales the delays: 0.5 a chamber, 1 a hall, 1.5 a temple
  double t60 = 1.8;         // seconds for the tail to fall by 60 dB
  double dampHz = 4500.0;   // above this the tail dies faster
  double predelay = 0.015;  // seconds before the first reflection
  double early = 0.35;      // level of the early reflections against the tail
};

// The room's response to `in` (the wet part only), as long as `in`.
Samples reverberate(const Samples& in, const Room& room, bool circular);
// Adds `wet` × the room's response to the wave.
void addRoom(Wave& w, const Room& room, double wet);

}  // namespace soundgen
