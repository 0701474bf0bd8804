// Sliding and turning: the drag loops (seamless), the short slides and the heavy moves of
// stone, iron and wood.
#include <cmath>

#include "tools/soundgen/bell.h"
#include "tools/soundgen/clip_table.h"
#include "tools/soundgen/effect_parts.h"
#include "tools/soundgen/filters.h"
#include "tools/soundgen/materials.h"
#include "tools/soundgen/wood.h"

namespace soundgen {

namespace {


// Surfaces.
const Scrape kStoneGrit{1100, 0.0005, 2.6, 0.35, 700};
const Scrape kStoneSmooth{2600, 0.0009, 1.3, 0.5, 500};
const Scrape kIron{1600, 0.00022, 2.2, 0.15, 2000};
const Scrape kWood{1300, 0.0006, 1.8, 0.3, 1200};
const Scrape kGrit{40, 0.00025, 1.5, 0.0, 1000};     // the odd bigger grain
const Scrape kSand{3000, 0.00012, 3.0, 0.0, 1000};   // the fine grit between the faces

// A stone block grinding: grit and rub through the stone, the sand crushed between the
// faces, the mass's rumble, the odd bigger grain.
void stoneGrind(Wave& w, Rng& r, const Curve& speed, double lowHz, double rumbleLevel, const Scrape& surface) {
  slide(w, surface, materials::stone(r, lowHz, 2600, 26, 0.07), speed, r, 1.0);
  slide(w, kGrit, materials::stone(r, 900, 5000, 12, 0.03), speed, r, 0.6);
  slide(w, kSand, materials::stone(r, 1800, 8000, 14, 0.008), speed, r, 1.0);
  rumble(w, 150, speed, r, rumbleLevel);
}

}  // namespace

void addSlideEffects(Recipes& m) {
  // ---- drag loops ----
  m["varn_stone_slider_loop"] = loop(-22, [](Rng& r) {
    Wave w = Wave::make(2.0, true);
    stoneGrind(w, r, wobble(r, {3, 5, 8}, 0.5), 140, 0.7, kStoneGrit);
    return w;
  });
  m["varn_stone_slider_loop_smooth"] = loop(-23, [](Rng& r) {
    Wave w = Wave::make(2.0, true);
    slide(w, kStoneSmooth, materials::stone(r, 100, 1600, 22, 0.08), wobble(r, {2, 3}, 0.25), r, 1.0);
    rumble(w, 130, wobble(r, {2, 5}, 0.3), r, 0.8);
    return w;
  });
  m["varn_metal_slider_loop"] = loop(-23, [](Rng& r) {
    Wave w = Wave::make(1.5, true);
    slide(w, kIron, materials::iron(r, 690, 0.35), wobble(r, {4, 7, 11}, 0.6), r, 1.0);
    slide(w, kGrit, materials::iron(r, 1900, 0.2), wobble(r, {3}, 0.5), r, 0.5);
    return w;
  });
  m["varn_iron_slider_loop"] = loop(-22, [](Rng& r) {
    // A heavy iron plate along its guide, the loose chain on it rattling.
    Wave w = Wave::make(1.5, true);
    slide(w, kIron, materials::iron(r, 310, 0.3), wobble(r, {3, 6}, 0.5), r, 1.0);
    rumble(w, 200, wobble(r, {2, 5}, 0.4), r, 0.6);
    const Samples links = chain(r, 1.5, 30, [](double x) { return 0.6 + 0.4 * std::sin(kTwoPi * 2 * x); });
    w.add(links, 0, 0.5);
    return w;
  });
  m["varn_rotate_loop"] = loop(-21, [](Rng& r) {
    // A ratchet turning: sixteen teeth per loop, evenly, over the grind of the axle.
    Wave w = Wave::make(1.6, true);
    slide(w, kWood, woods::beam(190), wobble(r, {4}, 0.3), r, 0.12);
    for (int i = 0; i < 16; ++i) put(w, latch(r, 1700 + 60 * (i % 4), 0.75 + 0.1 * (i % 2)), 0.05 + i * 0.1);
    return w;
  });
  m["varn_stove_rot_loop0"] = loop(-21, [](Rng& r) {
    // A heavy stone wheel on an iron axle: the grind, a squeal of the axle, a bump at each turn.
    Wave w = Wave::make(2.0, true);
    stoneGrind(w, r, wobble(r, {2, 4, 7}, 0.5), 90, 1.0, kStoneGrit);
    Creak axle;
    axle.seconds = 2.0;
    axle.hz = [](double x) { return 260 + 40 * std::sin(kTwoPi * x); };
    axle.pressure = [](double x) { return 0.25 + 0.2 * std::sin(kTwoPi * 2 * x + 1.0); };
    axle.jitter = 0.04;
    axle.body = materials::iron(r, 620, 0.06);
    Samples squeal = creak(axle, r);
    w.add(squeal, 0, 0.25);
    for (int i = 0; i < 2; ++i) put(w, hit(materials::stone(r, 90, 1200, 12, 0.1), 0.004, 0.6, 0.4, r, 0.0), 0.3 + i, 0.4);
    return w;
  });
  m["sliding_loop 1"] = loop(-23, [](Rng& r) {  // a wooden part pushed across a wooden surface
    Wave w = Wave::make(1.5, true);
    slide(w, kWood, woods::board(300), wobble(r, {3, 5}, 0.4), r, 1.0);
    return w;
  });

  // ---- short slides ----
  m["varn_stone_slider_00"] = oneShot(-14, [](Rng& r) {
    Wave w = Wave::make(0.75, false);
    stoneGrind(w, r, motion(0.15, 0.3), 150, 0.7, kStoneGrit);
    put(w, hit(materials::stone(r, 300, 3000, 16, 0.05), 0.0008, 0.7, 0.15, r, 0.3, 2000), 0.62);
    return w;
  });
  m["varn_slider_lightly"] = oneShot(-17, [](Rng& r) {  // a light piece nudged along
    Wave w = Wave::make(0.35, false);
    slide(w, {900, 0.0005, 1.6, 0.3, 1800}, woods::small(1100), motion(0.2, 0.5), r, 1.0);
    return w;
  });
  m["varn_wood_slider_short"] = oneShot(-15, [](Rng& r) {  // a wooden slide, stopped
    Wave w = Wave::make(0.32, false);
    slide(w, kWood, woods::board(380), motion(0.15, 0.25), r, 1.0);
    put(w, knock(woods::small(900), 0.0006, 0.6, 0.06, r, 0.3), 0.27);
    return w;
  });
  m["varn_metal_slider"] = oneShot(-15, [](Rng& r) {
    Wave w = Wave::make(0.62, false);
    slide(w, kIron, materials::iron(r, 900, 0.3), motion(0.15, 0.3), r, 1.0);
    put(w, latch(r, 2400, 0.6), 0.56);
    return w;
  });
  m["varn_metal_open_slider_short"] = oneShot(-14, [](Rng& r) {  // an iron bolt drawn back
    Wave w = Wave::make(0.48, false);
    put(w, latch(r, 1100, 0.9), 0.0);
    slide(w, kIron, materials::iron(r, 1300, 0.2), [](double x) { return ahr(x, 1.0, 0.1, 0.5); }, r, 0.8);
    return w;
  });

  // ---- heavy rotations and moves ----
  m["varn_stone_move"] = oneShot(-12, [](Rng& r) {  // a stone block pushed into place (about 1.3 s)
    Wave w = Wave::make(1.5, false);
    stoneGrind(w, r, [](double x) { return ahr(x, 0.86, 0.15, 0.2); }, 95, 1.2, kStoneGrit);
    put(w, hit(materials::stone(r, 95, 2000, 20, 0.1), 0.003, 0.9, 0.3, r, 0.3, 1200), 1.27);
    put(w, thump(70, 0.3, 0.6), 1.27);
    return w;
  });
  m["varn_stone_fast_rot"] = oneShot(-14, [](Rng& r) {  // a stone ring spun quickly
    Wave w = Wave::make(0.85, false);
    stoneGrind(w, r, [](double x) { return ahr(x, 1.0, 0.08, 0.6) * 1.2; }, 180, 0.5, kStoneSmooth);
    slide(w, {3000, 0.0003, 2.0, 0.0, 1000}, materials::stone(r, 800, 4500, 12, 0.03), motion(0.1, 0.6), r, 0.4);
    return w;
  });
  m["varn_stone_metal_rot"] = oneShot(-13, [](Rng& r) {  // stone turning on an iron pivot
    Wave w = Wave::make(1.15, false);
    stoneGrind(w, r, motion(0.15, 0.25), 120, 0.8, kStoneGrit);
    Creak pivot;
    pivot.seconds = 0.95;
    pivot.hz = [](double x) { return 320 + 60 * x; };
    pivot.pressure = [](double x) { return std::sin(kPi * x) * 0.6; };
    pivot.jitter = 0.04;
    pivot.body = materials::iron(r, 980, 0.07);
    put(w, creak(pivot, r), 0.05, 0.35);
    put(w, hit(materials::iron(r, 600, 0.25), 0.001, 0.6, 0.15, r, 0.2), 1.0);
    return w;
  });
  m["varn_stone_metal_rot_slider"] = oneShot(-13, [](Rng& r) {  // a stone panel sliding on iron runners
    Wave w = Wave::make(1.05, false);
    stoneGrind(w, r, motion(0.15, 0.2), 140, 0.6, kStoneGrit);
    slide(w, kIron, materials::iron(r, 1200, 0.25), motion(0.2, 0.3), r, 0.5);
    put(w, latch(r, 1500, 0.5), 0.96);
    return w;
  });
  m["varn_metal_rot_seg"] = oneShot(-14, [](Rng& r) {  // an iron part turned one step
    Wave w = Wave::make(0.38, false);
    slide(w, kIron, materials::iron(r, 1100, 0.2), [](double x) { return ahr(x, 0.5, 0.2, 0.2); }, r, 0.6);
    put(w, latch(r, 1900, 1.0), 0.17);
    put(w, hit(materials::iron(r, 1700, 0.3), 0.0005, 0.4, 0.2, r, 0.0), 0.17);
    return w;
  });
}

}  // namespace soundgen
