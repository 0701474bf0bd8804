// Makes every sound clip of the game as a 16-bit mono WAV file at 22050 Hz:
//
//   soundgen [OUT_DIR]        (default: the source tree's assets/Sounds)
//
// Each clip comes from a small recipe below (modal impacts, filtered noise, plucked and
// struck tones). Drag loops and the two music beds are rendered on a circular buffer, so
// that everything still sounding at the end runs on into the beginning and the loops are
// seamless. The output is the same on every run: each clip draws its randomness from a
// generator seeded by its name.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip_files.h"
#include "game/frontend/sound_names.h"

namespace {

namespace fs = std::filesystem;
constexpr int kRate = 22050;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// ---- randomness: the same numbers on every machine ----

class Rng {
 public:
  explicit Rng(std::string_view seed) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : seed) h = (h ^ c) * 1099511628211ull;
    s_ = h ? h : 1;
  }
  std::uint64_t next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return s_;
  }
  double uni() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
  double bi() { return uni() * 2.0 - 1.0; }                                                    // [-1, 1)
  double range(double a, double b) { return a + (b - a) * uni(); }
  int pick(int n) { return static_cast<int>(uni() * n); }

 private:
  std::uint64_t s_;
};

// ---- the wave being built ----

struct Wave {
  std::vector<double> s;
  bool circular = false;  // a loop: what runs past the end continues at the beginning

  static Wave make(double seconds, bool loop) {
    Wave w;
    w.s.assign(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0);
    w.circular = loop;
    return w;
  }
  std::size_t size() const { return s.size(); }
  double seconds() const { return static_cast<double>(s.size()) / kRate; }
  void add(long long i, double v) {
    const long long n = static_cast<long long>(s.size());
    if (circular) {
      s[static_cast<std::size_t>(((i % n) + n) % n)] += v;
    } else if (i >= 0 && i < n) {
      s[static_cast<std::size_t>(i)] += v;
    }
  }
  // How many samples an event starting at `start` may write.
  long long room(long long start, long long want) const {
    if (circular) return std::min<long long>(want, static_cast<long long>(s.size()));
    return std::max<long long>(0, std::min<long long>(want, static_cast<long long>(s.size()) - start));
  }
  void mix(const Wave& o, double gain) {
    for (std::size_t i = 0; i < s.size() && i < o.s.size(); ++i) s[i] += o.s[i] * gain;
  }
};

long long at(double t) { return std::llround(t * kRate); }

// A loop's frequency rounded to a whole number of cycles in the loop, so it joins up.
double fitted(const Wave& w, double hz) {
  if (!w.circular) return hz;
  const double T = w.seconds();
  return std::max(1.0, std::round(hz * T)) / T;
}

// ---- filters ----

struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  enum Kind { LowPass, HighPass, BandPass };
  static Biquad make(Kind k, double hz, double q) {
    Biquad f;
    const double w0 = kTwoPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    const double alpha = std::sin(w0) / (2.0 * q), c = std::cos(w0), a0 = 1.0 + alpha;
    switch (k) {
      case LowPass: f.b0 = (1 - c) / 2; f.b1 = 1 - c; f.b2 = (1 - c) / 2; break;
      case HighPass: f.b0 = (1 + c) / 2; f.b1 = -(1 + c); f.b2 = (1 + c) / 2; break;
      case BandPass: f.b0 = alpha; f.b1 = 0; f.b2 = -alpha; break;
    }
    f.a1 = -2 * c;
    f.a2 = 1 - alpha;
    f.b0 /= a0; f.b1 /= a0; f.b2 /= a0; f.a1 /= a0; f.a2 /= a0;
    return f;
  }
  double run(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1; x1 = x; y2 = y1; y1 = y;
    return y;
  }
};

// Filters a whole wave; a loop is filtered twice round and keeps the second turn, so the
// filter's memory at the start is the end's.
void filter(Wave& w, Biquad::Kind k, double hz, double q = 0.707) {
  Biquad f = Biquad::make(k, hz, q);
  if (w.circular)
    for (double v : w.s) f.run(v);
  for (double& v : w.s) v = f.run(v);
}

// A filter whose frequency follows `hz(t)` (t in 0..1 over the wave), for sweeps.
void sweep(Wave& w, Biquad::Kind k, const std::function<double(double)>& hz, double q) {
  Biquad f;
  const std::size_t n = w.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i % 32 == 0) {
      Biquad g = Biquad::make(k, hz(static_cast<double>(i) / n), q);
      g.x1 = f.x1; g.x2 = f.x2; g.y1 = f.y1; g.y2 = f.y2;
      f = g;
    }
    w.s[i] = f.run(w.s[i]);
  }
}

// ---- sources ----

Wave noise(Rng& r, double seconds, bool loop) {
  Wave w = Wave::make(seconds, loop);
  for (double& v : w.s) v = r.bi();
  return w;
}

// A decaying sine (one mode of a struck body), from t0 on.
void mode(Wave& w, double t0, double hz, double amp, double tau, double phase = 0.0) {
  hz = fitted(w, hz);
  const long long start = at(t0);
  const long long len = w.room(start, at(tau * 7.0) + 1);
  const double attack = 0.0015 * kRate;
  for (long long i = 0; i < len; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double a = i < attack ? i / attack : 1.0;
    w.add(start + i, amp * a * std::exp(-t / tau) * std::sin(kTwoPi * hz * t + phase));
  }
}

struct Mode {
  double ratio, amp, tau;
};

void strike(Wave& w, double t0, double baseHz, std::initializer_list<Mode> modes, double amp, Rng& r) {
  for (const Mode& m : modes) mode(w, t0, baseHz * m.ratio, amp * m.amp, m.tau, r.range(0, kTwoPi));
}

// A short burst of band-limited noise: the contact of a hit or a click.
void burst(Wave& w, Rng& r, double t0, double seconds, Biquad::Kind k, double hz, double q, double amp) {
  Biquad f = Biquad::make(k, hz, q);
  const long long start = at(t0);
  const long long len = w.room(start, at(seconds * 5.0) + 1);
  for (long long i = 0; i < len; ++i) {
    const double t = static_cast<double>(i) / kRate;
    w.add(start + i, amp * f.run(r.bi() * std::exp(-t / seconds)));
  }
}

