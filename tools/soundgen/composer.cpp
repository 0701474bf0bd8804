#include "tools/soundgen/composer.h"

#include <algorithm>
#include <iterator>
#include <cmath>

#include "tools/soundgen/bell.h"
#include "tools/soundgen/filters.h"
#include "tools/soundgen/jianpu.h"
#include "tools/soundgen/pluck.h"
#include "tools/soundgen/wind.h"
#include "tools/soundgen/wood.h"

namespace soundgen {

namespace {

struct Placed {
  ScoreNote note;
  double onset;    // seconds
  double length;   // seconds
};

// The voice's score repeated to fill the piece, timed: a lilt on the off-beat halves.
std::vector<Placed> place(const Piece& p, const Voice& v, const Score& sc) {
  const double total = p.bars * p.beatsPerBar;
  if (sc.beats <= 0) return {};
  const double turns = total / sc.beats;
  if (std::abs(turns - std::round(turns)) > 1e-9 || turns < 1.0 - 1e-9)
    throw ScoreError("the score lasts " + std::to_string(sc.beats) + " beats, which does not fill the piece's " +
                     std::to_string(total) + " a whole number of times");
  std::vector<Placed> out;
  for (int k = 0; k < static_cast<int>(std::lround(turns)); ++k)
    for (const ScoreNote& n : sc.notes) {
      Placed x{n, 0, n.beats * p.beatSeconds()};
      x.note.beat += k * sc.beats;
      const double frac = x.note.beat - std::floor(x.note.beat);
      x.onset = (x.note.beat + (std::abs(frac - 0.5) < 1e-9 ? v.swing : 0.0)) * p.beatSeconds();
      out.push_back(x);
    }
  return out;
}

// Until the same string is plucked again (round the loop), so a string is stopped by its
// next note and not doubled.
double untilSamePitch(const std::vector<Placed>& notes, std::size_t i, int semitones, double loop) {
  double best = loop;
  for (std::size_t j = 0; j < notes.size(); ++j) {
    if (notes[j].note.rest()) continue;
    if (std::find(notes[j].note.semitones.begin(), notes[j].note.semitones.end(), semitones) ==
        notes[j].note.semitones.end())
      continue;
    double d = notes[j].onset - notes[i].onset;
    if (d <= 1e-9) d += loop;
    best = std::min(best, d);
  }
  return best;
}

bool plucked(Instrument k) { return k == Instrument::Zither || k == Instrument::Lute; }

constexpr double kSweepSeconds = 0.28;

// How long before its beat a plucked note's rendering starts (for its grace or sweep).
double leadIn(const ScoreNote& n) { return n.sweep ? kSweepSeconds : !n.grace.empty() ? 0.07 : 0.0; }

// The `count` strings of the pentatonic scale below `semitones`, lowest first.
std::vector<int> stringsBelow(int semitones, int count) {
  static const int kScale[] = {0, 2, 4, 7, 9};
  std::vector<int> out;
  for (int s = semitones - 1; s > semitones - 24 && static_cast<int>(out.size()) < count; --s) {
    const int inOctave = ((s % 12) + 12) % 12;
    if (std::find(std::begin(kScale), std::end(kScale), inOctave) != std::end(kScale)) out.insert(out.begin(), s);
  }
  return out;
}

// One note of a voice (one string of a chord). A plucked note with ornaments starts
// leadIn() before its beat.
Samples play(const Piece& p, const Voice& v, const std::vector<Placed>& notes, std::size_t i, int semitones,
             double velocity, bool ornaments, Rng& r) {
  const Placed& x = notes[i];
  const double hz = pitchHz(p.keyHz, semitones + 12 * v.octave);
  const double loop = p.seconds();
  switch (v.instrument) {
    case Instrument::Zither:
    case Instrument::Lute: {
      const bool lute = v.instrument == Instrument::Lute;
      PluckNote n;
      n.hz = hz;
      n.velocity = velocity;
      n.t60 = std::clamp((lute ? 2.4 : 5.0) * std::sqrt(196.0 / hz), lute ? 0.6 : 1.2, lute ? 3.0 : 7.0);
      n.brightness = (lute ? 0.7 : 0.5) + 0.25 * velocity;
      n.pickPosition = lute ? 0.11 : 0.17;
      n.seconds = std::min({n.t60 * 1.1, untilSamePitch(notes, i, semitones, loop) + 0.04, loop * 0.5});
      n.release = 0.08;
      if (x.note.vibrato) n.vibratoCents = 14.0, n.vibratoHz = 5.5, n.vibratoAt = 0.18;
      Samples out;
      const double lead = ornaments ? leadIn(x.note) : 0.0;
      if (ornaments && !x.note.grace.empty()) {
        // The grace string, flicked a moment before and stopped by the note.
        PluckNote g = n;
        g.hz = pitchHz(p.keyHz, x.note.grace.front() + 12 * v.octave);
        g.velocity = velocity * 0.6;
        g.seconds = 0.07 + 0.06;
        g.release = 0.05;
        g.vibratoCents = 0;
        overlay(out, pluck(g, r), at(lead - 0.07));
      }
      if (ornaments && x.note.sweep) {
        // The strings of the scale from an octave below, brushed up into the note.
        const std::vector<int> below = stringsBelow(semitones, 6);
        for (std::size_t k = 0; k < below.size(); ++k) {
          PluckNote g = n;
          g.hz = pitchHz(p.keyHz, below[k] + 12 * v.octave);
          g.velocity = velocity * (0.2 + 0.25 * static_cast<double>(k) / below.size());
          g.seconds = std::min(n.seconds, 1.0);
          g.vibratoCents = 0;
          overlay(out, pluck(g, r), at(lead - kSweepSeconds + kSweepSeconds * static_cast<double>(k) / below.size()));
        }
      }
      if (lute && x.note.beats >= 2.0) {
        // The lute's tremolo: the string plucked over and over through a long note.
        const double step = 1.0 / 13.0;
        int k = 0;
        for (double t = 0; t < x.length - 0.05; t += step, ++k) {
          PluckNote m = n;
          m.velocity = velocity * (k % 2 ? 0.55 : 0.72) * (0.9 + 0.1 * r.uni());
          m.seconds = t + step * 1.5 < x.length ? step * 1.6 : n.seconds * 0.6;
          overlay(out, pluck(m, r), at(lead + t));
        }
        return out;
      }
      overlay(out, pluck(n, r), at(lead));
      return out;
    }
    case Instrument::Dizi:
    case Instrument::Xiao: {
      FluteNote n;
      n.hz = hz;
      n.velocity = velocity;
      n.seconds = x.length + 0.08;
      n.vibratoCents = x.note.vibrato ? 26.0 : 12.0;
      // Slurred from the note before when it runs straight into this one; a grace note is
      // a quick flick from its pitch.
      if (!x.note.grace.empty()) {
        n.slideFromHz = pitchHz(p.keyHz, x.note.grace.front() + 12 * v.octave);
        n.slideSeconds = 0.05;
      } else if (i > 0 && !notes[i - 1].note.rest() && !x.note.accent &&
                 std::abs(notes[i - 1].onset + notes[i - 1].length - x.onset) < 1e-6) {
        n.slideFromHz = pitchHz(p.keyHz, notes[i - 1].note.semitones.front() + 12 * v.octave);
        n.attack = 0.03;
      }
      return flute(n, v.instrument == Instrument::Dizi ? FluteKind::Dizi : FluteKind::Xiao, r);
    }
    case Instrument::Sheng: {
      std::vector<double> hzs;
      for (int s : x.note.semitones) hzs.push_back(pitchHz(p.keyHz, s + 12 * v.octave));
      return sheng(hzs, x.length + 1.0, velocity, 0.7, 1.1, r);
    }
    case Instrument::HandBell: return bell(bells::hand(), hz, 3.5, velocity, r);
    case Instrument::TempleBell: return bell(bells::temple(), hz, 8.0, velocity, r);
    case Instrument::Block: return woodblock(hz, velocity, r);
    case Instrument::Clappers: return clappers(velocity, r);
    case Instrument::Drum: return drum(hz, velocity, 1.3, r);
  }
  return {};
}

}  // namespace

Wave render(const Piece& p, Rng& r) {
  const double T = p.seconds();
  Wave mix = Wave::make(T, true);
  Wave room = Wave::make(T, true);
  for (const Voice& v : p.voices) {
    const Score sc = parseScore(v.score, p.beatsPerBar);
    const std::vector<Placed> notes = place(p, v, sc);
    Rng vr = r.fork();
    Wave track = Wave::make(T, true);
    const bool held = v.instrument == Instrument::Sheng;
    for (std::size_t i = 0; i < notes.size(); ++i) {
      const Placed& x = notes[i];
      if (x.note.rest()) continue;
      // A player's hand: a little early or late, a little louder on the bar's first beat.
      const double late = held ? 0.0 : 0.006 * vr.gauss();
      const bool downbeat = std::abs(std::fmod(x.note.beat, p.beatsPerBar)) < 1e-9;
      const double vel = std::clamp(
          x.note.velocity * (x.note.accent ? 1.2 : 1.0) * (downbeat ? 1.08 : 1.0) * (1.0 + 0.05 * vr.gauss()), 0.05, 1.0);
      const std::vector<int> pitches = v.instrument == Instrument::Sheng ? std::vector<int>{x.note.semitones.front()}
                                                                          : x.note.semitones;
      for (std::size_t c = 0; c < pitches.size(); ++c) {
        // A chord on a string is strummed: each string a few milliseconds after the last.
        // The ornaments go with the chord's first string only.
        const double strum = plucked(v.instrument) ? 0.018 * static_cast<double>(c) : 0.0;
        const bool ornaments = c == 0;
        const double lead = plucked(v.instrument) && ornaments ? leadIn(x.note) : 0.0;
        track.add(play(p, v, notes, i, pitches[c], vel, ornaments, vr), at(x.onset + late + strum - lead), v.level);
      }
    }
    if (v.instrument == Instrument::Zither) Body::zither().run(track);
    if (v.instrument == Instrument::Lute) Body::lute().run(track);
    mix.mix(track);
    room.mix(track, v.send);
  }
  const Samples wet = reverberate(room.s, p.room, true);
  for (std::size_t i = 0; i < mix.size(); ++i) mix.s[i] += wet[i];
  if (p.windLevel > 0) wind(mix, p.windHz, 0.7, p.windLevel, r);
  filter(mix, Biquad::HighPass, 32.0, 0.7);
  removeDc(mix);
  // The loop point goes a moment before the first downbeat, in the last bar's tail: the
  // first notes start whole inside the file, and the seam falls where nothing begins.
  const std::size_t lead = static_cast<std::size_t>(at(kLoopLead));
  std::rotate(mix.s.begin(), mix.s.end() - static_cast<long>(lead), mix.s.end());
  return mix;
}

}  // namespace soundgen
