/*
 * Measures clips by plain sums over their samples and by a Fourier transform. Levels come from one
 * pass over the clip plus windowRms slid along it. The loop check sends the join, and then windows
 * inside the clip, through highBandAt, spectrum and fft, so the join is judged against the clip
 * itself. Pitch is found without fft, by comparing a stretch with delayed copies of itself.
 */
#include "tools/soundgen/analysis.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

// The floor keeps silence finite: an amplitude of 0 gives -240 dB, not minus infinity.
double toDb(double a) { return 20.0 * std::log10(std::max(a, 1e-12)); }
double fromDb(double db) { return std::pow(10.0, db / 20.0); }

double windowRms(const Samples& s, long long start, std::size_t window, bool circular) {
  const long long n = static_cast<long long>(s.size());
  if (n == 0 || window == 0) return 0;
  double sum = 0;
  for (std::size_t i = 0; i < window; ++i) {
    long long j = start + static_cast<long long>(i);
    // % keeps the sign of a negative index, hence the second round: with n = 1000, -128 stays
    // -128, then becomes 872.
    if (circular) j = ((j % n) + n) % n;
    if (j < 0 || j >= n) continue;
    sum += s[static_cast<std::size_t>(j)] * s[static_cast<std::size_t>(j)];
  }
  // Divides by the whole window, so places outside a one-shot count as silence: two samples of 1.0
  // in a window of 4 give 0.707.
  return std::sqrt(sum / static_cast<double>(window));
}

Levels measure(const Samples& s) {
  Levels l;
  double sum = 0;
  for (double v : s) l.peak = std::max(l.peak, std::abs(v)), sum += v * v;
  l.rms = s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
  // The loudest 50 ms by a running sum, stepping 5 ms.
  const std::size_t w = std::min<std::size_t>(s.size(), static_cast<std::size_t>(at(0.05)));
  if (w == 0) return l;
  const std::size_t step = std::max<std::size_t>(1, static_cast<std::size_t>(at(0.005)));
  for (std::size_t i = 0; i + w <= s.size(); i += step) l.loudest = std::max(l.loudest, windowRms(s, static_cast<long long>(i), w, false));
  return l;
}

void fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  // Puts the input in bit-reversed order by adding one to j from the top bit down: for n = 8, j
  // runs 0, 4, 2, 6, 1, 5, 3, 7. Swapping only when i < j keeps a pair from being swapped back.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double ang = -kTwoPi / static_cast<double>(len);
    const std::complex<double> wl(std::cos(ang), std::sin(ang));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w(1.0, 0.0);
      for (std::size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= wl;
      }
    }
  }
}

std::vector<double> spectrum(const Samples& s, long long start, std::size_t n, bool circular) {
  std::vector<std::complex<double>> a(n);
  const long long size = static_cast<long long>(s.size());
  for (std::size_t i = 0; i < n; ++i) {
    long long j = start + static_cast<long long>(i);
    if (circular && size > 0) j = ((j % size) + size) % size;
    const double v = (j >= 0 && j < size) ? s[static_cast<std::size_t>(j)] : 0.0;
    a[i] = v * (0.5 - 0.5 * std::cos(kTwoPi * static_cast<double>(i) / static_cast<double>(n)));
  }
  fft(a);
  std::vector<double> m(n / 2);
  // The Hann window averages 0.5 and a sine splits between two mirrored bins, so a full-scale sine
  // centred on a bin sums to n/4; 4/n brings it back to 1.0.
  for (std::size_t i = 0; i < n / 2; ++i) m[i] = std::abs(a[i]) * (4.0 / static_cast<double>(n));
  return m;
}

double pitchOf(const Samples& s, std::size_t start, std::size_t length, double lowHz, double highHz) {
  if (start + length > s.size()) return 0;
  const std::size_t minLag = static_cast<std::size_t>(std::floor(kRate / highHz));
  const std::size_t maxLag = static_cast<std::size_t>(std::ceil(kRate / lowHz));
  if (maxLag + 2 >= length) return 0;
  // Normalised difference: 1 − r(lag) / energy, smallest at the period.
  std::vector<double> d(maxLag + 2, 1.0);
  // Every lag is summed over the same number of samples, and the furthest read, span - 1 + maxLag
  // + 1, stays inside the stretch.
  const std::size_t span = length - maxLag - 2;
  for (std::size_t lag = minLag; lag <= maxLag + 1; ++lag) {
    double c = 0, e0 = 0, e1 = 0;
    for (std::size_t i = 0; i < span; ++i) {
      const double a = s[start + i], b = s[start + i + lag];
      c += a * b, e0 += a * a, e1 += b * b;
    }
    d[lag] = (e0 > 0 && e1 > 0) ? 1.0 - c / std::sqrt(e0 * e1) : 1.0;
  }
  // The first clear dip (not the deepest: that may be a multiple of the period).
  std::size_t best = 0;
  const double deepest = *std::min_element(d.begin() + static_cast<long>(minLag), d.end());
  for (std::size_t lag = minLag + 1; lag <= maxLag; ++lag)
    if (d[lag] <= d[lag - 1] && d[lag] <= d[lag + 1] && d[lag] < deepest + 0.1) {
      best = lag;
      break;
    }
  // A dip above 0.5 means a correlation under 0.5, too weak to call a tone.
  if (best == 0 || d[best] > 0.5) return 0;
  const double a = d[best - 1], b = d[best], c = d[best + 1];
  const double den = a - 2 * b + c;
  // Lowest point of the parabola through the three values: 0.3, 0.1, 0.2 give a shift of 0.167
  // towards the lower neighbour.
  const double shift = std::abs(den) > 1e-12 ? 0.5 * (a - c) / den : 0.0;
  return kRate / (static_cast<double>(best) + shift);
}

namespace {

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  const std::size_t k = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
  return v[k];
}

constexpr std::size_t kSeamWindow = 256;

}  // namespace

double highBandAt(const Samples& s, long long centre) {
  const std::vector<double> m = spectrum(s, centre - static_cast<long long>(kSeamWindow / 2), kSeamWindow, true);
  double e = 0;
  const std::size_t from = static_cast<std::size_t>(4000.0 * static_cast<double>(kSeamWindow) / kRate);
  for (std::size_t i = from; i < m.size(); ++i) e += m[i] * m[i];
  return e;
}

SeamReport seam(const Samples& s) {
  SeamReport r;
  // A shorter clip gets a report of zeros, which means not measured rather than a perfect join.
  if (s.size() < 2048) return r;
  r.jump = std::abs(s.front() - s.back());
  std::vector<double> steps(s.size() - 1);
  for (std::size_t i = 0; i + 1 < s.size(); ++i) steps[i] = std::abs(s[i + 1] - s[i]);
  r.typicalStep = percentile(steps, 0.999);
  r.seamHighBand = highBandAt(s, 0);
  std::vector<double> inside;
  // Starting a full window in and stopping as far from the end keeps these windows off the join:
  // the first covers samples 128 to 383.
  for (std::size_t i = kSeamWindow; i + kSeamWindow < s.size(); i += kSeamWindow / 2)
    inside.push_back(highBandAt(s, static_cast<long long>(i)));
  r.typicalHighBand = percentile(inside, 0.99);
  return r;
}

}  // namespace soundgen