// A tone gliding from hz0 to hz1 with an attack-decay shape.
void glide(Wave& w, double t0, double seconds, double hz0, double hz1, double amp, double harmonic2 = 0.0) {
  const long long start = at(t0);
  const long long len = w.room(start, at(seconds));
  double phase = 0;
  for (long long i = 0; i < len; ++i) {
    const double x = static_cast<double>(i) / std::max<long long>(1, len);
    const double hz = hz0 * std::pow(hz1 / hz0, x);
    phase += kTwoPi * hz / kRate;
    const double env = std::sin(std::numbers::pi * std::min(1.0, x * 4.0) / 2.0) * std::pow(1.0 - x, 1.5);
    w.add(start + i, amp * env * (std::sin(phase) + harmonic2 * std::sin(2 * phase)));
  }
}

// A plucked string (the zither of the music): harmonics that die away faster the higher
// they are.
void pluck(Wave& w, double t0, double hz, double amp, double decay, Rng& r) {
  for (int h = 1; h <= 7; ++h) {
    const double fh = hz * h * (1.0 + 0.0005 * h * h);
    if (fh > kRate * 0.45) break;
    const double ah = amp / std::pow(h, 1.35) * (h == 2 ? 0.9 : 1.0);
    mode(w, t0, fh, ah, decay / (1.0 + 0.55 * (h - 1)), r.range(0, kTwoPi));
  }
}

// A small struck bell: a hum below, the prime and a bright upper set.
void chime(Wave& w, double t0, double hz, double amp, double decay, Rng& r) {
  strike(w, t0, hz,
         {{1.0, 1.0, decay}, {2.0, 0.35, decay * 0.55}, {2.76, 0.22, decay * 0.35}, {5.4, 0.08, decay * 0.18}}, amp, r);
}

// ---- shaping ----

// Multiplies by an envelope e(x), x in 0..1 over the wave.
void shape(Wave& w, const std::function<double(double)>& e) {
  const double n = static_cast<double>(w.size());
  for (std::size_t i = 0; i < w.size(); ++i) w.s[i] *= e(static_cast<double>(i) / n);
}

// Rise over `a` of the wave, hold, fall over the last `d`.
std::function<double(double)> arc(double a, double d) {
  return [a, d](double x) {
    double g = 1.0;
    if (a > 0 && x < a) g = std::sin(std::numbers::pi * 0.5 * x / a);
    if (d > 0 && x > 1.0 - d) g *= std::max(0.0, std::cos(std::numbers::pi * 0.5 * (x - (1.0 - d)) / d));
    return g;
  };
}

// A loop's slow unevenness: a few sines with whole cycles per loop.
void grain(Wave& w, Rng& r, std::initializer_list<double> hz, double depth) {
  std::vector<std::pair<double, double>> parts;
  for (double h : hz) parts.push_back({fitted(w, h), r.range(0, kTwoPi)});
  const double norm = depth / std::max<std::size_t>(1, parts.size());
  for (std::size_t i = 0; i < w.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double m = 1.0;
    for (auto& [f, p] : parts) m += norm * std::sin(kTwoPi * f * t + p);
    w.s[i] *= std::max(0.0, m);
  }
}

// Small grit particles scattered over the wave.
void crackle(Wave& w, Rng& r, double perSecond, double hz, double amp) {
  const int count = static_cast<int>(perSecond * w.seconds());
  for (int i = 0; i < count; ++i)
    burst(w, r, r.uni() * w.seconds(), r.range(0.002, 0.006), Biquad::BandPass, hz * r.range(0.7, 1.4), 1.5,
          amp * r.range(0.3, 1.0));
}

// Echoes: a circular wave gets them round the loop (settled over a few turns).
void echo(Wave& w, double delay, double gain) {
  const long long d = at(delay);
  const long long n = static_cast<long long>(w.size());
  std::vector<double> dry = w.s;
  const int turns = w.circular ? 4 : 1;
  for (int turn = 0; turn < turns; ++turn)
    for (long long i = 0; i < n; ++i) {
      const long long j = i - d;
      const double prev = j >= 0 ? w.s[static_cast<std::size_t>(j)]
                                 : (w.circular ? w.s[static_cast<std::size_t>(j + n)] : 0.0);
      w.s[static_cast<std::size_t>(i)] = dry[static_cast<std::size_t>(i)] + gain * prev;
    }
}

// Peak to `peak`; one-shots get a short fade in and out so they start and end quietly.
void finish(Wave& w, double peak) {
  if (!w.circular) {
    const std::size_t in = std::min<std::size_t>(w.size(), 22), out = std::min<std::size_t>(w.size(), 220);
    for (std::size_t i = 0; i < in; ++i) w.s[i] *= static_cast<double>(i) / in;
    for (std::size_t i = 0; i < out; ++i) w.s[w.size() - 1 - i] *= static_cast<double>(i) / out;
  } else {
    // No offset may build up across the seam.
    double mean = 0;
    for (double v : w.s) mean += v;
    mean /= std::max<std::size_t>(1, w.size());
    for (double& v : w.s) v -= mean;
  }
  double m = 0;
  for (double v : w.s) m = std::max(m, std::abs(v));
  if (m > 0)
    for (double& v : w.s) v *= peak / m;
}

// ---- the recipes ----

using Recipe = std::function<Wave(Rng&)>;

// An end stop: a struck body with a contact noise.
Wave endStop(Rng& r, double seconds, double baseHz, std::initializer_list<Mode> modes, double contactHz,
             double contactSeconds) {
  Wave w = Wave::make(seconds, false);
  strike(w, 0.0, baseHz, modes, 1.0, r);
  burst(w, r, 0.0, contactSeconds, Biquad::BandPass, contactHz, 0.9, 0.8);
  return w;
}

// A slide: noise through a filter, rising and falling, with grit; optionally a knock at the end.
Wave slide(Rng& r, double seconds, Biquad::Kind k, double hz, double q, double gritPerSecond, double unevenness) {
  Wave w = noise(r, seconds, false);
  filter(w, k, hz, q);
  grain(w, r, {7.0, 11.0, 17.0}, unevenness);
  shape(w, arc(0.18, 0.35));
  if (gritPerSecond > 0) crackle(w, r, gritPerSecond, hz * 2.2, 0.6);
  return w;
}

