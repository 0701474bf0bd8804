// The instruments of the sound maker measured, not listened to: the plucked string plays in
// tune across the zither's range and bends where it is told; it dies away as its decay says;
// the bells ring their inharmonic partials and the low ones outlast the high ones; a struck
// body keeps its modes' decay; the flute's pitch; the room's tail.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tools/soundgen/analysis.h"
#include "tools/soundgen/bell.h"
#include "tools/soundgen/modal.h"
#include "tools/soundgen/pluck.h"
#include "tools/soundgen/reverb.h"
#include "tools/soundgen/wind.h"

namespace soundgen {
namespace {

double cents(double hz, double ref) { return 1200.0 * std::log2(hz / ref); }

// The strongest spectral peak between lo and hi Hz, refined between bins.
double peakHz(const std::vector<double>& m, std::size_t n, double lo, double hi) {
  const std::size_t a = static_cast<std::size_t>(lo * n / kRate), b = static_cast<std::size_t>(hi * n / kRate);
  std::size_t best = a;
  for (std::size_t i = a; i <= b && i + 1 < m.size(); ++i)
    if (m[i] > m[best]) best = i;
  const double l = std::log(m[best - 1] + 1e-12), c = std::log(m[best] + 1e-12), r = std::log(m[best + 1] + 1e-12);
  return (best + 0.5 * (l - r) / (l - 2 * c + r)) * kRate / n;
}

TEST(SoundgenPluck, PlaysInTuneAcrossTheZithersRange) {
  // The pentatonic notes of three octaves, from the low strings to the top of the tunes.
  for (double hz : {73.42, 110.0, 146.83, 196.0, 261.63, 293.66, 392.0, 440.0, 587.33, 783.99, 987.77, 1174.66}) {
    SCOPED_TRACE(hz);
    Rng r("pluck");
    PluckNote n;
    n.hz = hz;
    n.seconds = 1.0;
    const Samples s = pluck(n, r);
    const double f = pitchOf(s, static_cast<std::size_t>(at(0.2)), static_cast<std::size_t>(at(0.5)), hz * 0.7, hz * 1.4);
    ASSERT_GT(f, 0.0);
    EXPECT_NEAR(cents(f, hz), 0.0, 3.0);
  }
}

TEST(SoundgenPluck, BendsByThePressAndReturnsNowhereElse) {
  Rng r("bend");
  PluckNote n;
  n.hz = 330.0;
  n.seconds = 1.2;
  n.bendCents = 200.0;
  n.bendAt = 0.1;
  n.bendTime = 0.15;
  const Samples s = pluck(n, r);
  const double before = pitchOf(s, static_cast<std::size_t>(at(0.02)), static_cast<std::size_t>(at(0.07)), 250, 450);
  const double after = pitchOf(s, static_cast<std::size_t>(at(0.4)), static_cast<std::size_t>(at(0.3)), 250, 450);
  EXPECT_NEAR(cents(before, 330.0), 0.0, 5.0);
  EXPECT_NEAR(cents(after, 330.0), 200.0, 5.0);
  EXPECT_NEAR(pluckCents(n, 1.0), 200.0, 1e-9);
}

TEST(SoundgenPluck, DiesAwayAsItsDecaySaysAndLouderIsBrighter) {
  for (double t60 : {1.0, 3.0}) {
    SCOPED_TRACE(t60);
    Rng r("decay");
    PluckNote n;
    n.hz = 220.0;
    n.t60 = t60;
    n.seconds = t60 + 0.5;
    n.release = 0.01;
    const Samples s = pluck(n, r);
    // Between 0.1 s and 0.1 s + t60 / 3 the level falls by about 20 dB (the fundamental
    // sets the pace; the harmonics fall faster, so a little more).
    const double a = windowRms(s, at(0.1), static_cast<std::size_t>(at(0.05)), false);
    const double b = windowRms(s, at(0.1 + t60 / 3), static_cast<std::size_t>(at(0.05)), false);
    EXPECT_NEAR(toDb(a) - toDb(b), 21.0, 4.0);
  }
  // A harder pluck carries more of its energy above 2 kHz.
  auto highShare = [](double velocity) {
    Rng r("bright");
    PluckNote n;
    n.hz = 220.0;
    n.velocity = velocity;
    const Samples s = pluck(n, r);
    const std::vector<double> m = spectrum(s, at(0.02), 4096, false);
    double hi = 0, all = 0;
    for (std::size_t i = 1; i < m.size(); ++i) (i * kRate / 4096.0 > 2000 ? hi : all) += m[i] * m[i];
    return hi / (hi + all);
  };
  EXPECT_GT(highShare(1.0), highShare(0.3) * 2.0);
}

TEST(SoundgenBell, RingsItsInharmonicPartialsAndTheLowOnesLast) {
  Rng r("bell");
  const double hz = 392.0;
  const Samples s = bell(bells::temple(), hz, 4.0, 0.9, r);
  constexpr std::size_t n = 16384;
  const std::vector<double> m = spectrum(s, at(0.05), n, false);
  // The hum, the strike tone, the minor third and the stretched upper partials where the
  // bell's table puts them (within the casting's spread), not on harmonics.
  for (double ratio : {0.5, 1.0, 1.19, 1.56, 2.51}) {
    SCOPED_TRACE(ratio);
    const double f = peakHz(m, n, hz * ratio * 0.96, hz * ratio * 1.04);
    EXPECT_NEAR(f / hz, ratio, ratio * 0.035);
  }
  // Late in the ring the upper partials have died away against the hum.
  const std::vector<double> late = spectrum(s, at(2.5), n, false);
  auto band = [&](const std::vector<double>& x, double lo, double hi) {
    double e = 0;
    for (std::size_t i = static_cast<std::size_t>(lo * n / kRate); i < static_cast<std::size_t>(hi * n / kRate); ++i) e += x[i] * x[i];
    return e;
  };
  const double earlyRatio = band(m, hz * 2.3, hz * 6) / band(m, hz * 0.4, hz * 0.6);
  const double lateRatio = band(late, hz * 2.3, hz * 6) / band(late, hz * 0.4, hz * 0.6);
  EXPECT_LT(lateRatio, earlyRatio * 0.1);
}

TEST(SoundgenModal, EachModeFallsBySixtyDecibelsInItsT60) {
  const ModalBody body({{500.0, 1.0, 0.5}});
  const Samples s = body.ring(contact(0.0002), 1.2);
  const double a = windowRms(s, at(0.1), static_cast<std::size_t>(at(0.02)), false);
  const double b = windowRms(s, at(0.6), static_cast<std::size_t>(at(0.02)), false);
  EXPECT_NEAR(toDb(a) - toDb(b), 60.0, 1.5);
  // A soft contact barely moves a high mode that a hard one rings.
  const ModalBody high({{6000.0, 1.0, 0.2}});
  const double hard = measure(high.ring(contact(0.0001), 0.2)).peak;
  const double soft = measure(high.ring(contact(0.002), 0.2)).peak;
  EXPECT_LT(soft, hard * 0.1);
}

TEST(SoundgenFlute, SpeaksAtItsPitchAndSlidesFromTheNoteBefore) {
  for (FluteKind kind : {FluteKind::Dizi, FluteKind::Xiao}) {
    Rng r("flute");
    FluteNote n;
    n.hz = 587.33;
    n.seconds = 1.0;
    n.vibratoCents = 0.0;
    const Samples s = flute(n, kind, r);
    const double f = pitchOf(s, static_cast<std::size_t>(at(0.3)), static_cast<std::size_t>(at(0.3)), 400, 800);
    EXPECT_NEAR(cents(f, 587.33), 0.0, 5.0);
    n.slideFromHz = 440.0;
    n.slideSeconds = 0.2;
    const Samples slid = flute(n, kind, r);
    const double start = pitchOf(slid, 0, static_cast<std::size_t>(at(0.04)), 350, 800);
    EXPECT_LT(cents(start, 587.33), -300.0);
  }
}

TEST(SoundgenReverb, TheTailFallsAsTheRoomSaysAndALoopJoinsUp) {
  Samples click(static_cast<std::size_t>(at(3.0)), 0.0);
  click[0] = 1.0;
  const Room room{1.0, 1.5, 6000, 0.01, 0.3};
  const Samples wet = reverberate(click, room, false);
  const double a = windowRms(wet, at(0.3), static_cast<std::size_t>(at(0.1)), false);
  const double b = windowRms(wet, at(0.8), static_cast<std::size_t>(at(0.1)), false);
  // 0.5 s of a 1.5 s tail: about 20 dB (the damping takes the highs a little faster).
  EXPECT_NEAR(toDb(a) - toDb(b), 20.0, 5.0);
  // On a loop, a click just before the end rings on at the beginning.
  Samples loop(static_cast<std::size_t>(at(2.0)), 0.0);
  loop[loop.size() - 10] = 1.0;
  const Samples looped = reverberate(loop, room, true);
  EXPECT_GT(windowRms(looped, 0, static_cast<std::size_t>(at(0.2)), false), 1e-3);
}

}  // namespace
}  // namespace soundgen
