/*
 * Rings bodies as banks of two-pole resonators and builds the short forces that drive them. ring
 * and run pass the force through a fresh resonator for each audible mode and sum the outputs.
 * scaled and varied return new bodies and leave their own modes untouched.
 */
#include "tools/soundgen/modal.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

struct Resonator {
  double a1, a2, b;
  double y1 = 0, y2 = 0;
  Resonator(const Mode& m) {
    const double w = kTwoPi * m.hz / kRate;
    // The pole radius that shrinks to 0.001, or -60 dB, after t60 seconds, since the constant is
    // ln 1000. The floor on t60 avoids a division by zero.
    const double r = std::exp(-6.907755278982137 / (std::max(m.t60, 1e-4) * kRate));
    a1 = 2.0 * r * std::cos(w);
    a2 = r * r;
    // These poles answer an impulse with a factor 1 / sin(w); cancelling it makes the ringing
    // start from amp at any pitch.
    b = m.amp * std::sin(w);
  }
  double run(double x) {
    const double y = a1 * y1 - a2 * y2 + b * x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// A mode above half the sample rate would sound at a false, folded pitch. scaled and varied can
// move modes there, so the test is made at playing time.
bool audible(const Mode& m) { return m.hz > 10.0 && m.hz < kRate * 0.48 && m.amp != 0.0; }

}  // namespace

Samples ModalBody::ring(const Samples& force, double seconds) const {
  const std::size_t n = std::max<std::size_t>(force.size(), static_cast<std::size_t>(std::max(0ll, at(seconds))));
  Samples out(n, 0.0);
  for (const Mode& m : modes_) {
    if (!audible(m)) continue;
    Resonator res(m);
    for (std::size_t i = 0; i < n; ++i) out[i] += res.run(i < force.size() ? force[i] : 0.0);
  }
  return out;
}

void ModalBody::run(Wave& w) const {
  Samples out(w.size(), 0.0);
  for (const Mode& m : modes_) {
    if (!audible(m)) continue;
    Resonator res(m);
    // This pass drops its output and only charges the resonator, so the loop's start already
    // carries the ringing of its end.
    if (w.circular)
      for (double v : w.s) res.run(v);
    for (std::size_t i = 0; i < w.size(); ++i) out[i] += res.run(w.s[i]);
  }
  w.s = std::move(out);
}

ModalBody ModalBody::scaled(double ratio, double decayRatio) const {
  std::vector<Mode> m = modes_;
  for (Mode& x : m) x.hz *= ratio, x.t60 *= decayRatio;
  return ModalBody(std::move(m));
}

ModalBody ModalBody::varied(Rng& r, double spread, double beatHz) const {
  std::vector<Mode> out;
  for (const Mode& m : modes_) {
    const double hz = m.hz * (1.0 + spread * 0.03 * r.bi());
    const double amp = m.amp * (1.0 + spread * 0.5 * r.bi());
    if (beatHz > 0) {
      // The split grows with the root of the frequency: with beatHz 2, a mode at four times the
      // first one gets 2 to 6 Hz.
      const double split = beatHz * r.range(0.5, 1.5) * std::sqrt(m.hz / std::max(1.0, modes_.front().hz));
      out.push_back({hz - split / 2, amp * 0.5, m.t60});
      out.push_back({hz + split / 2, amp * 0.5, m.t60 * r.range(0.85, 1.0)});
    } else {
      out.push_back({hz, amp, m.t60});
    }
  }
  return ModalBody(std::move(out));
}

Samples contact(double seconds) {
  const std::size_t n = static_cast<std::size_t>(std::max(1ll, at(seconds)));
  Samples p(n);
  double sum = 0;
  // The half-sample offset keeps each value above zero, so the sum can be divided by even when n
  // is 1.
  for (std::size_t i = 0; i < n; ++i) sum += p[i] = std::sin(kPi * (static_cast<double>(i) + 0.5) / n);
  for (double& v : p) v /= sum;
  return p;
}

Samples crack(Rng& r, double seconds, double tau) {
  Samples p(static_cast<std::size_t>(std::max(1ll, at(seconds))));
  for (std::size_t i = 0; i < p.size(); ++i) p[i] = r.bi() * std::exp(-static_cast<double>(i) / (tau * kRate));
  return p;
}

void overlay(Samples& a, const Samples& b, long long at, double gain) {
  if (at < 0) return;
  const std::size_t end = static_cast<std::size_t>(at) + b.size();
  if (a.size() < end) a.resize(end, 0.0);
  for (std::size_t i = 0; i < b.size(); ++i) a[static_cast<std::size_t>(at) + i] += b[i] * gain;
}

}  // namespace soundgen