// A drag loop: a seamless bed of filtered noise with unevenness and grit.
Wave dragLoop(Rng& r, double seconds, Biquad::Kind k, double hz, double q, std::initializer_list<double> wobble,
              double depth, double gritPerSecond, double gritHz) {
  Wave w = noise(r, seconds, true);
  filter(w, k, hz, q);
  grain(w, r, wobble, depth);
  if (gritPerSecond > 0) crackle(w, r, gritPerSecond, gritHz, 0.5);
  return w;
}

void tick(Wave& w, Rng& r, double t0, double hz, double amp) {
  strike(w, t0, hz, {{1.0, 1.0, 0.008}, {2.13, 0.5, 0.005}, {3.4, 0.25, 0.003}}, amp, r);
  burst(w, r, t0, 0.0015, Biquad::HighPass, 3000, 0.7, amp * 0.5);
}

// A creaking hinge: a buzzy tone with a wandering pitch through a resonance.
void creak(Wave& w, Rng& r, double t0, double seconds, double hz0, double hz1, double amp) {
  Wave c = Wave::make(w.seconds(), false);
  const long long start = at(t0), len = c.room(start, at(seconds));
  double phase = 0;
  for (long long i = 0; i < len; ++i) {
    const double x = static_cast<double>(i) / len;
    const double hz = (hz0 + (hz1 - hz0) * x) * (1.0 + 0.04 * std::sin(kTwoPi * 3.0 * x + 1.0));
    phase += hz / kRate;
    const double saw = 2.0 * (phase - std::floor(phase)) - 1.0;
    const double env = std::sin(std::numbers::pi * x) * (0.7 + 0.3 * r.uni());
    c.add(start + i, saw * env);
  }
  filter(c, Biquad::BandPass, 900, 2.5);
  filter(c, Biquad::BandPass, 1700, 1.5);
  w.mix(c, amp);
}

