#pragma once
// The sample buffer every instrument and effect writes into: mono, at the clips' rate, in
// doubles. A circular wave is a loop: whatever runs past its end continues at its beginning,
// so a sound laid over the seam joins up and the loop has no seam to hear.
#include <cstddef>
#include <numbers>
#include <vector>

namespace soundgen {

inline constexpr int kRate = 22050;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;
inline constexpr double kPi = std::numbers::pi;

// Seconds to samples, rounded.
long long at(double seconds);

// A signal's own samples (one note, one hit), laid into a Wave with Wave::add.
using Samples = std::vector<double>;

struct Wave {
  Samples s;
  bool circular = false;

  static Wave make(double seconds, bool loop);
  static Wave ofSize(std::size_t n, bool loop);

  std::size_t size() const { return s.size(); }
  double seconds() const { return static_cast<double>(s.size()) / kRate; }

  // Adds `v` at sample `i`: wrapped on a loop, dropped outside a one-shot.
  void addSample(long long i, double v);
  // Adds `src` × gain from sample `start` on (wrapping on a loop, cut at a one-shot's end).
  void add(const Samples& src, long long start, double gain = 1.0);
  // Adds another wave of the same kind sample by sample.
  void mix(const Wave& o, double gain = 1.0);
  void scale(double gain);
  double peak() const;
};

// ---- envelopes over a whole buffer (x runs 0..1 from first to last sample) ----

// Raised-cosine fade in over the first `in` seconds and out over the last `out` seconds.
void fade(Samples& s, double in, double out);
// An attack-hold-release envelope: rises over `attack` s, falls over the last `release` s.
double ahr(double t, double length, double attack, double release);

}  // namespace soundgen
