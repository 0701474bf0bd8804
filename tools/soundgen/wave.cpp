/*
 * Turns times in seconds into sample positions and sums signals into a wave at those positions.
 * Positions are signed, so a sound may start before the wave does; the circular flag decides
 * whether the overhang wraps round or is cut. Adding never clips or normalises, so levels simply
 * build up and peak reports the result.
 */
#include "tools/soundgen/wave.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

long long at(double seconds) { return std::llround(seconds * kRate); }

// A negative length gives an empty wave, which the adding methods accept and leave empty.
Wave Wave::make(double seconds, bool loop) { return ofSize(static_cast<std::size_t>(std::max(0ll, at(seconds))), loop); }

Wave Wave::ofSize(std::size_t n, bool loop) {
  Wave w;
  w.s.assign(n, 0.0);
  w.circular = loop;
  return w;
}

void Wave::addSample(long long i, double v) {
  const long long n = static_cast<long long>(s.size());
  if (n == 0) return;
  // The remainder of a negative number is negative in C++, hence the added n: with n = 100, i = -3
  // goes to -3, then 97.
  if (circular)
    s[static_cast<std::size_t>(((i % n) + n) % n)] += v;
  else if (i >= 0 && i < n)
    s[static_cast<std::size_t>(i)] += v;
}

void Wave::add(const Samples& src, long long start, double gain) {
  const long long n = static_cast<long long>(s.size());
  if (n == 0) return;
  if (circular) {
    // Only the start needs the full wrap; after that j steps round by itself. A source longer than
    // the loop goes round again and piles up on itself.
    long long j = ((start % n) + n) % n;
    for (double v : src) {
      s[static_cast<std::size_t>(j)] += v * gain;
      if (++j == n) j = 0;
    }
    return;
  }
  // Clips the source range once instead of testing each sample: start = -3 skips the first three,
  // start = n - 2 keeps two. With no overlap, to is not above from and nothing is added.
  const long long from = std::max(0ll, -start);
  const long long to = std::min<long long>(static_cast<long long>(src.size()), n - start);
  for (long long i = from; i < to; ++i) s[static_cast<std::size_t>(start + i)] += src[static_cast<std::size_t>(i)] * gain;
}

void Wave::mix(const Wave& o, double gain) {
  for (std::size_t i = 0; i < s.size() && i < o.s.size(); ++i) s[i] += o.s[i] * gain;
}

void Wave::scale(double gain) {
  for (double& v : s) v *= gain;
}

double Wave::peak() const {
  double m = 0;
  for (double v : s) m = std::max(m, std::abs(v));
  return m;
}

void fade(Samples& s, double in, double out) {
  const std::size_t n = s.size();
  const std::size_t a = std::min<std::size_t>(n, static_cast<std::size_t>(std::max(0ll, at(in))));
  const std::size_t b = std::min<std::size_t>(n, static_cast<std::size_t>(std::max(0ll, at(out))));
  // The end sample itself is multiplied by 0. When the two fades overlap, their gains multiply.
  for (std::size_t i = 0; i < a; ++i) s[i] *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / a);
  for (std::size_t i = 0; i < b; ++i) s[n - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / b);
}

double ahr(double t, double length, double attack, double release) {
  if (t < 0 || t > length) return 0.0;
  double g = 1.0;
  if (attack > 0 && t < attack) g = 0.5 - 0.5 * std::cos(kPi * t / attack);
  if (release > 0 && t > length - release) g *= 0.5 + 0.5 * std::cos(kPi * (t - (length - release)) / release);
  return g;
}

}  // namespace soundgen
