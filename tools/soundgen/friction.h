#pragma once
// What one surface does to another sliding over it: a stream of tiny impacts (grains of
// grit, the asperities of stone or metal catching and letting go) and a steady rub. The
// result is a force, to be run through the body that sounds (stone, metal, wood), so a
// stone grinds and an iron plate scrapes with the same model.
#include <functional>

#include "tools/soundgen/rng.h"
#include "tools/soundgen/wave.h"

namespace soundgen {

struct Scrape {
  double grainsPerSecond = 600.0;  // at full speed
  double grainSeconds = 0.0005;    // contact of one grain (longer: softer, duller)
  double roughness = 2.5;          // how uneven the grains are (their size is u^roughness)
  double rub = 0.25;               // level of the continuous rub
  double rubHz = 900.0;            // its low-pass corner
};

// Speed over the wave, x from 0 to 1; 0 is still, 1 full speed.
using Curve = std::function<double(double)>;

// Adds the force of a scrape into `force` (a loop wraps round).
void scrape(Wave& force, const Scrape& s, const Curve& speed, Rng& r);

// A slow unevenness for loops: 1 + depth × (a sum of sines with whole cycles per loop), so
// that it joins up. `cycles` are the cycles of each component over the wave.
Curve wobble(Rng& r, std::initializer_list<double> cycles, double depth);

// A motion that starts, runs and stops: rises over `in` of the wave and falls over `out`.
Curve motion(double in, double out);

}  // namespace soundgen
