/*
 * Turns a filter shape, corner frequency and quality into biquad coefficients, then runs them over
 * sample buffers in place. The Wave overload of filter builds a section and hands it to the
 * Samples overload along with the wave's circular flag, and removeDc takes that same path for
 * one-shots.
 */
#include "tools/soundgen/filters.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

Biquad Biquad::make(Kind kind, double hz, double q, double gainDb) {
  Biquad f;
  // Held below half the sample rate: there the sine, and with it alpha, would fall to zero.
  const double w0 = kTwoPi * std::clamp(hz, 5.0, kRate * 0.49) / kRate;
  const double c = std::cos(w0), sn = std::sin(w0);
  const double alpha = sn / (2.0 * std::max(q, 1e-3));
  // Half the gain in decibels, since Peak applies A twice: at 12 dB A is about 2, and the centre
  // gain is A * A, about 4.
  const double A = std::pow(10.0, gainDb / 40.0);
  double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
  switch (kind) {
    case LowPass:
      b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2, a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha;
      break;
    case HighPass:
      b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2, a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha;
      break;
    case BandPass:  // 0 dB at the centre
      b0 = alpha, b1 = 0, b2 = -alpha, a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha;
      break;
    case Peak:
      b0 = 1 + alpha * A, b1 = -2 * c, b2 = 1 - alpha * A, a0 = 1 + alpha / A, a1 = -2 * c, a2 = 1 - alpha / A;
      break;
    case LowShelf: {
      const double s = 2 * std::sqrt(A) * alpha;
      b0 = A * ((A + 1) - (A - 1) * c + s), b1 = 2 * A * ((A - 1) - (A + 1) * c), b2 = A * ((A + 1) - (A - 1) * c - s);
      a0 = (A + 1) + (A - 1) * c + s, a1 = -2 * ((A - 1) + (A + 1) * c), a2 = (A + 1) + (A - 1) * c - s;
      break;
    }
    case HighShelf: {
      const double s = 2 * std::sqrt(A) * alpha;
      b0 = A * ((A + 1) + (A - 1) * c + s), b1 = -2 * A * ((A - 1) + (A + 1) * c), b2 = A * ((A + 1) + (A - 1) * c - s);
      a0 = (A + 1) - (A - 1) * c + s, a1 = 2 * ((A - 1) - (A + 1) * c), a2 = (A + 1) - (A - 1) * c - s;
      break;
    }
  }
  // Dividing by a0 lets run() leave out that coefficient.
  f.b0_ = b0 / a0, f.b1_ = b1 / a0, f.b2_ = b2 / a0, f.a1_ = a1 / a0, f.a2_ = a2 / a0;
  return f;
}

void Biquad::retune(const Biquad& o) {
  b0_ = o.b0_, b1_ = o.b1_, b2_ = o.b2_, a1_ = o.a1_, a2_ = o.a2_;
}

void OnePole::setHz(double hz) { k_ = 1.0 - std::exp(-kTwoPi * std::clamp(hz, 0.01, kRate * 0.49) / kRate); }

void filter(Samples& s, Biquad f, bool circular) {
  // This pass discards its output and only charges the state of f, which is this function's own
  // copy.
  if (circular)
    for (double v : s) f.run(v);
  for (double& v : s) v = f.run(v);
}

void filter(Wave& w, Biquad::Kind kind, double hz, double q, double gainDb) {
  filter(w.s, Biquad::make(kind, hz, q, gainDb), w.circular);
}

void removeDc(Wave& w) {
  if (w.circular) {
    double mean = 0;
    for (double v : w.s) mean += v;
    // The floor of 1 avoids dividing by zero on an empty loop.
    mean /= static_cast<double>(std::max<std::size_t>(1, w.size()));
    for (double& v : w.s) v -= mean;
  } else {
    filter(w.s, Biquad::make(Biquad::HighPass, 18.0, 0.6));
  }
}

}  // namespace soundgen
