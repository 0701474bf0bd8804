// Scores in numbered notation and the pieces made of them: what each mark means, the bar
// lines and the errors that name their token; a piece lasts its bars exactly, loops round,
// and a score that cannot fill it is refused.
#include <gtest/gtest.h>

#include <string>

#include "tools/soundgen/analysis.h"
#include "tools/soundgen/composer.h"
#include "tools/soundgen/jianpu.h"
#include "tools/soundgen/themes.h"

namespace soundgen {
namespace {

TEST(SoundgenScore, ReadsDegreesOctavesLengthsChordsAndLoudness) {
  // Three bars of four beats. The loudness marks, the bar lines and the "-" holds make no notes of
  // their own, so ten notes remain; the rests are notes too and keep their place in the numbering.
  const Score s = parseScore("mf 1 2' 3, - | 5_ 6__ 6__ 0 - ^~1'+5 | p 5. 0_ - - |", 4);
  ASSERT_EQ(s.notes.size(), 10u);
  EXPECT_DOUBLE_EQ(s.beats, 12.0);
  EXPECT_EQ(s.notes[0].semitones, std::vector<int>{0});
  EXPECT_EQ(s.notes[1].semitones, std::vector<int>{14});
  // The number before the minus is the degree's height above 1 in semitones (3 is 4 up); the comma
  // takes off an octave, as the ' on the 2 above added one: 2 + 12 = 14.
  EXPECT_EQ(s.notes[2].semitones, std::vector<int>{4 - 12});
  EXPECT_DOUBLE_EQ(s.notes[2].beats, 2.0);  // held by "-"
  EXPECT_DOUBLE_EQ(s.notes[3].beats, 0.5);
  EXPECT_DOUBLE_EQ(s.notes[4].beats, 0.25);
  // The second 6__ starts after the first bar's 4 beats, the 5_ (0.5) and the first 6__ (0.25).
  EXPECT_DOUBLE_EQ(s.notes[5].beat, 4.75);
  EXPECT_TRUE(s.notes[6].rest());
  // A chord keeps its written order, so the 1' (12) stays ahead of the lower 5 (7).
  EXPECT_EQ(s.notes[7].semitones, (std::vector<int>{12, 7}));
  EXPECT_TRUE(s.notes[7].accent && s.notes[7].vibrato);
  EXPECT_DOUBLE_EQ(s.notes[7].velocity, 0.75);
  EXPECT_DOUBLE_EQ(s.notes[8].beats, 1.5);
  EXPECT_DOUBLE_EQ(s.notes[8].velocity, 0.45);
  EXPECT_DOUBLE_EQ(s.notes[9].beats, 2.5);  // a rest held too
  // Three beats with no closing bar line are accepted here, while "1 2 3 |" in the next test is
  // refused: it is the bar line that demands a full bar.
  const Score ornaments = parseScore("(6)5 (1')*3, ~2", 4);
  EXPECT_EQ(ornaments.notes[0].grace, std::vector<int>{9});
  EXPECT_EQ(ornaments.notes[1].grace, std::vector<int>{12});
  EXPECT_TRUE(ornaments.notes[1].sweep);
  EXPECT_TRUE(ornaments.notes[2].grace.empty());
  EXPECT_DOUBLE_EQ(pitchHz(440.0, 12), 880.0);
  // The pentatonic steps, up and down across octaves: 1 2 3 5 6 | 1' ...
  const int semis[] = {-15, -12, -10, -8, -5, -3, 0, 2, 4, 7, 9, 12, 14};
  // Step 0 sits at index 6. Five steps make an octave, so step 5 is 12 semitones and step -6 is
  // -15.
  for (int step = -6; step <= 6; ++step)
    EXPECT_NEAR(pentatonicHz(100.0, step), pitchHz(100.0, semis[step + 6]), 1e-9) << step;
}

TEST(SoundgenScore, RefusesWhatItCannotReadNamingTheToken) {
  struct Case {
    const char* text;
    const char* names;
  };
  // Tokens count from 1 and a bar line counts as one, so the bar that is a beat short is reported
  // at token 4, its "|".
  for (const Case& c : {Case{"1 2 3 |", "token 4 \"|\""}, Case{"- 1", "token 1 \"-\""}, Case{"8", "token 1 \"8\""},
                        Case{"1 0' 1 1 |", "token 2 \"0'\""}, Case{"1 5x", "token 2 \"5x\""}, Case{"1+0", "\"1+0\""},
                        Case{"^0", "\"^0\""}, Case{"1 ff", "\"ff\""}, Case{"(8)5", "\"(8)5\""},
                        Case{"(5 5", "token 1 \"(5\""}, Case{"(5)0", "\"(5)0\""}, Case{"*0", "\"*0\""}}) {
    SCOPED_TRACE(c.text);
    try {
      parseScore(c.text, 4);
      ADD_FAILURE() << "accepted";
    } catch (const ScoreError& e) {
      EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
    }
  }
}

Piece twoBars(const std::string& score, Instrument k = Instrument::Zither) {
  Piece p;
  p.name = "test";
  // Half a second a beat, so two bars of four beats last 4 s.
  p.bpm = 120;
  p.bars = 2;
  p.voices = {{k, score, 0, 1.0, 0.0}};
  return p;
}

TEST(SoundgenComposer, APieceLastsItsBarsAndItsLastNoteRingsIntoItsStart) {
  Rng r("piece");
  // Only the last beat sounds; the loop's beginning must hear its ring.
  const Wave w = render(twoBars("0 0 0 0 | 0 0 0 5 |"), r);
  EXPECT_TRUE(w.circular);
  // The ring of the last note adds no length: what passes the end is heard at the start instead.
  EXPECT_EQ(w.size(), static_cast<std::size_t>(2 * 4 * 0.5 * kRate));
  const std::size_t window = static_cast<std::size_t>(at(0.05));
  const double start = windowRms(w.s, at(kLoopLead), window, false);  // the first downbeat
  // The note falls on the eighth beat, 3.5 s after the first downbeat. This window closes at 3.35
  // s, when the ring from the previous round has had longest to fade; the downbeat comes only 0.5
  // s after the strike, so it must be far louder.
  const double beforeNote = windowRms(w.s, at(kLoopLead + 3.3), window, false);
  EXPECT_GT(start, 1e-3);
  EXPECT_GT(start, beforeNote * 10.0);
  const SeamReport seamAt = seam(w.s);
  EXPECT_LE(seamAt.jump, seamAt.typicalStep);
}

TEST(SoundgenComposer, AShortScoreRepeatsAndOneThatCannotFillThePieceIsRefused) {
  Rng r("repeat");
  EXPECT_NO_THROW(render(twoBars("5 0 0 0 |"), r));
  // Three beats do not make a bar.
  EXPECT_THROW(render(twoBars("5 0 0 |"), r), ScoreError);
  // Three bars are too long for a piece of two, and a score is not cut to fit.
  EXPECT_THROW(render(twoBars("5 0 0 0 | 0 0 0 0 | 1 0 0 0 |"), r), ScoreError);
}

TEST(SoundgenThemes, EveryThemeReadsAndLoopsInTwentyToThirtySeconds) {
  const std::vector<Piece> all = themes();
  EXPECT_EQ(all.size(), 2 + std::size(kChapterThemes));
  for (const Piece& p : all) {
    SCOPED_TRACE(p.name);
    EXPECT_GE(p.seconds(), 20.0);
    EXPECT_LE(p.seconds(), 30.0);
    // This only reads the scores; whether one fills its piece is decided in render.
    for (const Voice& v : p.voices) EXPECT_NO_THROW(parseScore(v.score, p.beatsPerBar)) << v.score;
  }
}

}  // namespace
}  // namespace soundgen
