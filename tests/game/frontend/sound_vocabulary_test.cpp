// The packaged sound folder holds a playable clip for every name the game plays.
#include "game/frontend/sound_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "engine/audio/clip_files.h"

namespace {

// The mark may stand anywhere in the name, not just at the end. The two music names are listed
// because they count as loops whatever they are called.
bool isLoop(std::string_view name) {
  return name.find("_loop") != std::string_view::npos || name == sound_names::kMenuMusic ||
         name == sound_names::kChapterMusic;
}

TEST(AudioVocabularyTest, EveryNameHasAClipFileInTheSoundFolder) {
  const std::string folder = eng::defaultSoundsFolder();
  std::set<std::string_view> seen;
  std::uintmax_t total = 0;
  for (std::string_view name : sound_names::kAll) {
    SCOPED_TRACE(std::string(name));
    EXPECT_TRUE(seen.insert(name).second) << "listed twice";
    ASSERT_TRUE(eng::isValidClipName(name));
    const std::string file = eng::findClipFile(folder, name);
    ASSERT_FALSE(file.empty()) << "no clip in " << folder << " (run build/soundgen)";
    std::string why;
    const auto info = eng::readClipInfo(file, &why);
    ASSERT_TRUE(info.has_value()) << file << ": " << why;
    EXPECT_EQ(info->sampleRate, 22050);
    EXPECT_EQ(info->channels, 1);
    EXPECT_GT(info->seconds(), 0.02);
    const auto bytes = std::filesystem::file_size(file);
    total += bytes;
    if (name == sound_names::kMenuMusic || name.substr(0, 8) == "varn_bg_") {
      EXPECT_GE(info->seconds(), 20.0);
      EXPECT_LE(info->seconds(), 30.0);
      EXPECT_LT(bytes, 1536u * 1024u);
    } else {
      // The longest one-shots follow the scenes they sound: the pearl's 6.5 s ending, the
      // wheel's twelve steps, the great bell's ring.
      EXPECT_LE(info->seconds(), isLoop(name) ? 3.0 : 7.0);
    }
  }
  EXPECT_LT(total, 6u * 1024u * 1024u);
}

TEST(AudioVocabularyTest, TheGameNamesItsOwnSoundsFromTheTable) {
  // The test above walks only the table, so a constant left out of the table would never have its
  // clip checked. This one closes that gap for the names listed here.
  for (std::string_view name : {sound_names::kMenuMusic, sound_names::kChapterMusic, sound_names::kZoom,
                                sound_names::kPickUp, sound_names::kUIClick, sound_names::kHint, sound_names::kGameWin}) {
    SCOPED_TRACE(std::string(name));
    EXPECT_NE(std::find(sound_names::kAll.begin(), sound_names::kAll.end(), name), sound_names::kAll.end());
  }
}

}  // namespace

// The hall has its music, each chapter its own theme where it has one, and any other chapter
// (the workshop, the gallery) the chapters' common one.
TEST(AudioVocabularyTest, EachSceneGetsItsOwnThemeWhereThereIsOne) {
  EXPECT_EQ(sound_names::sceneMusic("0"), "varn_mainbg");
  for (const char* chapter : {"14", "15", "16", "17", "18"})
    EXPECT_EQ(sound_names::sceneMusic(chapter), std::string("varn_bg_") + chapter);
  EXPECT_EQ(sound_names::sceneMusic("90"), "varn_bg_0");
  EXPECT_EQ(sound_names::sceneMusic(""), "varn_bg_0");
}
