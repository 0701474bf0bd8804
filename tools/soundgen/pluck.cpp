#include "tools/soundgen/pluck.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

double pluckCents(const PluckNote& n, double t) {
  double c = 0.0;
  if (n.bendCents != 0.0 && t > n.bendAt) {
    const double x = std::min(1.0, (t - n.bendAt) / std::max(1e-3, n.bendTime));
    c += n.bendCents * x * x * (3.0 - 2.0 * x);
  }
  if (n.vibratoCents > 0.0 && t > n.vibratoAt) {
    const double ramp = std::min(1.0, (t - n.vibratoAt) / 0.3);
    c += n.vibratoCents * ramp * std::sin(kTwoPi * n.vibratoHz * (t - n.vibratoAt));
  }
  return c;
}

Samples pluck(const PluckNote& n, Rng& r) {
  const double period = kRate / n.hz;  // the loop's length in samples
  const std::size_t len = static_cast<std::size_t>(std::max(1ll, at(n.seconds)));
  // Room for a bend down of up to an octave.
  std::size_t size = 1;
  while (size < static_cast<std::size_t>(period * 2.0) + 8) size <<= 1;
  const std::size_t mask = size - 1;
  std::vector<double> line(size, 0.0);

  // The excitation, one period long: the string's shape when let go (a triangle peaking at
  // the plucking point) with the roughness of the finger or plectrum (low-passed noise),
  // then the comb of the plucking point (harmonics with a node there are missing).
  const std::size_t p = static_cast<std::size_t>(std::max(2.0, std::round(period)));
  const double vel = std::clamp(n.velocity, 0.05, 1.0);
  // A harder pluck is a brighter one: the string is let go more sharply.
  const double bright = std::clamp(n.brightness * (0.4 + 0.6 * vel), 0.0, 1.0);
  std::vector<double> e(p);
  OnePole rough(1500.0 + 6000.0 * bright);
  const double apex = std::clamp(n.pickPosition, 0.05, 0.5) * p;
  for (std::size_t i = 0; i < p; ++i) {
    const double x = static_cast<double>(i);
    const double tri = x < apex ? x / apex : (p - x) / (p - apex);
    e[i] = 0.65 * (tri - 0.5) + 0.55 * rough.run(r.bi());
  }
  // The finger's softness rounds the whole shape (run round the period, as the shape is one).
  OnePole soft(250.0 + 9000.0 * bright * bright);
  for (double v : e) soft.run(v);
  for (double& v : e) v = soft.run(v);
  const std::size_t comb = static_cast<std::size_t>(std::max(1.0, std::round(n.pickPosition * p)));
  for (std::size_t i = p; i-- > comb;) e[i] -= e[i - comb];
  double mean = 0, peak = 1e-9;
  for (double v : e) mean += v;
  mean /= static_cast<double>(p);
  for (double& v : e) peak = std::max(peak, std::abs(v -= mean));
  for (double& v : e) v *= vel / peak;

  // The loop filter: a symmetric three-tap low pass (one sample of delay at every
  // frequency); darker strings take more of the neighbours.
  const double b = 0.25 * std::clamp(1.0 - 0.85 * bright, 0.0, 1.0);
  const double w0 = kTwoPi * n.hz / kRate;
  const double atFundamental = std::abs((1.0 - 2.0 * b) + 2.0 * b * std::cos(w0));
  const double loss = std::min(0.99995, std::pow(10.0, -3.0 / (n.hz * std::max(0.05, n.t60))) / atFundamental);
  const double releaseLoss = std::pow(10.0, -3.0 / (n.hz * std::max(0.01, n.release)));
  const std::size_t releaseFrom = len > static_cast<std::size_t>(at(n.release)) ? len - static_cast<std::size_t>(at(n.release)) : 0;

  Samples out(len, 0.0);
  std::size_t w = 0;
  double r1 = 0, r2 = 0;
  for (std::size_t i = 0; i < len; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double cents = (n.bendCents != 0.0 || n.vibratoCents > 0.0) ? pluckCents(n, t) : 0.0;
    const double delay = std::clamp(period * std::pow(2.0, -cents / 1200.0) - 1.0, 2.0, size - 4.0);
    // Four-point Lagrange reading between the whole delays k and k + 1.
    const double k = std::floor(delay), x = delay - k;
    const std::size_t base = (w + size - static_cast<std::size_t>(k)) & mask;
    const double s_1 = line[(base + 1) & mask], s0 = line[base], s1 = line[(base + size - 1) & mask],
                 s2 = line[(base + size - 2) & mask];
    const double rd = -x * (x - 1) * (x - 2) / 6.0 * s_1 + (x + 1) * (x - 1) * (x - 2) / 2.0 * s0 -
                      (x + 1) * x * (x - 2) / 2.0 * s1 + (x + 1) * x * (x - 1) / 6.0 * s2;
    const double f = b * rd + (1.0 - 2.0 * b) * r1 + b * r2;
    r2 = r1;
    r1 = rd;
    const double g = i >= releaseFrom ? loss * releaseLoss : loss;
    const double y = g * f + (i < p ? e[i] : 0.0);
    line[w] = y;
    w = (w + 1) & mask;
    out[i] = y;
  }
  // The plectrum's tick, very short and bright.
  const std::size_t tick = std::min<std::size_t>(len, static_cast<std::size_t>(at(0.003)));
  Biquad hp = Biquad::make(Biquad::HighPass, 3000.0);
  for (std::size_t i = 0; i < tick; ++i)
    out[i] += hp.run(r.bi()) * 0.12 * vel * bright * (1.0 - static_cast<double>(i) / tick);
  fade(out, 0.0, 0.004);
  return out;
}

Body::Body(std::vector<Peak> peaks, double topCutHz) : peaks_(std::move(peaks)), topCutHz_(topCutHz) {}

void Body::run(Wave& w) const {
  for (const Peak& p : peaks_) filter(w, Biquad::Peak, p.hz, p.q, p.gainDb);
  filter(w, Biquad::HighShelf, topCutHz_, 0.7, -6.0);
}

Body Body::zither() { return Body({{140, 2.0, 5.0}, {300, 3.0, 3.5}, {520, 3.5, 2.5}, {930, 3.0, 2.0}, {2400, 1.5, 2.5}}, 5200); }

Body Body::lute() { return Body({{220, 2.5, 3.0}, {640, 2.0, 4.0}, {1350, 2.5, 3.0}, {3100, 1.5, 2.0}}, 6000); }

}  // namespace soundgen
