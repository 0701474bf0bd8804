/*
 * Turns numbered notation into timed notes, and degrees into frequencies. parseScore walks the
 * text once, carrying the current loudness and the running length in score.beats. A token sets the
 * loudness, checks a bar, lengthens the last note or appends a new one; what fits none of these
 * reaches fail, which throws, so no partial score is returned.
 */
#include "tools/soundgen/jianpu.h"

#include <cctype>
#include <cmath>
#include <sstream>

namespace soundgen {

namespace {

// The result -1 means the token is no loudness mark, and parseScore goes on to try the other
// forms.
double velocityOf(std::string_view mark) {
  if (mark == "pp") return 0.3;
  if (mark == "p") return 0.45;
  if (mark == "mp") return 0.6;
  if (mark == "mf") return 0.75;
  if (mark == "f") return 0.9;
  return -1.0;
}

[[noreturn]] void fail(std::string_view token, int index, const std::string& why) {
  std::ostringstream o;
  o << "token " << index << " \"" << token << "\": " << why;
  throw ScoreError(o.str());
}

}  // namespace

// Expects 1 or more, as 0 would index before the table; parseScore sorts out rests first. Degrees
// past 7 fold back without an octave, so 8 gives 0.
int degreeSemitones(int degree) {
  static const int kSteps[] = {0, 2, 4, 5, 7, 9, 11};
  return kSteps[(degree - 1) % 7];
}

double pitchHz(double keyHz, int semitones) { return keyHz * std::pow(2.0, semitones / 12.0); }

double pentatonicHz(double keyHz, int step) {
  static const int kSemis[] = {0, 2, 4, 7, 9};
  // Rounds down for negative steps, where plain division would round towards zero. Step -1 gives
  // octave -1 and index 4, so -12 + 9 = -3 semitones.
  const int octave = step >= 0 ? step / 5 : -((4 - step) / 5);
  return pitchHz(keyHz, 12 * octave + kSemis[step - octave * 5]);
}

Score parseScore(std::string_view text, int beatsPerBar) {
  Score score;
  double velocity = 0.6;
  int index = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    if (pos >= text.size()) break;
    std::size_t end = pos;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    const std::string_view tok = text.substr(pos, end - pos);
    pos = end;
    ++index;

    if (const double v = velocityOf(tok); v >= 0) {
      velocity = v;
      continue;
    }
    if (tok == "|") {
      // Counts from the start of the score, not from the last bar line. With 4 beats per bar, 8
      // beats give 2 and pass, while 7.5 give 1.875 and throw.
      const double bars = score.beats / beatsPerBar;
      if (std::abs(bars - std::round(bars)) > 1e-9)
        fail(tok, index, "the bar ends after " + std::to_string(score.beats) + " beats, not a whole bar");
      continue;
    }
    if (tok == "-") {
      if (score.notes.empty()) fail(tok, index, "nothing to hold");
      // Note and score grow together, so the next onset still falls where this note ends.
      score.notes.back().beats += 1.0;
      score.beats += 1.0;
      continue;
    }

    ScoreNote note;
    note.beat = score.beats;
    note.velocity = velocity;
    std::size_t i = 0;
    if (i < tok.size() && tok[i] == '(') {
      ++i;
      if (i >= tok.size() || tok[i] < '1' || tok[i] > '7') fail(tok, index, "a grace note is a degree 1 to 7");
      const int degree = tok[i++] - '0';
      int octave = 0;
      for (; i < tok.size() && (tok[i] == '\'' || tok[i] == ','); ++i) octave += tok[i] == '\'' ? 1 : -1;
      if (i >= tok.size() || tok[i] != ')') fail(tok, index, "the grace note is not closed by ')'");
      ++i;
      note.grace.push_back(degreeSemitones(degree) + 12 * octave);
    }
    for (; i < tok.size() && (tok[i] == '^' || tok[i] == '~' || tok[i] == '*'); ++i)
      (tok[i] == '^' ? note.accent : tok[i] == '~' ? note.vibrato : note.sweep) = true;
    // One or more pitches joined by '+', each a digit with octave marks.
    bool isRest = false;
    while (true) {
      if (i >= tok.size() || tok[i] < '0' || tok[i] > '7') fail(tok, index, "a degree 0 to 7 is expected");
      const int degree = tok[i++] - '0';
      int octave = 0;
      for (; i < tok.size() && (tok[i] == '\'' || tok[i] == ','); ++i) octave += tok[i] == '\'' ? 1 : -1;
      if (degree == 0) {
        // Catches a rest after a pitch, as in 1+0; the flag set here catches the reverse, 0+1.
        if (octave != 0 || !note.semitones.empty()) fail(tok, index, "a rest has no octave and no chord");
        isRest = true;
      } else {
        if (isRest) fail(tok, index, "a rest has no chord");
        note.semitones.push_back(degreeSemitones(degree) + 12 * octave);
      }
      if (i < tok.size() && tok[i] == '+') {
        ++i;
        continue;
      }
      break;
    }
    double len = 1.0;
    // The dot is read after the underscores and multiplies what they leave: 5_. lasts 0.5 × 1.5 =
    // 0.75 beats.
    for (; i < tok.size() && tok[i] == '_'; ++i) len *= 0.5;
    if (i < tok.size() && tok[i] == '.') len *= 1.5, ++i;
    if (i != tok.size()) fail(tok, index, "unexpected \"" + std::string(tok.substr(i)) + "\"");
    if (isRest && (note.accent || note.vibrato || note.sweep || !note.grace.empty()))
      fail(tok, index, "a rest has no accent, vibrato, sweep or grace note");
    note.beats = len;
    score.beats += len;
    score.notes.push_back(note);
  }
  return score;
}

}  // namespace soundgen
