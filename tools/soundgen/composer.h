#pragma once
// A piece of music as the game loops it: voices written in numbered notation, played by
// the instruments of the sound maker, in a room, over the wind. The piece is rendered on a
// circular wave, so the notes ringing at its end and the room's tail carry on into its
// beginning: the loop point is sample-exact and has nothing to click.
#include <string>
#include <vector>

#include "tools/soundgen/reverb.h"
#include "tools/soundgen/rng.h"
#include "tools/soundgen/wave.h"

namespace soundgen {

enum class Instrument {
  Zither,      // plucked, long soundboard
  Lute,        // plucked, small body, shorter and brighter
  Dizi,        // transverse bamboo flute
  Xiao,        // end-blown bamboo flute
  Sheng,       // mouth organ: drones
  HandBell,    // small bronze bells
  TempleBell,  // the large bell
  Block,       // temple blocks (pitched)
  Clappers,    // unpitched
  Drum,        // barrel drum (pitched low)
};

struct Voice {
  Instrument instrument = Instrument::Zither;
  std::string score;    // numbered notation; a score shorter than the piece repeats
  int octave = 0;       // octaves above the key
  double level = 1.0;
  double send = 0.3;    // to the room
  double swing = 0.0;   // lateness of the off-beat halves, in beats (a lilt)
};

struct Piece {
  std::string name;
  double keyHz = 293.66;  // "1"
  double bpm = 66;
  int beatsPerBar = 4;
  int bars = 8;
  std::vector<Voice> voices;
  Room room;
  double windHz = 0, windLevel = 0;  // no wind when 0

  double beatSeconds() const { return 60.0 / bpm; }
  double seconds() const { return bars * beatsPerBar * beatSeconds(); }
};

// Where the first downbeat lies in the rendered loop, seconds from its start.
inline constexpr double kLoopLead = 0.05;

// Renders the piece as a loop; throws ScoreError when a voice's score is wrong.
Wave render(const Piece& piece, Rng& r);

}  // namespace soundgen