std::map<std::string, Recipe, std::less<>> recipes() {
  std::map<std::string, Recipe, std::less<>> m;

  // -- end stops --
  m["varn_hit_limit_0"] = [](Rng& r) {  // light wooden knock
    return endStop(r, 0.4, 190, {{1.0, 1.0, 0.06}, {2.2, 0.6, 0.04}, {5.1, 0.3, 0.02}}, 1600, 0.004);
  };
  m["varn_hit_limit_1"] = [](Rng& r) {  // stone thud
    Wave w = endStop(r, 0.6, 92, {{1.0, 1.0, 0.12}, {2.5, 0.5, 0.06}, {5.6, 0.25, 0.03}}, 700, 0.01);
    filter(w, Biquad::LowPass, 2500);
    return w;
  };
  m["varn_hit_limit_2"] = [](Rng& r) {  // metal stop
    return endStop(r, 0.9, 320, {{1.0, 1.0, 0.35}, {2.65, 0.6, 0.25}, {4.56, 0.4, 0.18}, {6.9, 0.2, 0.1}}, 3000,
                   0.003);
  };
  m["varn_hit_limit_3"] = [](Rng& r) {  // a heavy door at its stop
    Wave w = endStop(r, 1.4, 58, {{1.0, 1.0, 0.25}, {2.4, 0.6, 0.15}, {3.6, 0.3, 0.1}}, 500, 0.02);
    Wave rumble = noise(r, 1.4, false);
    filter(rumble, Biquad::LowPass, 280);
    shape(rumble, [](double x) { return std::exp(-x * 5.0); });
    w.mix(rumble, 0.8);
    strike(w, 0.0, 210, {{1.0, 0.15, 0.3}, {2.67, 0.1, 0.2}}, 1.0, r);
    return w;
  };

  // -- drag loops (seamless) --
  m["varn_stone_slider_loop"] = [](Rng& r) {
    return dragLoop(r, 2.0, Biquad::LowPass, 700, 0.7, {3.0, 8.0, 13.0}, 0.9, 90, 2200);
  };
  m["varn_stone_slider_loop_smooth"] = [](Rng& r) {
    return dragLoop(r, 2.0, Biquad::LowPass, 450, 0.6, {2.0, 5.0}, 0.35, 0, 0);
  };
  m["varn_metal_slider_loop"] = [](Rng& r) {
    Wave w = dragLoop(r, 1.5, Biquad::BandPass, 3000, 1.5, {11.0, 4.0}, 0.6, 40, 5000);
    for (double hz : {1870.0, 2650.0}) {
      Wave ring = Wave::make(1.5, true);
      const double f = fitted(ring, hz);
      for (std::size_t i = 0; i < ring.size(); ++i) ring.s[i] = std::sin(kTwoPi * f * i / kRate);
      grain(ring, r, {2.0, 3.0}, 0.9);
      w.mix(ring, 0.025);
    }
    return w;
  };
  m["varn_iron_slider_loop"] = [](Rng& r) {
    Wave w = dragLoop(r, 1.5, Biquad::BandPass, 1200, 1.0, {6.0, 9.0}, 0.7, 0, 0);
    Wave low = noise(r, 1.5, true);
    filter(low, Biquad::LowPass, 300);
    w.mix(low, 0.6);
    for (int i = 0; i < 27; ++i)  // rattle of a loose plate
      strike(w, (i + r.range(-0.3, 0.3)) * 1.5 / 27, 700, {{1.0, 1.0, 0.012}, {2.36, 0.5, 0.008}}, r.range(0.1, 0.3),
             r);
    return w;
  };
  m["varn_rotate_loop"] = [](Rng& r) {  // a ratchet turning
    Wave w = noise(r, 1.6, true);
    filter(w, Biquad::LowPass, 800);
    for (double& v : w.s) v *= 0.25;
    for (int i = 0; i < 16; ++i) {
      const double t = 0.05 + i * 0.1;  // the seam falls between two clicks
      burst(w, r, t, 0.002, Biquad::BandPass, 2500, 1.2, 1.2);
      mode(w, t, 1200, 0.5, 0.01, r.range(0, kTwoPi));
    }
    return w;
  };
  m["varn_stove_rot_loop0"] = [](Rng& r) {  // a heavy stone and iron wheel grinding round
    Wave w = dragLoop(r, 2.0, Biquad::LowPass, 350, 0.8, {1.5, 4.0, 6.5}, 0.8, 25, 1500);
    Wave hum = Wave::make(2.0, true);
    const double f = fitted(hum, 55.0);
    for (std::size_t i = 0; i < hum.size(); ++i)
      hum.s[i] = std::sin(kTwoPi * f * i / kRate) + 0.3 * std::sin(kTwoPi * 2 * f * i / kRate);
    grain(hum, r, {1.5}, 0.8);
    w.mix(hum, 0.06);
    return w;
  };

  // -- short slides --
  m["varn_stone_slider_00"] = [](Rng& r) {
    Wave w = slide(r, 0.7, Biquad::LowPass, 800, 0.7, 60, 0.8);
    strike(w, 0.62, 120, {{1.0, 0.5, 0.05}, {2.4, 0.25, 0.03}}, 1.0, r);
    return w;
  };
  m["varn_slider_lightly"] = [](Rng& r) { return slide(r, 0.35, Biquad::BandPass, 2500, 0.8, 0, 0.3); };
  m["varn_wood_slider_short"] = [](Rng& r) {
    Wave w = slide(r, 0.3, Biquad::BandPass, 900, 2.0, 40, 0.6);
    Wave body = noise(r, 0.3, false);
    filter(body, Biquad::BandPass, 420, 8.0);
    shape(body, arc(0.2, 0.4));
    w.mix(body, 2.0);
    tick(w, r, 0.27, 700, 0.4);
    return w;
  };
  m["varn_metal_slider"] = [](Rng& r) {
    Wave w = slide(r, 0.6, Biquad::BandPass, 3500, 2.0, 30, 0.5);
    strike(w, 0.0, 2200, {{1.0, 0.06, 0.4}, {1.41, 0.04, 0.3}}, 1.0, r);
    tick(w, r, 0.56, 2400, 0.5);
    return w;
  };
  m["varn_metal_open_slider_short"] = [](Rng& r) {
    Wave w = slide(r, 0.45, Biquad::BandPass, 2800, 1.5, 20, 0.5);
    strike(w, 0.0, 900, {{1.0, 1.0, 0.08}, {2.0, 0.5, 0.05}, {3.1, 0.3, 0.03}}, 0.7, r);
    return w;
  };

  // -- segment clicks --
  m["varn_seg0"] = [](Rng& r) {  // wooden tick
    Wave w = Wave::make(0.08, false);
    strike(w, 0.0, 1200, {{1.0, 1.0, 0.008}, {2.17, 0.6, 0.005}}, 1.0, r);
    burst(w, r, 0.0, 0.002, Biquad::BandPass, 2500, 1.0, 0.4);
    return w;
  };
  m["varn_seg1"] = [](Rng& r) {  // metal tick
    Wave w = Wave::make(0.12, false);
    strike(w, 0.0, 2400, {{1.0, 1.0, 0.025}, {1.54, 0.6, 0.015}, {2.17, 0.3, 0.01}}, 1.0, r);
    return w;
  };
  m["varn_seg3"] = [](Rng& r) {  // stone clack
    Wave w = Wave::make(0.1, false);
    strike(w, 0.0, 700, {{1.0, 1.0, 0.015}, {2.14, 0.6, 0.01}}, 1.0, r);
    burst(w, r, 0.0, 0.004, Biquad::LowPass, 2000, 0.7, 0.8);
    return w;
  };
  m["varn_seg4"] = [](Rng& r) {  // double click
    Wave w = Wave::make(0.12, false);
    tick(w, r, 0.0, 1800, 1.0);
    tick(w, r, 0.035, 3000, 0.7);
    return w;
  };
  m["varn_seg7"] = [](Rng& r) {  // deep clunk
    Wave w = Wave::make(0.2, false);
    strike(w, 0.0, 260, {{1.0, 1.0, 0.04}, {2.08, 0.6, 0.025}, {4.2, 0.3, 0.012}}, 1.0, r);
    burst(w, r, 0.0, 0.003, Biquad::LowPass, 1500, 0.7, 0.5);
    return w;
  };

  // -- the interaction components' own clicks and clunks --
  m["FOY_Box_HoloDial_Vert stop_at_segment"] = [](Rng& r) {  // a dial passing a notch
    Wave w = Wave::make(0.09, false);
    strike(w, 0.0, 1900, {{1.0, 1.0, 0.012}, {1.73, 0.5, 0.008}}, 0.8, r);
    burst(w, r, 0.0, 0.002, Biquad::BandPass, 3200, 1.2, 0.3);
    return w;
  };
  m["FOY_Box_HoloDial_Vert change_segment_click"] = [](Rng& r) {  // the dial at rest on its segment
    Wave w = Wave::make(0.35, false);
    tick(w, r, 0.0, 1500, 1.0);
    strike(w, 0.03, 880, {{1.0, 0.8, 0.12}, {2.0, 0.4, 0.08}, {3.0, 0.2, 0.05}}, 0.9, r);
    return w;
  };
  m["HUB_Urn_DIAL click_08"] = [](Rng& r) {  // a stone urn dial's click
    Wave w = Wave::make(0.1, false);
    strike(w, 0.0, 620, {{1.0, 1.0, 0.014}, {2.3, 0.5, 0.009}}, 1.0, r);
    burst(w, r, 0.0, 0.003, Biquad::LowPass, 1800, 0.7, 0.6);
    return w;
  };
  m["HUB_Urn_DIAL hit_limit"] = [](Rng& r) {  // the urn dial taken or at rest
    Wave w = endStop(r, 0.5, 140, {{1.0, 1.0, 0.08}, {2.4, 0.5, 0.05}, {5.3, 0.2, 0.02}}, 1200, 0.006);
    filter(w, Biquad::LowPass, 3000);
    return w;
  };
  m["FOY_Box_BottomDial_Rotate_click_04"] = [](Rng& r) {  // a screw's thread clicking
    Wave w = Wave::make(0.07, false);
    tick(w, r, 0.0, 2600, 0.8);
    strike(w, 0.0, 3100, {{1.0, 0.4, 0.006}}, 0.6, r);
    return w;
  };
  m["FOY_Box_Medallion placed"] = [](Rng& r) {  // a metal disc set into its seat
    Wave w = endStop(r, 0.8, 410, {{1.0, 1.0, 0.3}, {2.76, 0.5, 0.2}, {5.4, 0.25, 0.1}}, 2500, 0.003);
    tick(w, r, 0.06, 1800, 0.5);
    return w;
  };
  m["FOY_BoxShell anim_medallion_turns"] = [](Rng& r) {  // the wheel turning in twelve steps
    Wave w = Wave::make(3.0, false);
    for (int i = 0; i < 12; ++i) {
      const double t = i * 0.23 + 0.02;
      strike(w, t, 300 + 10 * (i % 3), {{1.0, 0.7, 0.05}, {2.1, 0.35, 0.03}}, 0.8, r);
      burst(w, r, t, 0.004, Biquad::BandPass, 1400, 1.0, 0.5);
    }
    Wave grind = slide(r, 3.0, Biquad::LowPass, 500, 0.8, 20, 0.4);
    w.mix(grind, 0.5);
    return w;
  };
  m["sliding_loop 1"] = [](Rng& r) {  // a part pushed across a surface (seamless)
    return dragLoop(r, 1.5, Biquad::BandPass, 1100, 0.9, {4.0, 7.0}, 0.5, 0, 0);
  };

  // -- heavy rotations and moves --
  m["varn_stone_move"] = [](Rng& r) {
    Wave w = slide(r, 1.3, Biquad::LowPass, 400, 0.8, 30, 0.9);
    Wave rumble = Wave::make(1.3, false);
    glide(rumble, 0.0, 1.3, 70, 62, 1.0);
    w.mix(rumble, 0.25);
    strike(w, 1.22, 95, {{1.0, 0.6, 0.06}, {2.5, 0.3, 0.03}}, 1.0, r);
    return w;
  };
  m["varn_stone_fast_rot"] = [](Rng& r) {
    Wave w = noise(r, 0.8, false);
    sweep(w, Biquad::BandPass, [](double x) { return 300 + 600 * x; }, 1.2);
    grain(w, r, {14.0, 21.0}, 0.7);
    shape(w, arc(0.1, 0.5));
    return w;
  };
  m["varn_stone_metal_rot"] = [](Rng& r) {
    Wave w = slide(r, 1.1, Biquad::LowPass, 500, 0.8, 30, 0.8);
    Wave ring = Wave::make(1.1, false);
    for (double hz : {980.0, 1530.0})
      for (std::size_t i = 0; i < ring.size(); ++i) ring.s[i] += std::sin(kTwoPi * hz * i / kRate) * 0.5;
    shape(ring, [](double x) { return std::sin(std::numbers::pi * x) * (0.6 + 0.4 * std::sin(kTwoPi * 9 * x)); });
    w.mix(ring, 0.08);
    strike(w, 1.0, 600, {{1.0, 0.5, 0.1}, {2.3, 0.3, 0.06}}, 1.0, r);
    return w;
  };
  m["varn_stone_metal_rot_slider"] = [](Rng& r) {
    Wave w = slide(r, 1.0, Biquad::LowPass, 600, 0.8, 20, 0.7);
    Wave scrape = slide(r, 1.0, Biquad::BandPass, 2500, 2.0, 40, 0.6);
    w.mix(scrape, 0.6);
    tick(w, r, 0.95, 1500, 0.5);
    return w;
  };
  m["varn_metal_rot_seg"] = [](Rng& r) {
    Wave w = Wave::make(0.35, false);
    tick(w, r, 0.0, 1900, 1.0);
    strike(w, 0.0, 1700, {{1.0, 0.4, 0.15}, {1.53, 0.25, 0.1}}, 1.0, r);
    return w;
  };

  // -- metal impacts and doors --
  m["varn_metal_hit"] = [](Rng& r) {
    Wave w = Wave::make(1.0, false);
    strike(w, 0.0, 220, {{1.0, 1.0, 0.5}, {2.56, 0.7, 0.35}, {4.64, 0.5, 0.25}, {7.35, 0.3, 0.15}, {10.9, 0.2, 0.08}},
           1.0, r);
    burst(w, r, 0.0, 0.003, Biquad::HighPass, 2000, 0.7, 0.6);
    return w;
  };
  m["varn_meta_hit"] = [](Rng& r) {
    Wave w = Wave::make(0.6, false);
    strike(w, 0.0, 480, {{1.0, 1.0, 0.22}, {2.48, 0.6, 0.15}, {4.19, 0.4, 0.09}, {6.46, 0.2, 0.05}}, 1.0, r);
    burst(w, r, 0.0, 0.002, Biquad::HighPass, 2500, 0.7, 0.6);
    return w;
  };
  m["varn_metal_open"] = [](Rng& r) {
    Wave w = Wave::make(1.0, false);
    strike(w, 0.0, 900, {{1.0, 1.0, 0.08}, {2.0, 0.5, 0.05}, {3.1, 0.3, 0.03}}, 0.8, r);
    creak(w, r, 0.15, 0.7, 180, 240, 3.0);
    return w;
  };
  m["varn_meta_door_open_2"] = [](Rng& r) {
    Wave w = Wave::make(1.6, false);
    strike(w, 0.0, 700, {{1.0, 1.0, 0.06}, {2.3, 0.5, 0.04}}, 0.6, r);
    creak(w, r, 0.08, 1.15, 140, 110, 3.0);
    strike(w, 1.3, 62, {{1.0, 1.0, 0.2}, {2.4, 0.5, 0.12}, {3.7, 0.25, 0.07}}, 1.0, r);
    burst(w, r, 1.3, 0.015, Biquad::LowPass, 600, 0.7, 0.6);
    return w;
  };

  // -- single-puzzle effects --
  m["varn_light_on_00"] = [](Rng& r) {  // a lamp lights: a soft swell and a rising shimmer
    Wave w = noise(r, 1.1, false);
    sweep(w, Biquad::BandPass, [](double x) { return 400 + 2400 * x; }, 2.0);
    shape(w, [](double x) { return std::sin(std::numbers::pi * std::min(1.0, x * 1.6)) * 0.35; });
    const double notes[] = {880.0, 987.8, 1318.5, 1760.0};
    for (int i = 0; i < 4; ++i) chime(w, 0.08 + i * 0.09, notes[i], 0.5, 0.35, r);
    return w;
  };
  m["varn_mofa"] = [](Rng& r) {  // magic: a sparkle over a rising wind
    Wave w = noise(r, 1.6, false);
    sweep(w, Biquad::BandPass, [](double x) { return 600 * std::pow(8.0, x); }, 3.0);
    shape(w, arc(0.5, 0.4));
    for (double& v : w.s) v *= 0.5;
    const double scale[] = {1568.0, 1760.0, 2093.0, 2349.3, 2637.0, 3136.0, 3520.0};
    for (int i = 0; i < 28; ++i) {
      const double t = 0.05 + 1.3 * std::pow(r.uni(), 0.8);
      mode(w, t, scale[r.pick(7)], r.range(0.1, 0.3), r.range(0.05, 0.15), r.range(0, kTwoPi));
    }
    return w;
  };
  m["varn_gu"] = [](Rng& r) {  // a drum
    Wave w = Wave::make(0.9, false);
    glide(w, 0.0, 0.9, 110, 68, 1.0, 0.2);
    strike(w, 0.0, 175, {{1.0, 0.4, 0.1}, {1.6, 0.2, 0.06}}, 1.0, r);
    burst(w, r, 0.0, 0.008, Biquad::LowPass, 1500, 0.7, 0.5);
    return w;
  };
  m["varn_zhong_1"] = [](Rng& r) {  // a bronze bell
    Wave w = Wave::make(3.5, false);
    strike(w, 0.0, 330,
           {{0.5, 0.5, 1.6}, {1.0, 1.0, 1.1}, {1.183, 0.6, 0.9}, {1.506, 0.4, 0.7}, {2.0, 0.45, 0.55},
            {2.5, 0.25, 0.35}, {2.66, 0.2, 0.3}, {3.36, 0.12, 0.2}},
           1.0, r);
    burst(w, r, 0.0, 0.004, Biquad::BandPass, 2200, 0.8, 0.4);
    return w;
  };
  m["varn_chilun0"] = [](Rng& r) {  // gear teeth
    Wave w = Wave::make(0.8, false);
    for (int i = 0; i < 8; ++i) tick(w, r, 0.02 + i * 0.09, 1500 + 120 * (i % 3), 0.8);
    Wave whirr = noise(r, 0.8, false);
    filter(whirr, Biquad::BandPass, 600, 1.5);
    shape(whirr, arc(0.1, 0.3));
    w.mix(whirr, 0.15);
    return w;
  };
  m["varn_kadakada"] = [](Rng& r) {  // "ka-da ka-da"
    Wave w = Wave::make(0.6, false);
    const double times[] = {0.0, 0.12, 0.3, 0.42};
    for (int i = 0; i < 4; ++i)
      strike(w, times[i], i % 2 ? 620 : 880, {{1.0, 1.0, 0.02}, {2.3, 0.5, 0.012}}, i % 2 ? 0.8 : 1.0, r);
    return w;
  };
  m["varn_toukui1"] = [](Rng& r) {  // a hollow helmet
    Wave w = Wave::make(0.7, false);
    strike(w, 0.0, 520, {{1.0, 1.0, 0.3}, {1.5, 0.4, 0.22}, {2.58, 0.5, 0.2}, {3.94, 0.25, 0.12}}, 1.0, r);
    burst(w, r, 0.0, 0.003, Biquad::BandPass, 1800, 0.8, 0.5);
    return w;
  };
  m["longzhu"] = [](Rng& r) {  // the dragon pearl: a glassy ringing with a low swell
    Wave w = Wave::make(2.2, false);
    const double notes[] = {1046.5, 1568.0, 2093.0, 2637.0};
    for (int i = 0; i < 4; ++i) mode(w, i * 0.05, notes[i], 0.5 / (1 + i * 0.3), 0.9 - i * 0.12, r.range(0, kTwoPi));
    shape(w, [](double x) { return 0.75 + 0.25 * std::sin(kTwoPi * 13.0 * x); });
    Wave swell = Wave::make(2.2, false);
    glide(swell, 0.0, 2.2, 262, 392, 1.0, 0.3);
    w.mix(swell, 0.25);
    return w;
  };

  // -- chapter 16 --
  m["l16/hitZhanChe"] = [](Rng& r) {  // the chariot strikes
    Wave w = Wave::make(0.7, false);
    strike(w, 0.0, 150, {{1.0, 1.0, 0.1}, {2.27, 0.6, 0.06}, {5.2, 0.3, 0.03}}, 1.0, r);
    strike(w, 0.0, 1250, {{1.0, 0.3, 0.2}, {1.7, 0.15, 0.12}}, 1.0, r);
    burst(w, r, 0.0, 0.006, Biquad::LowPass, 1800, 0.7, 0.6);
    return w;
  };
  m["l16/lightOn"] = [](Rng& r) {  // a flame catches
    Wave w = noise(r, 0.9, false);
    sweep(w, Biquad::LowPass, [](double x) { return 200 * std::pow(10.0, std::min(1.0, x * 2.0)); }, 0.9);
    shape(w, arc(0.3, 0.6));
    for (double& v : w.s) v *= 0.6;
    chime(w, 0.18, 659.3, 0.5, 0.4, r);
    return w;
  };
  m["l16/zhuziInOut"] = [](Rng& r) {  // a pillar slides in or out
    Wave w = slide(r, 0.8, Biquad::LowPass, 600, 0.8, 40, 0.8);
    strike(w, 0.72, 110, {{1.0, 0.7, 0.07}, {2.36, 0.35, 0.04}}, 1.0, r);
    return w;
  };
  m["l16/taRot"] = [](Rng& r) {  // the tower turns
    Wave w = slide(r, 1.3, Biquad::LowPass, 450, 0.8, 20, 0.9);
    for (int i = 0; i < 8; ++i) tick(w, r, 0.1 + i * 0.16, 800, 0.3);
    return w;
  };
  m["l16/btnUpDown"] = [](Rng& r) {  // a button goes down and up
    Wave w = Wave::make(0.18, false);
    tick(w, r, 0.0, 1600, 1.0);
    strike(w, 0.07, 900, {{1.0, 0.7, 0.015}, {2.2, 0.3, 0.01}}, 1.0, r);
    return w;
  };
  m["l16/tiePianSlider"] = [](Rng& r) {  // an iron plate slides
    Wave w = slide(r, 0.6, Biquad::BandPass, 1800, 1.2, 50, 0.6);
    strike(w, 0.0, 1400, {{1.0, 0.05, 0.3}, {1.62, 0.04, 0.2}}, 1.0, r);
    tick(w, r, 0.55, 1300, 0.5);
    return w;
  };
  m["l16/upLineBtn"] = [](Rng& r) {
    Wave w = Wave::make(0.15, false);
    tick(w, r, 0.0, 2000, 0.6);
    glide(w, 0.01, 0.09, 700, 1100, 0.5);
    return w;
  };
  m["l16/downLineBtn"] = [](Rng& r) {
    Wave w = Wave::make(0.15, false);
    tick(w, r, 0.0, 1700, 0.6);
    glide(w, 0.01, 0.09, 1100, 700, 0.5);
    return w;
  };
  m["l16/swOut"] = [](Rng& r) {  // a sword is drawn
    Wave w = noise(r, 0.8, false);
    sweep(w, Biquad::BandPass, [](double x) { return 2000 + 4000 * x; }, 3.0);
    shape(w, arc(0.6, 0.25));
    for (double& v : w.s) v *= 0.6;
    strike(w, 0.55, 2800, {{1.0, 0.5, 0.2}, {1.46, 0.35, 0.15}, {1.93, 0.25, 0.1}}, 1.0, r);
    return w;
  };
  m["l16/swIn"] = [](Rng& r) {  // a sword goes back into its sheath
    Wave w = noise(r, 0.7, false);
    sweep(w, Biquad::BandPass, [](double x) { return 5000 - 3500 * x; }, 3.0);
    shape(w, arc(0.15, 0.3));
    for (double& v : w.s) v *= 0.6;
    strike(w, 0.6, 900, {{1.0, 1.0, 0.05}, {2.33, 0.5, 0.03}}, 1.0, r);
    return w;
  };

  // -- hint and chapter end --
  m["hintsSound"] = [](Rng& r) {
    Wave w = Wave::make(0.9, false);
    chime(w, 0.0, 659.3, 0.6, 0.35, r);
    chime(w, 0.15, 880.0, 0.7, 0.45, r);
    return w;
  };
  m["gameWin"] = [](Rng& r) {
    Wave w = Wave::make(2.0, false);
    const double notes[] = {523.3, 587.3, 659.3, 784.0, 880.0, 1046.5};
    for (int i = 0; i < 6; ++i) pluck(w, i * 0.12, notes[i], 0.6, 0.8, r);
    for (double hz : {523.3, 659.3, 784.0, 1046.5}) chime(w, 0.8, hz, 0.3, 0.9, r);
    return w;
  };

  // -- kept interface sounds --
  m["zoom"] = [](Rng& r) {  // a whoosh
    Wave w = noise(r, 0.6, false);
    sweep(w, Biquad::BandPass, [](double x) { return 400 + 2100 * std::sin(std::numbers::pi * x * 0.8); }, 1.4);
    shape(w, [](double x) { return std::pow(std::sin(std::numbers::pi * x), 1.5); });
    return w;
  };
  m["Item_to_picked_up"] = [](Rng& r) {
    Wave w = Wave::make(0.35, false);
    chime(w, 0.0, 1046.5, 0.6, 0.12, r);
    chime(w, 0.06, 1568.0, 0.7, 0.18, r);
    return w;
  };
  m["uiclick"] = [](Rng& r) {
    Wave w = Wave::make(0.05, false);
    strike(w, 0.0, 2000, {{1.0, 1.0, 0.006}, {2.0, 0.4, 0.003}}, 1.0, r);
    return w;
  };

  return m;
}

