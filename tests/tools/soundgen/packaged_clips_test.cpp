// The packaged sound folder (assets/Sounds, made by build/soundgen) as the game plays it:
// every clip in its format, as long as the game's timings need, at a level in line with the
// others and never clipped; loops that run from their end into their beginning without a
// click, read back from the files themselves; one-shots that start and end in silence; the
// game's own sound backend decodes the music; and nothing else in the folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/audio/clip_files.h"
#include "engine/platform/sdl/sdl_audio_backend.h"
#include "tests/support/log_capture.h"
#include "tools/soundgen/analysis.h"
#include "tools/soundgen/clip_codec.h"
#include "tools/soundgen/clip_table.h"

namespace soundgen {
namespace {

namespace fs = std::filesystem;

const std::string kFolder = std::string(VELLAMAR_SOURCE_DIR) + "/assets/Sounds";

// Every clip, read once for all the tests.
struct Clip {
  ClipKind kind;
  std::string path;
  DecodedClip audio;
  double seconds() const { return static_cast<double>(audio.samples.size()) / audio.rate; }
};

const std::map<std::string, Clip>& clips() {
  static const std::map<std::string, Clip> all = [] {
    std::map<std::string, Clip> m;
    for (const std::string& name : clipNames()) {
      const auto it = recipes().find(name);
      if (it == recipes().end()) continue;
      const std::string path = kFolder + "/" + clipFileName(name, it->second.kind);
      std::string why;
      auto d = decodeClip(path, &why);
      if (d) m[name] = {it->second.kind, path, std::move(*d)};
    }
    return m;
  }();
  return all;
}

TEST(SoundgenPackagedClips, EveryClipIsThereInItsFormatAndNothingElse) {
  std::set<std::string> expected;
  for (const std::string& name : clipNames()) {
    SCOPED_TRACE(name);
    const auto it = recipes().find(name);
    ASSERT_NE(it, recipes().end()) << "no recipe";
    const std::string file = clipFileName(name, it->second.kind);
    expected.insert(file);
    // The file the game finds for the name is this one (a stale file of the other kind
    // would be found first or instead).
    EXPECT_EQ(eng::findClipFile(kFolder, name), kFolder + "/" + file) << "run build/soundgen";
    ASSERT_TRUE(clips().count(name)) << file << " is missing or unreadable";
    const Clip& c = clips().at(name);
    EXPECT_EQ(c.audio.rate, kRate);
    EXPECT_EQ(c.audio.channels, 1);
    EXPECT_EQ(fs::path(file).extension(), c.kind == ClipKind::Music ? ".ogg" : ".wav");
    // The headers the game reads for a clip's length agree with its samples.
    const auto info = eng::readClipInfo(c.path);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->frames, static_cast<std::int64_t>(c.audio.samples.size()));
  }
  std::uintmax_t total = 0;
  for (const auto& e : fs::recursive_directory_iterator(kFolder)) {
    if (!e.is_regular_file()) continue;
    const std::string rel = fs::relative(e.path(), kFolder).generic_string();
    EXPECT_TRUE(expected.count(rel)) << rel << " is no clip of the game";
    total += e.file_size();
  }
  EXPECT_LT(total, 5u * 1024u * 1024u);
}

TEST(SoundgenPackagedClips, LastAsLongAsTheGameNeeds) {
  for (const auto& [name, c] : clips()) {
    SCOPED_TRACE(name);
    switch (c.kind) {
      case ClipKind::Music:
        EXPECT_GE(c.seconds(), 20.0);
        EXPECT_LE(c.seconds(), 30.0);
        break;
      case ClipKind::Loop:
        EXPECT_GE(c.seconds(), 1.0);
        EXPECT_LE(c.seconds(), 3.0);
        break;
      case ClipKind::OneShot: EXPECT_LE(c.seconds(), 7.0); break;
    }
  }
  struct Timing {
    const char* name;
    double min, max;
    const char* why;
  };
  const Timing timings[] = {
      {"FOY_BoxShell anim_medallion_turns", 11 * 0.455 + 0.225, 6.0, "twelve steps of the wheel, 0.455 s apart"},
      {"longzhu", 6.0, 6.5, "the chapter's ending returns to the menu 6.5 s after it starts"},
      {"varn_hit_limit_3", 1.0, 2.5, "a door's wings open over 1 s"},
      {"varn_meta_door_open_2", 1.25, 2.5, "the doors turn over 1.25 s"},
      {"varn_chilun0", 0.75, 1.2, "the chariot turns over 0.75 s"},
      {"varn_stone_move", 1.25, 1.8, "the blocks and the tower move for 1.25 to 1.4 s"},
      {"varn_gu", 0.3, 1.5, "the drum can be struck again after 1.5 s"},
      {"zoom", 0.5, 1.2, "it plays for camera moves of 0.5 s and more"},
      {"uiclick", 0.02, 0.15, "every button press"},
  };
  for (const Timing& t : timings) {
    SCOPED_TRACE(std::string(t.name) + ": " + t.why);
    ASSERT_TRUE(clips().count(t.name));
    EXPECT_GE(clips().at(t.name).seconds(), t.min);
    EXPECT_LE(clips().at(t.name).seconds(), t.max);
  }
  // Clicks that come with every segment a dial passes (several a second, and one dial's
  // every 0.5 s) are over before the next.
  for (const char* click : {"varn_seg0", "varn_seg1", "varn_seg3", "varn_seg4", "varn_seg7",
                            "FOY_Box_HoloDial_Vert stop_at_segment", "HUB_Urn_DIAL click_08",
                            "FOY_Box_BottomDial_Rotate_click_04"}) {
    SCOPED_TRACE(click);
    ASSERT_TRUE(clips().count(click));
    EXPECT_LE(clips().at(click).seconds(), 0.3);
  }
}

TEST(SoundgenPackagedClips, LevelsAreInLineAndNothingClips) {
  double quietestMusic = 0, loudestMusic = -100;
  for (const auto& [name, c] : clips()) {
    SCOPED_TRACE(name);
    const Levels l = measure(c.audio.samples);
    // WAV: the ceiling exactly; Ogg: the codec may overshoot it a little.
    EXPECT_LE(l.peak, c.kind == ClipKind::Music ? 0.95 : kPeakCeiling + 1e-4);
    switch (c.kind) {
      case ClipKind::Music:
        EXPECT_NEAR(toDb(l.rms), -20.0, 2.0);
        quietestMusic = std::min(quietestMusic, toDb(l.rms));
        loudestMusic = std::max(loudestMusic, toDb(l.rms));
        break;
      case ClipKind::Loop:
        EXPECT_GE(toDb(l.rms), -26.0);
        EXPECT_LE(toDb(l.rms), -19.0);
        break;
      case ClipKind::OneShot:
        EXPECT_GE(toDb(l.loudest), -24.0);
        EXPECT_LE(toDb(l.loudest), -10.0);
        break;
    }
  }
  EXPECT_LE(loudestMusic - quietestMusic, 2.0) << "the themes differ in level";
}

TEST(SoundgenPackagedClips, LoopsRunFromTheirEndIntoTheirBeginningWithoutAClick) {
  int loops = 0;
  for (const auto& [name, c] : clips()) {
    if (c.kind == ClipKind::OneShot) continue;
    SCOPED_TRACE(name);
    ++loops;
    const SeamReport r = seam(c.audio.samples);
    // The step across the seam is one the clip takes inside itself anyway...
    EXPECT_LE(r.jump, std::max(r.typicalStep, 0.002));
    // ...and the seam brings no burst of high frequencies beyond the clip's own texture.
    EXPECT_LE(r.seamHighBand, 2.0 * r.typicalHighBand + 1e-9);
    // No gap either: the sound goes on through the seam (a piece may breathe there, but
    // not fall silent).
    const std::size_t w = static_cast<std::size_t>(at(0.1));
    const double around = windowRms(c.audio.samples, -static_cast<long long>(w / 2), w, true);
    EXPECT_GT(around, measure(c.audio.samples).rms * (c.kind == ClipKind::Music ? 0.1 : 0.3));
  }
  EXPECT_EQ(loops, 7 + 7);  // seven drag loops, seven themes
}

TEST(SoundgenPackagedClips, OneShotsStartAndEndInSilence) {
  for (const auto& [name, c] : clips()) {
    if (c.kind != ClipKind::OneShot) continue;
    SCOPED_TRACE(name);
    ASSERT_FALSE(c.audio.samples.empty());
    EXPECT_LT(std::abs(c.audio.samples.front()), 0.002);
    EXPECT_LT(std::abs(c.audio.samples.back()), 0.002);
  }
}

TEST(SoundgenPackagedClips, TheGamesSoundBackendDecodesTheMusic) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  vtest::LogCapture log;
  eng::SdlAudioBackend audio(kFolder);
  if (!audio.open()) GTEST_SKIP() << "SDL's dummy sound driver is not available";
  for (const auto& [name, c] : clips()) {
    if (c.kind != ClipKind::Music) continue;
    SCOPED_TRACE(name);
    const eng::AudioClip clip = audio.loadClip(name);
    ASSERT_NE(clip, eng::kNoClip);
    EXPECT_NEAR(audio.clipSeconds(clip), c.seconds(), 1e-6);
    const eng::AudioChannel ch = audio.createChannel(clip, 0.1f);
    audio.play(ch, true);  // the mixer decodes the whole clip here
    EXPECT_TRUE(audio.isPlaying(ch));
    audio.destroyChannel(ch);
  }
  EXPECT_TRUE(log.errors().empty()) << log.joined(eng::log::Level::Error);
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace soundgen
