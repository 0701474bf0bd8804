/*
 * Computes a room's response sample by sample. The input enters one delay, whose taps give the
 * early reflections and the feed for eight feedback lines. All line outputs are read, damped and
 * scaled before any line is written, so the mix uses values of one instant. addRoom then adds the
 * response to the dry wave in place.
 */
#include "tools/soundgen/reverb.h"

#include <array>
#include <cmath>
#include <vector>

#include "tools/soundgen/filters.h"

namespace soundgen {

namespace {

constexpr std::size_t kLines = 8;
constexpr double kLineMs[kLines] = {29.7, 37.1, 41.1, 43.7, 53.3, 59.3, 67.1, 73.7};
constexpr double kEarlyMs[] = {7.1, 11.3, 17.9, 23.3, 31.7, 41.9};
constexpr double kEarlyGain[] = {0.8, -0.6, 0.55, -0.45, 0.35, -0.3};

struct Delay {
  std::vector<double> buf;
  std::size_t pos = 0;
  explicit Delay(std::size_t n) : buf(std::max<std::size_t>(1, n), 0.0) {}
  // The newest sample is at d = 1, as push has already moved pos on; d must not exceed the
  // buffer's size.
  double tap(std::size_t d) const { return buf[(pos + buf.size() - d) % buf.size()]; }
  double front() const { return buf[pos]; }  // the sample written buf.size() samples ago
  void push(double v) {
    buf[pos] = v;
    pos = (pos + 1) % buf.size();
  }
};

}  // namespace

Samples reverberate(const Samples& in, const Room& room, bool circular) {
  std::vector<Delay> lines;
  std::array<double, kLines> gain{};
  std::vector<OnePole> damp;
  for (std::size_t k = 0; k < kLines; ++k) {
    const std::size_t n = static_cast<std::size_t>(std::max(8ll, at(kLineMs[k] * 1e-3 * room.size)));
    lines.emplace_back(n);
    // The loss for one trip round the line, in proportion to its length, so all lines fade at the
    // same rate. With t60 = 2, a 0.05 s line keeps 10^-0.075, about 0.84.
    gain[k] = std::pow(10.0, -3.0 * static_cast<double>(n) / (kRate * room.t60));
    damp.emplace_back(room.dampHz);
  }
  const std::size_t pre = static_cast<std::size_t>(std::max(1ll, at(room.predelay)));
  // The latest early tap is 41.9 ms × size after the predelay, so 0.05 × size leaves room for it.
  Delay early(pre + static_cast<std::size_t>(at(0.05 * room.size)) + 2);
  Samples wet(in.size(), 0.0);
  const int turns = circular ? 2 : 1;
  std::array<double, kLines> outs{};
  // On a loop the first turn only fills the delays and filters; the second starts from that state
  // and is the one kept.
  for (int turn = 0; turn < turns; ++turn) {
    for (std::size_t i = 0; i < in.size(); ++i) {
      early.push(in[i]);
      double er = 0;
      for (std::size_t e = 0; e < std::size(kEarlyMs); ++e)
        er += kEarlyGain[e] * early.tap(pre + static_cast<std::size_t>(at(kEarlyMs[e] * 1e-3 * room.size)));
      const double feed = early.tap(pre);
      double sum = 0;
      for (std::size_t k = 0; k < kLines; ++k) sum += outs[k] = damp[k].run(lines[k].front()) * gain[k];
      // Householder feedback: every line gets every other, energy kept.
      const double mixed = sum * (2.0 / kLines);
      double tail = 0;
      for (std::size_t k = 0; k < kLines; ++k) {
        // With one line at 1 and the rest at 0, the values fed back are 0.75 and seven of -0.25,
        // whose squares still sum to 1. Decay therefore comes from gain and damp alone.
        lines[k].push(outs[k] - mixed + (k % 2 ? -feed : feed) * 0.35);
        tail += k % 3 ? outs[k] : -outs[k];
      }
      if (turn + 1 == turns) wet[i] = tail * 0.3 + er * room.early;
    }
  }
  return wet;
}

void addRoom(Wave& w, const Room& room, double wet) {
  const Samples r = reverberate(w.s, room, w.circular);
  for (std::size_t i = 0; i < w.size(); ++i) w.s[i] += wet * r[i];
}

}  // namespace soundgen
