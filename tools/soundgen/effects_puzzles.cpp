// The effects of single puzzles and scenes: lamps, magic, the drum and the great bell, gears,
// the helmet, the dragon pearl, and the fortress of chapter 16.
#include <cmath>

#include "tools/soundgen/bell.h"
#include "tools/soundgen/clip_table.h"
#include "tools/soundgen/effect_parts.h"
#include "tools/soundgen/filters.h"
#include "tools/soundgen/jianpu.h"
#include "tools/soundgen/materials.h"
#include "tools/soundgen/reverb.h"
#include "tools/soundgen/wind.h"
#include "tools/soundgen/wood.h"

namespace soundgen {

namespace {


// The chimes of the effects, on the pentatonic scale of D5.
double penta(int step) { return pentatonicHz(587.33, step); }

// A flame catching: a soft "whoomp" of air and the crackle of the wick.
void flame(Wave& w, Rng& r, double t0, double seconds, double level) {
  put(w,
      whoosh(seconds, [](double x) { return 250 + 1400 * std::sqrt(x); },
             [](double x) { return ahr(x, 1.0, 0.12, 0.7); }, 1.1, r),
      t0, level);
  Wave crackle = Wave::make(seconds, false);
  slide(crackle, {70, 0.0002, 2.5, 0.0, 1000}, materials::stone(r, 1500, 6000, 8, 0.01),
        [](double x) { return ahr(x, 1.0, 0.2, 0.5); }, r, 1.0);
  put(w, crackle.s, t0, level * 0.6);
}

// A high glittering: glass bells on the scale, `count` of them over `seconds`.
void sparkle(Wave& w, Rng& r, double t0, double seconds, int count, int lowDegree, int highDegree, double level) {
  for (int i = 0; i < count; ++i) {
    const double t = t0 + seconds * std::pow(r.uni(), 0.9);
    const int d = lowDegree + r.pick(highDegree - lowDegree + 1);
    put(w, bell(bells::glass(), penta(d), 1.2, r.range(0.3, 0.8), r), t, level * r.range(0.4, 1.0));
  }
}

}  // namespace

void addPuzzleEffects(Recipes& m) {
  m["varn_light_on_00"] = oneShot(-14, [](Rng& r) {  // a lamp lights
    Wave w = Wave::make(1.4, false);
    flame(w, r, 0.0, 0.8, 0.6);
    for (int i = 0; i < 4; ++i) put(w, bell(bells::glass(), penta(5 + i), 1.2, 0.5, r), 0.1 + i * 0.08, 0.35);
    addRoom(w, {0.6, 0.9, 5000, 0.01, 0.4}, 0.2);
    return w;
  });
  m["varn_mofa"] = oneShot(-14, [](Rng& r) {  // magic: wind rising round a glitter of glass
    Wave w = Wave::make(1.9, false);
    put(w,
        whoosh(1.8, [](double x) { return 500 * std::pow(6.0, x); }, [](double x) { return ahr(x, 1.0, 0.5, 0.35); },
               2.5, r),
        0.0, 0.5);
    sparkle(w, r, 0.05, 1.3, 26, 5, 12, 0.5);
    addRoom(w, {0.8, 1.2, 6000, 0.01, 0.3}, 0.25);
    return w;
  });
  m["varn_gu"] = oneShot(-11, [](Rng& r) {  // the drum
    Wave w = Wave::make(1.3, false);
    put(w, drum(98, 1.0, 1.3, r), 0.0);
    addRoom(w, {0.9, 1.0, 3000, 0.012, 0.4}, 0.18);
    return w;
  });
  m["varn_zhong_1"] = oneShot(-12, [](Rng& r) {  // the great bronze bell, struck by a swung beam
    Wave w = Wave::make(5.0, false);
    put(w, bell(bells::temple(), 196.0, 5.0, 0.9, r), 0.0);
    put(w, knock(woods::beam(140), 0.004, 0.5, 0.2, r, 0.1), 0.0, 0.3);
    addRoom(w, {1.3, 2.0, 3500, 0.02, 0.3}, 0.2);
    return w;
  });
  m["varn_chilun0"] = oneShot(-14, [](Rng& r) {  // the chariot's gear wheel turning a quarter (0.75 s)
    Wave w = Wave::make(0.85, false);
    slide(w, {800, 0.0004, 2.0, 0.3, 1200}, materials::bronze(r, 450, 0.1), motion(0.15, 0.25), r, 0.6);
    for (int i = 0; i < 8; ++i) {
      const double t = 0.03 + 0.72 * (i + 0.5) / 8.0;  // the teeth slow towards the end
      put(w, latch(r, 1500 + 110 * (i % 3), 0.9 - 0.04 * i), t - 0.02 * (i * i) / 49.0);
    }
    return w;
  });
  m["varn_kadakada"] = oneShot(-14, [](Rng& r) {  // studs flipping over: "ka-da, ka-da"
    Wave w = Wave::make(0.65, false);
    const double times[] = {0.0, 0.11, 0.29, 0.4};
    for (int i = 0; i < 4; ++i) {
      put(w, knock(woods::small(i % 2 ? 760 : 1050), 0.0005, i % 2 ? 0.75 : 1.0, 0.1, r, 0.35), times[i]);
      put(w, latch(r, i % 2 ? 1600 : 2200, 0.4), times[i] + 0.003);
    }
    return w;
  });
  m["varn_toukui1"] = oneShot(-13, [](Rng& r) {  // a bronze helmet knocked: hollow and ringing
    Wave w = Wave::make(0.8, false);
    put(w, hit(materials::bronze(r, 520, 0.45), 0.0007, 1.0, 0.8, r, 0.3, 2200), 0.0);
    put(w, hit(ModalBody({{310, 1.0, 0.12}, {610, 0.3, 0.06}}), 0.0015, 0.6, 0.3, r, 0.0), 0.0);
    return w;
  });
  m["longzhu"] = oneShot(-14, [](Rng& r) {
    // The dragon pearl wakes (the chapter's ending, 6.5 s): glass partials rising on the
    // scale, a warm swell beneath, the glow from 2 s to 5 s as a brightening shimmer, and
    // from 4 s the earth moving under it as the room shakes.
    Wave w = Wave::make(6.5, false);
    for (int i = 0; i < 8; ++i) put(w, bell(bells::glass(), penta(3 + i), 2.5, 0.45 + 0.05 * i, r), 0.05 + i * 0.18, 0.5);
    put(w, sheng({146.83, 220.0, 293.66}, 6.3, 0.6, 1.8, 1.5, r), 0.0, 0.8);
    Wave shimmer = Wave::make(6.5, false);
    for (int k = 0; k < 5; ++k) {
      const double f = penta(10 + k) * (1.0 + 0.002 * r.bi());
      for (std::size_t i = 0; i < shimmer.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double glow = ahr(t, 6.4, 2.2, 1.6) * (0.6 + 0.4 * std::sin(kTwoPi * (1.3 + 0.4 * k) * t + k));
        shimmer.s[i] += glow * std::sin(kTwoPi * f * t + k) / (1.0 + k);
      }
    }
    w.mix(shimmer, 0.12);
    sparkle(w, r, 2.0, 3.0, 24, 8, 14, 0.35);
    rumble(w, 90, [](double x) { return std::clamp((x * 6.5 - 4.0) / 0.6, 0.0, 1.0) * (1.0 - x); },
           r, 3.0);
    addRoom(w, {1.3, 2.4, 5000, 0.02, 0.3}, 0.3);
    return w;
  });

  // ---- chapter 16 ----
  m["l16/hitZhanChe"] = oneShot(-11, [](Rng& r) {  // the chariot strikes: a wooden frame with bronze fittings
    Wave w = Wave::make(0.75, false);
    put(w, hit(woods::beam(150), 0.0015, 1.0, 0.5, r, 0.4, 1500), 0.0);
    put(w, hit(materials::bronze(r, 1250, 0.3), 0.0005, 0.6, 0.7, r, 0.2), 0.003);
    put(w, thump(80, 0.3, 0.5), 0.0);
    return w;
  });
  m["l16/lightOn"] = oneShot(-14, [](Rng& r) {  // a lamp's flame catches
    Wave w = Wave::make(1.0, false);
    flame(w, r, 0.0, 0.75, 0.7);
    put(w, bell(bells::glass(), penta(6), 0.8, 0.5, r), 0.18, 0.3);
    return w;
  });
  m["l16/zhuziInOut"] = oneShot(-13, [](Rng& r) {  // a stone pillar slides in or out
    Wave w = Wave::make(0.85, false);
    slide(w, {1100, 0.0005, 2.5, 0.35, 700}, materials::stone(r, 130, 2600, 24, 0.07), motion(0.15, 0.25), r, 1.0);
    rumble(w, 150, motion(0.15, 0.25), r, 0.6);
    put(w, hit(materials::stone(r, 120, 2200, 16, 0.08), 0.002, 0.8, 0.15, r, 0.3, 1500), 0.72);
    return w;
  });
  m["l16/taRot"] = oneShot(-13, [](Rng& r) {  // the tower turns on its ratchet
    Wave w = Wave::make(1.35, false);
    slide(w, {1100, 0.0005, 2.5, 0.35, 700}, materials::stone(r, 110, 2400, 24, 0.07), motion(0.12, 0.3), r, 1.0);
    for (int i = 0; i < 8; ++i) put(w, latch(r, 1100 + 50 * (i % 2), 0.6), 0.1 + i * 0.16);
    return w;
  });
  m["l16/btnUpDown"] = oneShot(-15, [](Rng& r) {  // a bronze button pressed and let go
    Wave w = Wave::make(0.2, false);
    put(w, latch(r, 1700, 1.0), 0.0);
    put(w, knock(woods::small(900), 0.0006, 0.6, 0.06, r, 0.2), 0.0);
    put(w, latch(r, 2300, 0.6), 0.075);
    return w;
  });
  m["l16/tiePianSlider"] = oneShot(-14, [](Rng& r) {  // an iron plate slides and stops
    Wave w = Wave::make(0.62, false);
    slide(w, {1600, 0.00022, 2.2, 0.15, 2000}, materials::iron(r, 1400, 0.3), motion(0.15, 0.3), r, 1.0);
    put(w, latch(r, 1300, 0.7), 0.56);
    return w;
  });
  m["l16/upLineBtn"] = oneShot(-15, [](Rng& r) {  // a line button: a click and a rising pair of chimes
    Wave w = Wave::make(0.3, false);
    put(w, latch(r, 2000, 0.8), 0.0);
    put(w, bell(bells::hand(), penta(5), 0.3, 0.4, r), 0.01, 0.3);
    put(w, bell(bells::hand(), penta(7), 0.25, 0.4, r), 0.06, 0.3);
    return w;
  });
  m["l16/downLineBtn"] = oneShot(-15, [](Rng& r) {  // the same, falling
    Wave w = Wave::make(0.3, false);
    put(w, latch(r, 1700, 0.8), 0.0);
    put(w, bell(bells::hand(), penta(7), 0.3, 0.4, r), 0.01, 0.3);
    put(w, bell(bells::hand(), penta(5), 0.25, 0.4, r), 0.06, 0.3);
    return w;
  });
  m["l16/swOut"] = oneShot(-13, [](Rng& r) {  // a sword drawn: the blade along the scabbard's mouth, then its ring
    Wave w = Wave::make(0.95, false);
    slide(w, {2200, 0.0002, 1.8, 0.2, 3000}, materials::iron(r, 1900, 0.5),
          [](double x) { return ahr(x, 0.62, 0.1, 0.15) * (0.6 + 0.6 * x); }, r, 1.0);
    put(w, hit(materials::iron(r, 2750, 0.7), 0.0003, 0.7, 0.5, r, 0.0), 0.58, 0.6);
    return w;
  });
  m["l16/swIn"] = oneShot(-13, [](Rng& r) {  // a sword sheathed: the slide and the guard against the mouth
    Wave w = Wave::make(0.75, false);
    slide(w, {2000, 0.0002, 1.8, 0.2, 3000}, materials::iron(r, 1700, 0.4),
          [](double x) { return ahr(x, 0.8, 0.1, 0.1) * (1.0 - 0.5 * x); }, r, 1.0);
    put(w, knock(woods::small(800), 0.0006, 0.9, 0.1, r, 0.3), 0.6);
    put(w, latch(r, 1400, 0.8), 0.6);
    return w;
  });
}

}  // namespace soundgen
