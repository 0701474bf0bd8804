// End stops, segment clicks, the clicks and clunks of dials and screws, metal impacts and
// doors: things that strike, snap and swing.
#include <cmath>

#include "tools/soundgen/bell.h"
#include "tools/soundgen/clip_table.h"
#include "tools/soundgen/effect_parts.h"
#include "tools/soundgen/filters.h"
#include "tools/soundgen/materials.h"
#include "tools/soundgen/reverb.h"
#include "tools/soundgen/wood.h"

namespace soundgen {

namespace {


// A hinge under a door's weight: slow slips, each ringing the leaf.
Samples hinge(Rng& r, double seconds, double fromHz, double toHz, const ModalBody& leaf) {
  Creak c;
  c.seconds = seconds;
  c.hz = [fromHz, toHz](double x) { return fromHz + (toHz - fromHz) * x + 6.0 * std::sin(kTwoPi * 2.3 * x); };
  c.pressure = [](double x) { return std::sin(kPi * std::min(1.0, x * 1.15)) * (0.75 + 0.25 * std::sin(kTwoPi * 3.1 * x)); };
  c.jitter = 0.12;
  c.body = leaf;
  return creak(c, r);
}

}  // namespace

void addImpactEffects(Recipes& m) {
  // ---- end stops ----
  m["varn_hit_limit_0"] = oneShot(-13, [](Rng& r) {  // a wooden part at its stop
    Wave w = Wave::make(0.4, false);
    put(w, knock(woods::board(240), 0.0012, 0.9, 0.4, r, 0.35, 1800), 0.0);
    return w;
  });
  m["varn_hit_limit_1"] = oneShot(-12, [](Rng& r) {  // a stone part at its stop
    Wave w = Wave::make(0.6, false);
    put(w, hit(materials::stone(r, 110, 2400, 22, 0.09), 0.0018, 1.0, 0.6, r, 0.45, 1200), 0.0);
    put(w, thump(82, 0.35, 0.5), 0.0);
    filter(w, Biquad::LowPass, 3500, 0.7);
    return w;
  });
  m["varn_hit_limit_2"] = oneShot(-13, [](Rng& r) {  // an iron part at its stop
    Wave w = Wave::make(0.9, false);
    put(w, hit(materials::iron(r, 330, 0.55), 0.0004, 1.0, 0.9, r, 0.35, 3500), 0.0);
    put(w, latch(r, 1900, 0.5), 0.004);
    return w;
  });
  m["varn_hit_limit_3"] = oneShot(-11, [](Rng& r) {  // a heavy door: the bar lifts, it swings, it stops
    Wave w = Wave::make(1.8, false);
    put(w, latch(r, 900, 0.8), 0.0);
    put(w, hit(woods::beam(150), 0.002, 0.5, 0.3, r, 0.2, 1500), 0.01);
    put(w, hinge(r, 0.9, 38, 24, woods::board(210)), 0.1, 0.9);
    put(w, hinge(r, 0.75, 95, 70, woods::board(420)), 0.2, 0.25);
    rumble(w, 160, motion(0.1, 0.5), r, 0.8);
    put(w, hit(woods::beam(120), 0.003, 1.0, 0.7, r, 0.35, 1200), 1.02);
    put(w, thump(64, 0.5, 0.6), 1.02);
    addRoom(w, {0.9, 1.1, 3500, 0.012, 0.4}, 0.22);
    return w;
  });

  // ---- segment clicks of dials and handles ----
  m["varn_seg0"] = oneShot(-15, [](Rng& r) {  // a wooden notch
    Wave w = Wave::make(0.08, false);
    put(w, knock(woods::small(1350), 0.0004, 0.9, 0.08, r, 0.3, 3000), 0.0);
    return w;
  });
  m["varn_seg1"] = oneShot(-15, [](Rng& r) {  // a bronze detent
    Wave w = Wave::make(0.16, false);
    put(w, latch(r, 2400, 0.9), 0.0);
    return w;
  });
  m["varn_seg3"] = oneShot(-14, [](Rng& r) {  // stone on stone, one step
    Wave w = Wave::make(0.12, false);
    put(w, hit(materials::stone(r, 500, 4200, 16, 0.035), 0.0003, 1.0, 0.12, r, 0.5, 2500), 0.0);
    return w;
  });
  m["varn_seg4"] = oneShot(-15, [](Rng& r) {  // a bronze pawl over two teeth
    Wave w = Wave::make(0.16, false);
    put(w, latch(r, 1800, 1.0), 0.0);
    put(w, latch(r, 2900, 0.65), 0.035);
    return w;
  });
  m["varn_seg7"] = oneShot(-14, [](Rng& r) {  // a deep bronze clunk
    Wave w = Wave::make(0.25, false);
    put(w, hit(materials::bronze(r, 260, 0.14), 0.0012, 1.0, 0.25, r, 0.3, 1500), 0.0);
    put(w, knock(woods::beam(180), 0.002, 0.6, 0.2, r, 0.0), 0.0);
    return w;
  });

  // ---- the interaction components' own clicks and clunks ----
  m["FOY_Box_HoloDial_Vert stop_at_segment"] = oneShot(-16, [](Rng& r) {  // a dial passing a notch
    Wave w = Wave::make(0.09, false);
    put(w, latch(r, 2100, 0.6), 0.0);
    return w;
  });
  m["FOY_Box_HoloDial_Vert change_segment_click"] = oneShot(-14, [](Rng& r) {  // the dial settling on its segment
    Wave w = Wave::make(0.45, false);
    put(w, latch(r, 1500, 1.0), 0.0);
    put(w, hit(materials::bronze(r, 880, 0.35), 0.0006, 0.6, 0.45, r, 0.0), 0.025);
    return w;
  });
  m["HUB_Urn_DIAL click_08"] = oneShot(-15, [](Rng& r) {  // a stone urn's dial, one step
    Wave w = Wave::make(0.1, false);
    put(w, hit(materials::stone(r, 600, 3600, 14, 0.03), 0.0004, 1.0, 0.1, r, 0.4, 1800), 0.0);
    return w;
  });
  m["HUB_Urn_DIAL hit_limit"] = oneShot(-13, [](Rng& r) {  // the urn's dial set down hard
    Wave w = Wave::make(0.5, false);
    put(w, hit(materials::stone(r, 140, 2600, 20, 0.08), 0.0012, 1.0, 0.5, r, 0.4, 1300), 0.0);
    put(w, thump(120, 0.25, 0.3), 0.0);
    return w;
  });
  m["FOY_Box_BottomDial_Rotate_click_04"] = oneShot(-17, [](Rng& r) {  // a screw's thread
    Wave w = Wave::make(0.07, false);
    put(w, latch(r, 3100, 0.7), 0.0);
    return w;
  });
  m["FOY_Box_Medallion placed"] = oneShot(-12, [](Rng& r) {  // a bronze disc set into its seat
    Wave w = Wave::make(0.9, false);
    put(w, hit(materials::bronze(r, 410, 0.6), 0.0008, 1.0, 0.9, r, 0.3, 2500), 0.0);
    put(w, hit(materials::stone(r, 300, 3000, 14, 0.05), 0.001, 0.5, 0.2, r, 0.3, 2000), 0.002);
    put(w, latch(r, 1800, 0.6), 0.06);
    return w;
  });
  m["FOY_BoxShell anim_medallion_turns"] = oneShot(-14, [](Rng& r) {
    // The wheel in twelve steps, each a turn of 0.225 s and a rest of 0.23 s: the gear grinds
    // through the turn and its pawl drops at the end.
    constexpr int kSteps = 12;
    constexpr double kTurn = 0.225, kStep = 0.455;
    Wave w = Wave::make(kStep * (kSteps - 1) + kTurn + 0.4, false);
    const ModalBody gear = materials::bronze(r, 520, 0.12);
    for (int i = 0; i < kSteps; ++i) {
      const double t0 = i * kStep;
      Wave turn = Wave::make(kTurn, false);
      slide(turn, {900, 0.0004, 2.0, 0.3, 1500}, gear, motion(0.3, 0.3), r, 1.0);
      put(w, turn.s, t0, 0.5);
      put(w, latch(r, 1500 + 90 * (i % 3), 0.9), t0 + kTurn);
    }
    return w;
  });

  // ---- metal impacts and doors ----
  m["varn_metal_hit"] = oneShot(-11, [](Rng& r) {  // an iron piece struck hard
    Wave w = Wave::make(1.2, false);
    put(w, hit(materials::iron(r, 220, 1.1), 0.0004, 1.0, 1.2, r, 0.4, 3000), 0.0);
    put(w, thump(110, 0.2, 0.3), 0.0);
    return w;
  });
  m["varn_meta_hit"] = oneShot(-12, [](Rng& r) {  // a smaller iron catch struck
    Wave w = Wave::make(0.65, false);
    put(w, hit(materials::iron(r, 480, 0.5), 0.0003, 1.0, 0.65, r, 0.4, 3500), 0.0);
    return w;
  });
  m["varn_metal_open"] = oneShot(-13, [](Rng& r) {  // an iron latch lifts and its hinge turns
    Wave w = Wave::make(1.0, false);
    put(w, latch(r, 1200, 1.0), 0.0);
    Creak c;
    c.seconds = 0.7;
    c.hz = [](double x) { return 170 + 80 * x + 25 * std::sin(kTwoPi * 1.7 * x); };
    c.pressure = [](double x) { return std::sin(kPi * x) * (0.8 + 0.2 * std::sin(kTwoPi * 4.0 * x)); };
    c.jitter = 0.05;
    c.body = materials::iron(r, 760, 0.08);
    put(w, creak(c, r), 0.15, 0.7);
    return w;
  });
  m["varn_meta_door_open_2"] = oneShot(-12, [](Rng& r) {  // two bronze-bound doors swing open
    // The doors turn over 1.25 s; the chain of the bar falls as they part.
    Wave w = Wave::make(1.7, false);
    put(w, latch(r, 900, 1.0), 0.0);
    put(w, chain(r, 0.5, 60, [](double x) { return 1.0 - x; }), 0.03, 0.6);
    for (int leaf = 0; leaf < 2; ++leaf) {
      Creak c;
      c.seconds = 1.2;
      const double base = leaf ? 130.0 : 105.0;
      c.hz = [base](double x) { return base - 30 * x + 10 * std::sin(kTwoPi * 1.3 * x); };
      c.pressure = [](double x) { return std::sin(kPi * std::min(1.0, x * 1.1)); };
      c.jitter = 0.08;
      c.body = materials::iron(r, leaf ? 560 : 470, 0.1);
      put(w, creak(c, r), 0.08 + 0.04 * leaf, 0.6);
    }
    rumble(w, 140, motion(0.1, 0.4), r, 0.5);
    put(w, hit(woods::beam(130), 0.003, 0.6, 0.4, r, 0.2, 1200), 1.3);
    addRoom(w, {0.9, 1.2, 3500, 0.012, 0.4}, 0.2);
    return w;
  });
}

}  // namespace soundgen