// ---- music ----

struct MusicPlan {
  double seconds;
  double beat;                  // seconds per beat
  double rootHz;                // degree 0
  std::array<int, 5> semitones; // the pentatonic mode above the root
  int lowDegree, highDegree;    // the melody's range
  double noteChance;            // of a note on a beat
  double pluckDecay;
  std::array<double, 3> drone;  // frequencies of the drone
  double wind;                  // level of a soft wind bed
};

double degreeHz(const MusicPlan& p, int degree) {
  const int octave = static_cast<int>(std::floor(degree / 5.0));
  const int step = degree - octave * 5;
  return p.rootHz * std::pow(2.0, octave + p.semitones[static_cast<std::size_t>(step)] / 12.0);
}

Wave music(Rng& r, const MusicPlan& p) {
  Wave w = Wave::make(p.seconds, true);
  const int beats = static_cast<int>(std::lround(p.seconds / p.beat));
  const int phraseBeats = 8;

  // The drone, swelling twice over the loop.
  Wave drone = Wave::make(p.seconds, true);
  for (std::size_t k = 0; k < p.drone.size(); ++k) {
    const double f = fitted(drone, p.drone[k]);
    const double a = 1.0 / (1 + k);
    for (std::size_t i = 0; i < drone.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      drone.s[i] += a * (std::sin(kTwoPi * f * t) + 0.25 * std::sin(kTwoPi * 2 * f * t) + 0.08 * std::sin(kTwoPi * 3 * f * t));
    }
  }
  grain(drone, r, {2.0 / p.seconds, 3.0 / p.seconds}, 0.7);
  w.mix(drone, 0.12);

  if (p.wind > 0) {
    Wave wind = noise(r, p.seconds, true);
    filter(wind, Biquad::LowPass, 500, 0.7);
    filter(wind, Biquad::HighPass, 120, 0.7);
    grain(wind, r, {3.0 / p.seconds, 5.0 / p.seconds}, 0.9);
    w.mix(wind, p.wind);
  }

  // The zither line: a random walk over the mode, phrase by phrase, each phrase ending on a
  // resting tone (the last on the root, which leads back into the first).
  int degree = (p.lowDegree + p.highDegree) / 2;
  for (int b = 0; b < beats; ++b) {
    const int inPhrase = b % phraseBeats;
    const bool lastOfPhrase = inPhrase == phraseBeats - 2;
    if (inPhrase == phraseBeats - 1) continue;  // a breath between phrases
    const bool on = lastOfPhrase || inPhrase == 0 || r.uni() < p.noteChance;
    if (!on) continue;
    static constexpr int kSteps[] = {-2, -1, -1, 0, 1, 1, 2};
    degree = std::clamp(degree + kSteps[r.pick(7)], p.lowDegree, p.highDegree);
    if (lastOfPhrase) {
      const bool final = b / phraseBeats == beats / phraseBeats - 1;
      const int rest = final ? 0 : (r.uni() < 0.5 ? 2 : 3);  // root, else the third or fifth step
      degree = p.lowDegree + 5 + rest <= p.highDegree ? p.lowDegree + 5 + rest : p.lowDegree + rest;
    }
    const double t = b * p.beat;
    const double vel = (inPhrase == 0 ? 0.9 : 0.65) * r.range(0.85, 1.0);
    pluck(w, t, degreeHz(p, degree), vel, lastOfPhrase ? p.pluckDecay * 1.6 : p.pluckDecay, r);
    if (r.uni() < 0.3 && !lastOfPhrase)  // a grace note on the half beat
      pluck(w, t + p.beat * 0.5, degreeHz(p, std::clamp(degree + (r.uni() < 0.5 ? 1 : -1), p.lowDegree, p.highDegree)),
            vel * 0.55, p.pluckDecay * 0.7, r);
    if (inPhrase == 0 && (b / phraseBeats) % 2 == 0)  // the root an octave down under the phrase
      pluck(w, t, degreeHz(p, p.lowDegree - 5), 0.45, p.pluckDecay * 1.8, r);
  }
  // A soft bell at the head of each half of the loop.
  chime(w, 0.0, degreeHz(p, p.lowDegree), 0.25, 1.8, r);
  chime(w, p.seconds / 2, degreeHz(p, p.lowDegree + 3), 0.2, 1.8, r);

  echo(w, p.beat * 0.75, 0.28);
  echo(w, p.beat * 1.25, 0.18);
  return w;
}

