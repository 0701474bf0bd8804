// The interface's sounds: the soft wooden tick of a button, the whoosh of a camera move, a
// tool taken, the hint's chime and the end of a chapter.
#include <cmath>

#include "tools/soundgen/bell.h"
#include "tools/soundgen/clip_table.h"
#include "tools/soundgen/effect_parts.h"
#include "tools/soundgen/jianpu.h"
#include "tools/soundgen/pluck.h"
#include "tools/soundgen/reverb.h"
#include "tools/soundgen/wind.h"
#include "tools/soundgen/wood.h"

namespace soundgen {

namespace {


// The hall's scale, the gong mode on D4.
double gongD(int step) { return pentatonicHz(293.66, step); }

Samples zitherNote(Rng& r, double hz, double velocity, double seconds) {
  PluckNote n;
  n.hz = hz;
  n.velocity = velocity;
  n.seconds = seconds;
  n.t60 = std::clamp(5.0 * std::sqrt(196.0 / hz), 1.2, 7.0);
  n.brightness = 0.5 + 0.25 * velocity;
  return pluck(n, r);
}

}  // namespace

void addInterfaceEffects(Recipes& m) {
  m["uiclick"] = oneShot(-17, [](Rng& r) {  // a fingertip on a lacquered wooden button
    Wave w = Wave::make(0.08, false);
    put(w, softTick(1900, 0.8, r), 0.0);
    return w;
  });
  m["zoom"] = oneShot(-18, [](Rng& r) {  // the air of a quick move
    Wave w = Wave::make(0.9, false);
    put(w,
        whoosh(0.9, [](double x) { return 320 + 1300 * std::sin(kPi * std::pow(x, 0.8)); },
               [](double x) { return std::pow(std::sin(kPi * x), 1.6); }, 1.3, r),
        0.0);
    return w;
  });
  m["Item_to_picked_up"] = oneShot(-15, [](Rng& r) {  // a tool taken: a plucked pair, a bright chime
    Wave w = Wave::make(0.7, false);
    put(w, zitherNote(r, gongD(5), 0.6, 0.7), 0.0, 0.8);
    put(w, zitherNote(r, gongD(8), 0.7, 0.65), 0.07, 0.8);
    put(w, bell(bells::hand(), gongD(10), 0.6, 0.4, r), 0.07, 0.25);
    addRoom(w, {0.5, 0.6, 5000, 0.008, 0.4}, 0.15);
    return w;
  });
  m["hintsSound"] = oneShot(-14, [](Rng& r) {  // the hint: two small bronze bells, sol then do
    Wave w = Wave::make(1.6, false);
    put(w, bell(bells::hand(), gongD(3) * 2, 1.5, 0.6, r), 0.0);
    put(w, bell(bells::hand(), gongD(5) * 2, 1.4, 0.75, r), 0.16);
    addRoom(w, {0.8, 1.2, 5000, 0.012, 0.35}, 0.25);
    return w;
  });
  m["gameWin"] = oneShot(-12, [](Rng& r) {  // a chapter done: a run up the zither, the bells
    Wave w = Wave::make(3.8, false);
    for (int i = 0; i < 9; ++i) put(w, zitherNote(r, gongD(i), 0.45 + 0.05 * i, 2.8), i * 0.075);
    for (int d : {5, 7, 8, 10}) put(w, bell(bells::hand(), gongD(d), 3.0, 0.7, r), 0.72 + 0.02 * (d - 5), 0.6);
    put(w, bell(bells::temple(), gongD(-5) * 2, 3.0, 0.5, r), 0.72, 0.3);
    addRoom(w, {1.1, 1.8, 4500, 0.015, 0.3}, 0.25);
    return w;
  });
}

}  // namespace soundgen
