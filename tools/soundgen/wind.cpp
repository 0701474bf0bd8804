/*
 * Builds airy sounds from random noise, resonant filters and summed harmonics. The wind is added
 * straight into the caller's wave, while the flute, mouth organ and whoosh come back as separate
 * buffers to be placed later. Wind and whoosh share one moving band filter. All randomness is
 * drawn from the caller's generator in a fixed order, so an added or moved draw changes the sound
 * of everything drawn after it.
 */
#include "tools/soundgen/wind.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/filters.h"

namespace soundgen {

namespace {

// A time-varying band pass over a buffer; `centre(i)` is asked every 16 samples.
template <typename F>
void sweepBand(Samples& s, F centre, double q, bool circular) {
  Biquad f;
  // On a loop the first turn leaves the buffer untouched and only brings the filter to its state
  // at the end of the noise. The second turn starts from that state, so its first sample follows
  // on from its last.
  const std::size_t turns = circular ? 2 : 1;
  for (std::size_t turn = 0; turn < turns; ++turn) {
    const bool keep = turn + 1 == turns;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (i % 16 == 0) f.retune(Biquad::make(Biquad::BandPass, centre(i), q));
      const double y = f.run(s[i]);
      if (keep) s[i] = y;
    }
  }
}

}  // namespace

void wind(Wave& w, double hz, double gust, double level, Rng& r) {
  if (w.size() == 0) return;
  // Dividing the length by a period gives a cycle count: 36 s gives 4, 6 and 9 swells. The floor
  // of 1 keeps a short wave from getting less than one cycle.
  const double T = w.seconds();
  // Gusts: a few slow sines with whole cycles over the wave (about one every 4 to 9 s).
  const Curve swell = wobble(r, {std::max(1.0, T / 9.0), std::max(1.0, T / 6.0), std::max(1.0, T / 4.0)}, 1.6 * gust);
  const Curve tone = wobble(r, {std::max(1.0, T / 7.0), std::max(1.0, T / 5.0)}, 0.9);
  const double n = static_cast<double>(w.size());
  for (int layer = 0; layer < 2; ++layer) {
    Samples s(w.size());
    for (double& v : s) v = r.bi();
    const double base = hz * (layer == 0 ? 1.0 : 2.3);
    sweepBand(s, [&](std::size_t i) { return base * (0.6 + 0.5 * tone(i / n)); }, layer == 0 ? 1.2 : 2.5, w.circular);
    const double g = level * (layer == 0 ? 1.0 : 0.35);
    // The floor of 0.05 keeps a trace of wind in the lulls and stops the gain from going negative.
    for (std::size_t i = 0; i < s.size(); ++i) w.s[i] += s[i] * g * std::max(0.05, swell(i / n) - 0.2 * gust);
  }
}

Samples flute(const FluteNote& n, FluteKind kind, Rng& r) {
  const std::size_t len = static_cast<std::size_t>(std::max(1ll, at(n.seconds)));
  Samples out(len, 0.0);
  const double vel = std::clamp(n.velocity, 0.05, 1.0);
  // Harmonic levels at a gentle breath; harder breath lifts the upper ones.
  static const double kDizi[] = {1.0, 0.55, 0.38, 0.22, 0.15, 0.1, 0.07, 0.05};
  static const double kXiao[] = {1.0, 0.28, 0.12, 0.05, 0.025};
  const double* harm = kind == FluteKind::Dizi ? kDizi : kXiao;
  const int count = kind == FluteKind::Dizi ? 8 : 5;
  const double breathLevel = kind == FluteKind::Dizi ? 0.05 : 0.11;

  std::vector<double> phase(static_cast<std::size_t>(count));
  // Each harmonic starts at its own random phase, so they don't all peak together at the onset.
  for (double& p : phase) p = r.range(0, kTwoPi);
  Biquad bore1 = Biquad::make(Biquad::BandPass, n.hz, 7.0);
  Biquad bore2 = Biquad::make(Biquad::BandPass, n.hz * 2.0, 9.0);
  Biquad air = Biquad::make(Biquad::HighPass, 2500.0, 0.7);
  Biquad buzz = Biquad::make(Biquad::BandPass, 3600.0, 3.0);
  OnePole drift(3.0);
  const double vibPhase = r.range(0, kTwoPi);
  for (std::size_t i = 0; i < len; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The breath: the attack, a small swell through the note, the release; and its unsteadiness.
    const double env = ahr(t, n.seconds, n.attack, n.release) * (0.9 + 0.1 * std::sin(kPi * t / n.seconds));
    const double unsteady = 1.0 + 0.5 * drift.run(r.bi());
    // Vibrato begins 0.3 s into the note and is full at 0.65 s, so shorter notes stay straight.
    const double vibRamp = std::clamp((t - 0.3) / 0.35, 0.0, 1.0);
    double cents = n.vibratoCents * vibRamp * std::sin(kTwoPi * n.vibratoHz * t + vibPhase);
    double hz = n.hz;
    if (n.slideFromHz > 0 && t < n.slideSeconds) {
      const double x = t / n.slideSeconds;
      // Slides by frequency ratio, eased at both ends. Halfway through, the eased x is 0.5, so a
      // slur from 440 to 660 Hz passes their geometric mean, about 539 Hz.
      hz = n.slideFromHz * std::pow(n.hz / n.slideFromHz, x * x * (3 - 2 * x));
    }
    hz *= std::pow(2.0, cents / 1200.0);
    double tone = 0;
    const double open = 0.5 + 0.5 * vel * env;  // harder breath: brighter
    for (int h = 0; h < count; ++h) {
      const double fh = hz * (h + 1);
      // Harmonics above 9922.5 Hz are left out, as they would come close to or pass half the
      // sample rate and fold back as false tones. They rise with h, so the first one too high ends
      // the loop.
      if (fh > kRate * 0.45) break;
      // Phase is accumulated rather than computed from t, so slides and vibrato bend the pitch
      // without a jump in the waveform.
      phase[static_cast<std::size_t>(h)] += kTwoPi * fh / kRate;
      // The exponent grows with h: the fundamental is never dimmed, while at open = 0.5 the sixth
      // harmonic (h = 5) falls to 0.5^4, about 0.06 of its level.
      tone += harm[h] * std::pow(open, h * 0.8) * std::sin(phase[static_cast<std::size_t>(h)]);
    }
    const double noise = r.bi();
    const double hiss = air.run(noise);
    double breath = bore1.run(noise) * 1.6 + bore2.run(noise) * 0.8 + hiss * 0.12;
    if (kind == FluteKind::Dizi) breath += buzz.run(noise * tone) * 0.25;
    // The chiff: the tongue's puff before the tone speaks.
    const double chiff = n.slideFromHz > 0 ? 0.0 : std::exp(-t / 0.025) * std::min(1.0, t / 0.004);
    // A slurred note sounds at full tone at once; a tongued one takes 45 ms to speak, leaving room
    // for the chiff.
    const double speak = n.slideFromHz > 0 ? 1.0 : std::min(1.0, t / 0.045);
    out[i] = vel * (env * unsteady * (tone * speak + breath * breathLevel * 4.0) + chiff * hiss * 0.3);
  }
  return out;
}

