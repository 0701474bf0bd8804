#pragma once
// The filters of the sound maker: second-order sections (the usual cookbook shapes) and a
// one-pole smoother. A loop is filtered twice round and keeps the second turn, so that the
// filter's memory at the loop's start is what its end left behind.
#include "tools/soundgen/wave.h"

namespace soundgen {

class Biquad {
 public:
  enum Kind { LowPass, HighPass, BandPass, Peak, LowShelf, HighShelf };
  Biquad() = default;
  // `q` is the quality (or the shelf's slope); `gainDb` only shapes Peak and the shelves.
  static Biquad make(Kind kind, double hz, double q = 0.7071, double gainDb = 0.0);

  double run(double x) {
    const double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }
  // New coefficients, the state kept (for sweeps).
  void retune(const Biquad& other);
  void reset() { z1_ = z2_ = 0; }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double z1_ = 0, z2_ = 0;
};

// y += k (x − y): a gentle low pass, k from its corner frequency.
class OnePole {
 public:
  explicit OnePole(double hz = 1000.0) { setHz(hz); }
  void setHz(double hz);
  double run(double x) { return y_ += k_ * (x - y_); }
  double value() const { return y_; }
  void set(double v) { y_ = v; }

 private:
  double k_ = 1.0, y_ = 0.0;
};

// Runs a filter over a buffer, in place; circular: twice round.
void filter(Samples& s, Biquad f, bool circular = false);
void filter(Wave& w, Biquad::Kind kind, double hz, double q = 0.7071, double gainDb = 0.0);
// Removes any offset (a loop's mean, a one-shot's slow drift through a gentle high pass).
void removeDc(Wave& w);

}  // namespace soundgen