void addMusic(std::map<std::string, Recipe, std::less<>>& m) {
  // The menu room: bright, on D (the gong mode: 1 2 3 5 6).
  m["varn_mainbg"] = [](Rng& r) {
    return music(r, MusicPlan{24.0, 0.8, 293.66, {0, 2, 4, 7, 9}, 0, 8, 0.55, 2.2, {73.42, 110.0, 146.83}, 0.0});
  };
  // The chapters: darker and sparser, on A (the yu mode: 1 b3 4 5 b7), over a soft wind.
  m["varn_bg_0"] = [](Rng& r) {
    return music(r, MusicPlan{24.0, 0.75, 220.0, {0, 3, 5, 7, 10}, 0, 7, 0.4, 2.6, {55.0, 82.41, 110.0}, 0.05});
  };
}

bool loopName(std::string_view name) {
  return name.find("_loop") != std::string_view::npos || name == sound_names::kMenuMusic ||
         name == sound_names::kChapterMusic;
}

bool writeWav(const fs::path& path, const Wave& w) {
  std::vector<std::int16_t> pcm(w.size());
  for (std::size_t i = 0; i < w.size(); ++i)
    pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(w.s[i], -1.0, 1.0) * 32767.0));
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
  std::string h;
  auto u32 = [&h](std::uint32_t v) { for (int i = 0; i < 4; ++i) h.push_back(static_cast<char>(v >> (8 * i) & 0xff)); };
  auto u16 = [&h](std::uint16_t v) { for (int i = 0; i < 2; ++i) h.push_back(static_cast<char>(v >> (8 * i) & 0xff)); };
  h += "RIFF"; u32(36 + dataBytes); h += "WAVE";
  h += "fmt "; u32(16); u16(1); u16(1); u32(kRate); u32(kRate * 2); u16(2); u16(16);
  h += "data"; u32(dataBytes);
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  const fs::path tmp = path.string() + ".part";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(h.data(), static_cast<std::streamsize>(h.size()));
    for (std::int16_t s : pcm) {
      const char b[2] = {static_cast<char>(s & 0xff), static_cast<char>((s >> 8) & 0xff)};
      out.write(b, 2);
    }
    if (!out) return false;
  }
  fs::rename(tmp, path, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path out = argc > 1 ? fs::path(argv[1]) : fs::path(VELLAMAR_SOURCE_DIR) / "assets" / "Sounds";
  if (argc > 2 || (argc == 2 && std::string_view(argv[1]).starts_with("-"))) {
    std::fprintf(stderr, "usage: soundgen [OUT_DIR]   (default: the source tree's assets/Sounds)\n");
    return 2;
  }
  auto all = recipes();
  addMusic(all);

  int failed = 0;
  std::set<std::string_view> seen;
  for (std::string_view name : sound_names::kAll) {
    std::string why;
    if (!seen.insert(name).second) {
      std::fprintf(stderr, "soundgen: \"%.*s\" is in the sound table twice\n", static_cast<int>(name.size()), name.data());
      ++failed;
      continue;
    }
    if (!eng::isValidClipName(name, &why)) {
      std::fprintf(stderr, "soundgen: \"%.*s\" is not a valid clip name: %s\n", static_cast<int>(name.size()),
                   name.data(), why.c_str());
      ++failed;
      continue;
    }
    auto it = all.find(name);
    if (it == all.end()) {
      std::fprintf(stderr, "soundgen: no recipe for \"%.*s\"\n", static_cast<int>(name.size()), name.data());
      ++failed;
      continue;
    }
    Rng rng(name);
    Wave w = it->second(rng);
    if (w.circular != loopName(name))
      std::fprintf(stderr, "soundgen: note: \"%.*s\" is %s\n", static_cast<int>(name.size()), name.data(),
                   w.circular ? "a loop" : "a one-shot");
    finish(w, w.circular ? 0.8 : 0.9);
    const fs::path file = out / (std::string(name) + ".wav");
    if (!writeWav(file, w)) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", file.string().c_str());
      ++failed;
      continue;
    }
    double sq = 0;
    for (double v : w.s) sq += v * v;
    std::printf("%-32.*s %6.2f s  %s  rms %.3f\n", static_cast<int>(name.size()), name.data(), w.seconds(),
                w.circular ? "loop    " : "one-shot", std::sqrt(sq / std::max<std::size_t>(1, w.size())));
  }
  for (auto& [name, recipe] : all)
    if (!seen.count(name)) std::fprintf(stderr, "soundgen: note: recipe \"%s\" is not in the sound table\n", name.c_str());
  if (failed) {
    std::fprintf(stderr, "soundgen: %d clip(s) not made\n", failed);
    return 1;
  }
  std::printf("soundgen: %zu clips in %s\n", sound_names::kAll.size(), out.string().c_str());
  return 0;
}