Samples sheng(const std::vector<double>& hz, double seconds, double velocity, double attack, double release, Rng& r) {
  // A free reed's harmonics: all of them, falling slowly, the even ones a little weaker.
  static const double kReed[] = {1.0, 0.326, 0.298, 0.152, 0.170, 0.097, 0.117, 0.070, 0.089, 0.056};
  const std::size_t len = static_cast<std::size_t>(std::max(1ll, at(seconds)));
  Samples out(len, 0.0);
  for (double f0 : hz) {
    // Two reeds a hair apart, for the slow shimmer of a real organ of pipes.
    for (double detune : {-2.5, 2.5}) {
      // The reeds sit about 5 cents apart, give or take the random part: at 440 Hz they beat a
      // little over once a second.
      const double f = f0 * std::pow(2.0, (detune + r.range(-0.8, 0.8)) / 1200.0);
      double p = r.range(0, kTwoPi);
      for (std::size_t i = 0; i < len; ++i) {
        p += kTwoPi * f / kRate;
        if (p > kTwoPi) p -= kTwoPi;
        // sin(h p) for h = 1, 2, ... by the recurrence sin((h+1)p) = 2 cos p sin(hp) − sin((h−1)p).
        const double c2 = 2.0 * std::cos(p);
        double prev = 0.0, cur = std::sin(p), v = 0;
        // Starts from sin(0) and sin(p), and stops at 8820 Hz: a 2000 Hz pipe gets four harmonics.
        for (int h = 1; h <= 10 && f * h <= kRate * 0.4; ++h) {
          v += cur * kReed[h - 1];
          const double next = c2 * cur - prev;
          prev = cur;
          cur = next;
        }
        out[i] += v;
      }
    }
  }
  filter(out, Biquad::make(Biquad::LowPass, 2200.0, 0.6));
  // Divides by the number of reeds, two per pipe, so adding pipes to a chord doesn't raise its
  // level in proportion. The floor of 1 avoids dividing by zero when hz is empty, which yields
  // silence.
  const double g = velocity / (2.0 * std::max<std::size_t>(1, hz.size()));
  for (std::size_t i = 0; i < len; ++i) out[i] *= g * ahr(static_cast<double>(i) / kRate, seconds, attack, release);
  return out;
}

Samples whoosh(double seconds, const Curve& hz, const Curve& env, double q, Rng& r) {
  const std::size_t len = static_cast<std::size_t>(std::max(1ll, at(seconds)));
  Samples s(len);
  for (double& v : s) v = r.bi();
  const double n = static_cast<double>(len);
  sweepBand(s, [&](std::size_t i) { return hz(i / n); }, q, false);
  // A second, independent noise below about 250 Hz gives the rush some body beneath the moving
  // band; both follow the same envelope.
  Samples low(len);
  for (double& v : low) v = r.bi();
  filter(low, Biquad::make(Biquad::LowPass, 250.0, 0.7));
  for (std::size_t i = 0; i < len; ++i) s[i] = (s[i] + 0.6 * low[i]) * env(i / n);
  return s;
}

}  // namespace soundgen
