#pragma once
// Measurements of a clip without listening: levels, spectra, the pitch of a tone, and how
// well a loop's end runs into its beginning. The sound maker uses them to set each clip's
// level; the tests and the pictures use them to check the clips.
#include <complex>
#include <vector>

#include "tools/soundgen/wave.h"

namespace soundgen {

double toDb(double amplitude);
double fromDb(double db);

struct Levels {
  double peak = 0;      // largest sample magnitude
  double rms = 0;       // over the whole clip
  double loudest = 0;   // RMS of the loudest 50 ms
};
Levels measure(const Samples& s);
// RMS of `window` samples from `start` (wrapping round on a loop).
double windowRms(const Samples& s, long long start, std::size_t window, bool circular);

// In-place radix-2 FFT; the size must be a power of two.
void fft(std::vector<std::complex<double>>& a);
// Magnitudes of the first n/2 bins of a Hann-windowed stretch of n samples from `start`
// (wrapping round on a loop; zeros past the end of a one-shot).
std::vector<double> spectrum(const Samples& s, long long start, std::size_t n, bool circular);

// The fundamental of a steady tone between `lowHz` and `highHz` from its autocorrelation,
// refined between samples; 0 when nothing periodic is found.
double pitchOf(const Samples& s, std::size_t start, std::size_t length, double lowHz, double highHz);

// Energy above 4 kHz in a 256-sample window centred on sample `centre` (wrapping round).
double highBandAt(const Samples& s, long long centre);

struct SeamReport {
  double jump = 0;           // |first − last| sample
  double typicalStep = 0;    // the 99.9th percentile of |x[i+1] − x[i]| inside the clip
  double seamHighBand = 0;   // energy above 4 kHz in a short window centred on the seam
  double typicalHighBand = 0;  // the 99th percentile of the same over windows inside the clip
};
// How the end of a loop runs into its beginning, against the clip's own texture.
SeamReport seam(const Samples& s);

}  // namespace soundgen
