#include "tools/soundgen/themes.h"

#include "tools/soundgen/clip_table.h"

namespace soundgen {

namespace {

// The hall: stately and open, on the gong mode of D. The zither sings the tune over its own
// low strings, the mouth organ holds the fifth, a bell marks each half.
Piece hall() {
  Piece p;
  p.name = "varn_mainbg";
  p.keyHz = 293.66;  // 1 = D
  p.bpm = 66;
  p.room = {1.3, 2.4, 4200, 0.02, 0.3};
  p.voices = {
      {Instrument::Zither,
       "mp 3 5 6 1' | 6_ 5_ ~3 5 - | (1)2 3 5 6_ 5_ | ~3 - - 0 | "
       "mf *5 6 1' 2' | 3'_ 2'_ 1' ~6 - | mp (6)5 6_ 5_ 3 2 | p ~1 - - 0 |",
       0, 1.0, 0.35},
      {Instrument::Zither,
       "p 1_ 5_ 1'_ 5_ 1_ 5_ 1'_ 5_ | 6,_ 3_ 6_ 3_ 6,_ 3_ 6_ 3_ | 5,_ 2_ 5_ 2_ 5,_ 2_ 5_ 2_ | "
       "3,_ 6,_ 3_ 6,_ 3,_ 6,_ 2_ 6,_ | 1_ 5_ 1'_ 5_ 6,_ 3_ 6_ 3_ | 2_ 6_ 2'_ 6_ 5,_ 2_ 5_ 2_ | "
       "6,_ 3_ 6_ 3_ 5,_ 2_ 5_ 2_ | 1_ 5_ 1'_ 5_ 1_ 5_ 3_ 5_ |",
       -1, 0.42, 0.3, 0.04},
      {Instrument::Sheng, "p 1+5 - - - | - - - - | 5,+2 - - - | - - - - | 1+5 - - - | - - - - | 5,+2 - - - | 1+5 - - - |",
       -1, 0.22, 0.4},
      {Instrument::HandBell, "mp 1 0 0 0 | 0 0 0 0 | 0 0 0 0 | 0 0 0 0 | p 5, 0 0 0 | 0 0 0 0 | 0 0 0 0 | 0 0 0 0 |", 1,
       0.3, 0.6},
  };
  return p;
}

// The chapters: night in the walled city, on the yu mode of A. The end-blown flute over a
// slow plucked figure, the mouth organ low, and the wind on the walls.
Piece night() {
  Piece p;
  p.name = "varn_bg_0";
  p.keyHz = 261.63;  // 1 = C, the tune rests on 6 (A)
  p.bpm = 70;
  p.room = {1.1, 2.0, 3800, 0.02, 0.35};
  p.windHz = 420;
  p.windLevel = 0.05;
  p.voices = {
      {Instrument::Xiao,
       "mp 6, - 1 2 | ~3 - 2_ 1_ 6, | 5, 6, (2)1 3 | ~2 - - 0 | "
       "mf 3 5 6 5_ 3_ | (3)~2 - 3_ 2_ 1 | mp 6, (2)1 2_ 1_ 6, | p ~6, - - 0 |",
       0, 0.8, 0.4},
      {Instrument::Zither, "p 6, 3 6 3 | 1 5 1' 5 | 5, 2 5 2 | 2 6 2' 6 | 6, 3 6 3 | 2 6 2' 6 | 1 5 1' 5 | 6, 3 6 3 |", -1,
       0.5, 0.3},
      {Instrument::TempleBell, "p 6, 0 0 0 | 0 0 0 0 | 0 0 0 0 | 0 0 0 0 | 0 0 0 0 | 0 0 0 0 | 0 0 0 0 | 0 0 0 0 |", 0,
       0.25, 0.6},
      {Instrument::Sheng, "pp 6,+3 - - - | - - - - | 5,+2 - - - | - - - - |", -1, 0.2, 0.45},
  };
  return p;
}

// Chapter 14, the city's tower: busier, on the shang mode of D. A lute with its tremolo
// on the long notes, temple blocks keeping time, the mouth organ on the mode's fifth.
Piece tower() {
  Piece p;
  p.name = "varn_bg_14";
  p.keyHz = 293.66;  // 1 = D, the tune rests on 2 (E)
  p.bpm = 72;
  p.room = {0.9, 1.6, 4500, 0.015, 0.35};
  p.voices = {
      {Instrument::Lute,
       "mf 2 3 5 3_ 2_ | 1 2 6, - | 2 5 6 1'_ 6_ | 5 - - 0 | "
       "f *6 1' 2' 1'_ 6_ | 5 6_ 5_ 3 - | mf 2 3 5_ 3_ 2_ 1_ | 2 - - 0 |",
       0, 0.9, 0.3},
      {Instrument::Zither, "p 2 6 2' 6 | 6, 3 6 3 | 2 6 2' 6 | 5, 2 5 2 | 6, 3 6 3 | 1 5 1' 5 | 5, 2 5 2 | 2 6 2' 6 |", -1,
       0.5, 0.3},
      {Instrument::Block, "mp ^5 0 3_ 3_ 0 | 5 0 3_ 3_ 0 | 5 0 3_ 3_ 0 | 5 0 5 0 |", 1, 0.28, 0.25, 0.03},
      {Instrument::Sheng, "p 2+6 - - - | - - - - | - - - - | - - - - |", -1, 0.18, 0.4},
  };
  return p;
}

// Chapter 15, the lotus pool: flowing, on the jue mode of F. The zither runs like water
// under a long-breathed flute and a soft drone; now and then a bell drips.
Piece pool() {
  Piece p;
  p.name = "varn_bg_15";
  p.keyHz = 349.23;  // 1 = F, the tune rests on 3 (A)
  p.bpm = 66;
  p.room = {1.2, 2.2, 5000, 0.02, 0.3};
  p.windHz = 600;
  p.windLevel = 0.025;
  p.voices = {
      {Instrument::Xiao,
       "mp ~3 - 5 6 | 5 (5)3 ~2 - | 1 2 3 5 | ~3 - - 0 | mf ~6 - 1' 6 | (6)5 - 3 2 | mp 1 2_ 1_ 6, 1 | p ~3 - - 0 |", 0,
       0.75, 0.45},
      {Instrument::Zither,
       "p 3,_ 6,_ 1_ 3_ 6_ 3_ 1_ 6,_ | 2,_ 5,_ 1_ 2_ 5_ 2_ 1_ 5,_ | 1,_ 5,_ 1_ 3_ 5_ 3_ 1_ 5,_ | "
       "3,_ 6,_ 1_ 3_ 6_ 3_ 1_ 6,_ | 6,,_ 3,_ 6,_ 1_ 3_ 1_ 6,_ 3,_ | 5,,_ 2,_ 5,_ 1_ 2_ 1_ 5,_ 2,_ | "
       "1,_ 5,_ 1_ 2_ 3_ 2_ 1_ 5,_ | 3,_ 6,_ 1_ 3_ 6_ 3_ 1_ 6,_ |",
       0, 0.45, 0.35, 0.03},
      {Instrument::HandBell, "p 0 0 0 3' | 0 0 0 0 | 0 0 5' 0 | 0 0 0 0 | 0 0 0 6' | 0 0 0 0 | 0 2' 0 0 | 0 0 0 0 |", 0,
       0.18, 0.7},
      {Instrument::Sheng, "pp 3,+6, - - - | - - - - | 1,+5, - - - | 3,+6, - - - |", 0, 0.18, 0.45},
  };
  return p;
}

// Chapter 16, the fortress: martial, on the zhi mode of G. The bright flute over a driving
// zither, the drum and the clappers.
Piece fortress() {
  Piece p;
  p.name = "varn_bg_16";
  p.keyHz = 392.0;  // 1 = G, the tune rests on 5 (D)
  p.bpm = 80;
  p.room = {0.8, 1.4, 4000, 0.012, 0.4};
  p.voices = {
      {Instrument::Dizi,
       "mf ^5 5_ 6_ 1' 6_ 5_ | 3 5 (1')~6 - | ^1' 6_ 1'_ 2' 1'_ 6_ | ~5 - - 0 | "
       "f ^6 1' 2' 3'_ 2'_ | 1' 6 ~5 - | mf (5)3 5 6_ 5_ 3_ 2_ | ~5 - - 0 |",
       0, 0.7, 0.3},
      {Instrument::Zither,
       "mp 5,_ 5,_ 2_ 5_ 5,_ 5,_ 2_ 5_ | 1_ 1_ 5_ 1'_ 1_ 1_ 5_ 1'_ | 6,_ 6,_ 3_ 6_ 6,_ 6,_ 3_ 6_ | "
       "5,_ 5,_ 2_ 5_ 5,_ 5,_ 2_ 5_ | 6,_ 6,_ 3_ 6_ 6,_ 6,_ 3_ 6_ | 1_ 1_ 5_ 1'_ 1_ 1_ 5_ 1'_ | "
       "2_ 2_ 6_ 2'_ 2_ 2_ 6_ 2'_ | 5,_ 5,_ 2_ 5_ 5,_ 5,_ 2_ 5_ |",
       -1, 0.5, 0.25},
      {Instrument::Drum, "mf ^1 0 5,_ 5,_ 0 | 1 0 5,_ 5,_ 1 |", -2, 0.55, 0.3},
      {Instrument::Clappers, "p 0 1 0 1 |", 0, 0.22, 0.3},
      {Instrument::Sheng, "p 5,+2 - - - | - - - - | 1+5 - - - | 5,+2 - - - |", -1, 0.15, 0.4},
  };
  return p;
}

// Chapter 17, the temple: slow and grave, on the yu mode of A. Small bells carry the tune
// like a set of chime bells, the flute doubles it in the second half, the great bell tolls
// twice, the mouth organ holds the mode.
Piece temple() {
  Piece p;
  p.name = "varn_bg_17";
  p.keyHz = 261.63;  // 1 = C, the tune rests on 6 (A)
  p.bpm = 65;
  p.room = {1.5, 3.0, 3600, 0.025, 0.3};
  p.windHz = 350;
  p.windLevel = 0.03;
  p.voices = {
      {Instrument::HandBell, "mp 6 - 3 - | 5 6 1' - | 6 5 3 2 | 3 - - 0 | mf 1' - 6 - | 5 3 5 6 | mp 3 2 1 2 | p 6, - - 0 |",
       1, 0.55, 0.5},
      {Instrument::Xiao,
       "0 - - - | 0 - - - | 0 - - - | 0 - - 0 | mp ~1' - 6 - | 5 3 5 6 | 3 2 1 2 | p ~6, - - 0 |", 0, 0.55, 0.45},
      {Instrument::TempleBell, "mp 6, 0 0 0 | 0 0 0 0 | 0 0 0 0 | 0 0 0 0 | p 3, 0 0 0 | 0 0 0 0 | 0 0 0 0 | 0 0 0 0 |", 0,
       0.35, 0.5},
      {Instrument::Sheng, "p 6,+3 - - - | - - - - | - - - - | - - - - | 1+5 - - - | - - - - | 6,+3 - - - | - - - - |", -1,
       0.2, 0.45},
  };
  return p;
}

// Chapter 18, the last: warm and resolving, on the gong mode of F. The zither's tune, the
// flute answering in the second half over a rocking figure.
Piece ending() {
  Piece p;
  p.name = "varn_bg_18";
  p.keyHz = 349.23;  // 1 = F
  p.bpm = 72;
  p.room = {1.2, 2.3, 4500, 0.02, 0.3};
  p.voices = {
      {Instrument::Zither,
       "mp 1 2 3 5 | (1')6 5_ 6_ ~1' - | 2' 1' 6 5_ 6_ | ~5 - - 0 | mf *3 5 6 1' | 2'_ 3'_ 2'_ 1'_ ~6 - | mp 5 6_ 5_ 3 2 | p ~1 - - 0 |",
       0, 1.0, 0.35},
      {Instrument::Dizi, "0 - - - | 0 - - - | 0 - - - | 0 0 0 p 5, | mp 6, - 1 - | ~2 - 3 - | 2 1 6, 5, | p ~1 - - 0 |", 1,
       0.45, 0.4},
      {Instrument::Zither,
       "p 1_ 5_ 1'_ 5_ 3_ 5_ 1'_ 5_ | 6,_ 3_ 6_ 3_ 1_ 3_ 6_ 3_ | 2_ 6_ 2'_ 6_ 3_ 6_ 2'_ 6_ | 5,_ 2_ 5_ 2_ 3_ 2_ 5_ 2_ | "
       "1_ 5_ 1'_ 5_ 3_ 5_ 1'_ 5_ | 2_ 6_ 2'_ 6_ 3_ 6_ 2'_ 6_ | 5,_ 2_ 5_ 2_ 3_ 2_ 5_ 2_ | 1_ 5_ 1'_ 5_ 3_ 5_ 1'_ 5_ |",
       -1, 0.4, 0.3, 0.04},
      {Instrument::HandBell, "mp 1' 0 0 0 | 0 0 0 0 | 0 0 0 0 | 0 0 0 0 | 0 0 0 0 | 0 0 0 0 | 0 0 0 0 | 0 0 0 0 |", 0,
       0.25, 0.6},
  };
  return p;
}

}  // namespace

std::vector<Piece> themes() { return {hall(), night(), tower(), pool(), fortress(), temple(), ending()}; }

void addThemes(Recipes& m) {
  for (const Piece& p : themes()) m[p.name] = {ClipKind::Music, -20.0, [p](Rng& r) { return render(p, r); }};
}

}  // namespace soundgen
