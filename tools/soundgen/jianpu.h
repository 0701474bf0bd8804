#pragma once
// Scores in numbered notation, the way the tunes are written down here:
//
//   1 2 3 4 5 6 7   the degrees of the key ("1" is the key note; the pentatonic tunes use
//                   1 2 3 5 6: gong, shang, jue, zhi, yu); 0 is a rest
//   5' 5''  5, 5,,  an octave up or down per mark
//   5_ 5__  5.      half and quarter length, dotted (one and a half)
//   -               holds the note (or rest) before it one beat longer
//   1+5             a chord: the notes sound together
//   ^5  ~5          accented; with a vibrato (the left hand on the string, the breath)
//   (6)5            a grace note (here 6) flicked in just before the note
//   *5              a sweep up the strings into the note (a zither's glissando)
//   pp p mp mf f    the loudness from there on
//   |               a bar line: the beats before it must fill whole bars
//
// A beat is a quarter note; everything between spaces is one token.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace soundgen {

struct ScoreNote {
  double beat = 0;            // onset, in beats from the start of the score
  double beats = 1;           // length in beats
  std::vector<int> semitones; // above the key note; empty for a rest
  double velocity = 0.7;
  bool accent = false;
  bool vibrato = false;
  bool sweep = false;
  std::vector<int> grace;     // the grace note before it (none or one)
  bool rest() const { return semitones.empty(); }
};

struct Score {
  std::vector<ScoreNote> notes;  // rests included, in order
  double beats = 0;              // total length
};

class ScoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses a score in numbered notation; `beatsPerBar` checks the bar lines. Throws
// ScoreError naming the token and its place.
Score parseScore(std::string_view text, int beatsPerBar);

// Semitones of a degree 1..7 above the key note (the major scale's steps).
int degreeSemitones(int degree);
// The frequency `semitones` above `keyHz`.
double pitchHz(double keyHz, int semitones);
// The pentatonic scale 1 2 3 5 6 counted in steps from `keyHz` (step 5 is the octave,
// negative steps go down).
double pentatonicHz(double keyHz, int step);

}  // namespace soundgen
