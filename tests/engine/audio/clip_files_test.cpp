// Clip names, where their files are found, and clip lengths read from WAV and Ogg headers.
#include "engine/audio/clip_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

#include "tests/engine/audio/test_clips.h"

namespace {

using test_clips::oggPage;
using test_clips::opusHead;
using test_clips::TempFolder;
using test_clips::vorbisId;
using test_clips::wav;

// A clip file's bytes and what its header parser reads from them.
struct HeaderCase {
  const char* what;
  std::string bytes;
  // False when the header has to be refused. The numbers that follow are then not compared, and
  // the tables leave them at 0.
  bool ok;
  int rate, channels;
  std::int64_t frames;
};

// Runs a header parser, (bytes, why) -> optional ClipInfo, over the cases; a refusal must
// say why.
template <class Parse>
void expectHeaders(Parse parse, std::initializer_list<HeaderCase> cases) {
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why;
    const std::optional<eng::ClipInfo> info = parse(c.bytes, &why);
    // A mismatch leaves the helper at once, so info is not read while empty; the cases after it
    // are then not run.
    ASSERT_EQ(info.has_value(), c.ok) << why;
    if (!c.ok) {
      EXPECT_FALSE(why.empty());
      continue;
    }
    EXPECT_EQ(info->sampleRate, c.rate);
    EXPECT_EQ(info->channels, c.channels);
    EXPECT_EQ(info->frames, c.frames);
  }
}

TEST(AudioClipFilesTest, AcceptsGameNamesAndRefusesAnythingThatCouldLeaveTheFolder) {
  struct Case {
    std::string name;
    bool valid;
  };
  // The rules hold for each part between slashes: a dot or space may stand inside it but not at
  // its start, and a space not at its end either. A part may have 64 characters and the whole name
  // 128: 64 + 1 + 63 just fits. The name with a zero byte is built with an explicit length, since
  // a plain literal would stop at "nul", which is a valid name.
  const Case cases[] = {
      {"varn_seg0", true},
      {"Item_to_picked_up", true},
      {"l16/hitZhanChe", true},
      {"door open 2", true},
      {"a.b-c", true},
      {"a/b/c", true},
      {"", false},
      {"/etc/passwd", false},
      {"..", false},
      {"../secret", false},
      {"l16/../../x", false},
      {"l16/./x", false},
      {".hidden", false},
      {"a//b", false},
      {"a/", false},
      {"a\\b", false},
      {"C:x", false},
      {" lead", false},
      {"trail ", false},
      {"l16/ x", false},
      {"tab\there", false},
      {"new\nline", false},
      {std::string("nul\0x", 5), false},
      {"caf\xc3\xa9", false},
      {std::string(64, 'a'), true},
      {std::string(65, 'a'), false},
      {std::string(64, 'a') + "/" + std::string(63, 'b'), true},
      {std::string(64, 'a') + "/" + std::string(64, 'b'), false},  // 129 characters in all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("name \"" + c.name + "\"");
    std::string why;
    EXPECT_EQ(eng::isValidClipName(c.name, &why), c.valid);
    // The reason is filled in exactly when the name is refused; a valid name leaves it empty.
    EXPECT_EQ(why.empty(), c.valid) << why;
  }
}

TEST(AudioClipFilesTest, FindsTheWavThenTheOggOfANameInsideTheFolderOnly) {
  TempFolder outside;
  // A real WAV file outside the folder, so the cases that aim at it come back empty because of
  // where it lies, not because nothing is there.
  const std::string stray = outside.write("stray.wav", wav(1000, 1, 16, 10));
  TempFolder dir;
  dir.write("zoom.wav", wav(1000, 1, 16, 10));
  dir.write("l16/lightOn.wav", wav(1000, 1, 16, 10));
  // Four bytes are no complete Ogg page, yet the file has to be found: the lookup does not depend
  // on a readable header.
  dir.write("only.ogg", "OggS");
  dir.write("both.wav", wav(1000, 1, 16, 10));
  dir.write("both.ogg", "OggS");
  dir.write("door open.wav", wav(1000, 1, 16, 10));
  // A directory whose name fits must not pass for a clip.
  std::filesystem::create_directories(dir.path() + "/folder.wav");
  // Links are judged by where they lead. escape.wav and outer lead outside and yield nothing,
  // while alias.wav leads to a file inside and is returned under its own name, not that of its
  // target.
  std::filesystem::create_symlink(stray, dir.path() + "/escape.wav");
  std::filesystem::create_symlink(dir.path() + "/zoom.wav", dir.path() + "/alias.wav");
  std::filesystem::create_symlink(outside.path(), dir.path() + "/outer");

  struct Case {
    std::string name;
    std::string expected;  // relative to the folder; empty: none
  };
  const Case cases[] = {
      {"zoom", "zoom.wav"},
      {"l16/lightOn", "l16/lightOn.wav"},
      {"only", "only.ogg"},
      {"both", "both.wav"},
      {"door open", "door open.wav"},
      {"alias", "alias.wav"},
      {"missing", ""},
      {"folder", ""},
      {"escape", ""},
      {"outer/stray", ""},
      {"../" + std::filesystem::path(outside.path()).filename().string() + "/stray", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("name \"" + c.name + "\"");
    const std::string found = eng::findClipFile(dir.path(), c.name);
    EXPECT_EQ(found, c.expected.empty() ? "" : dir.path() + "/" + c.expected);
  }
}

TEST(AudioClipFilesTest, ReadsRateChannelsAndLengthFromWavHeaders) {
  // The size field says 3, but the chunk takes up 4 bytes after its header, as RIFF pads chunks to
  // an even length. A parser that moved on by 3 would start on the pad byte and miss the data
  // chunk.
  std::string list = "LIST";
  test_clips::putU32(list, 3);
  list += "abc";
  list.push_back('\0');  // the pad byte of an odd-sized chunk
  // The header still announces 2000 bytes, 1000 frames of 2 bytes each. Only 1000 bytes are left,
  // so the length has to come from what is there.
  std::string truncated = wav(8000, 1, 16, 1000);
  truncated.resize(truncated.size() - 1000);  // 500 of the 1000 frames are present

  const auto parse = [](const std::string& bytes, std::string* why) {
    return eng::parseWav(bytes, bytes.size(), why);
  };
  // Cutting at 36 keeps the 12-byte RIFF header and the 24-byte fmt chunk and drops the data
  // chunk's header. The file without a fmt chunk is given its length of 20, because its zero bytes
  // would otherwise end the string early.
  expectHeaders(parse, {
      {"mono 16-bit", wav(22050, 1, 16, 2205), true, 22050, 1, 2205},
      {"stereo 16-bit", wav(44100, 2, 16, 441), true, 44100, 2, 441},
      {"mono 8-bit", wav(11025, 1, 8, 300), true, 11025, 1, 300},
      {"float", wav(48000, 1, 32, 48, 3), true, 48000, 1, 48},
      {"extensible", wav(48000, 2, 24, 96, 0xFFFE), true, 48000, 2, 96},
      {"a padded chunk before the data", wav(1000, 1, 16, 10, 1, list), true, 1000, 1, 10},
      {"data cut short by the end of the file", truncated, true, 8000, 1, 500},
      {"not RIFF", "RIFX" + wav(1000, 1, 16, 10).substr(4), false, 0, 0, 0},
      {"ADPCM", wav(1000, 1, 4, 10, 2), false, 0, 0, 0},
      {"no data chunk", wav(1000, 1, 16, 0).substr(0, 36), false, 0, 0, 0},
      {"no fmt chunk", std::string("RIFF\x10\0\0\0WAVEdata\0\0\0\0", 20), false, 0, 0, 0},
      {"too short", "RIFF", false, 0, 0, 0},
  });
}

TEST(AudioClipFilesTest, ReadsTheLengthOfOggStreamsFromTheirLastPage) {
  // In a Vorbis stream a page's granule is the number of samples up to its end, so the last page's
  // 22050 at 22050 Hz is one second.
  const std::string vorbis1s = oggPage(7, 0, vorbisId(22050, 1), 2) + oggPage(7, 11025, std::string(300, 'x')) +
                               oggPage(7, 22050, std::string(300, 'y'), 4);
  // A page that ends no packet (granule -1) and a page of another stream come after ours.
  const std::string trailing = oggPage(7, 0, vorbisId(44100, 2), 2) + oggPage(7, 44100, std::string(100, 'x')) +
                               oggPage(7, ~std::uint64_t{0}, std::string(100, 'z')) +
                               oggPage(9, 999999, std::string(50, 'w'), 4);
  // Opus counts the 312 pre-skip samples in its granules although they are not played: 48312 - 312
  // leaves 48000 frames.
  const std::string opus = oggPage(3, 0, opusHead(2, 312), 2) + oggPage(3, 48000 + 312, std::string(100, 'o'), 4);

  // These streams are short, so the same bytes serve as both the head and the tail of the file.
  const auto parse = [](const std::string& bytes, std::string* why) { return eng::parseOgg(bytes, bytes, why); };
  // A stream with just its header page is still accepted, with a length of 0 frames, while an Ogg
  // stream of another codec is refused.
  expectHeaders(parse, {
      {"vorbis", vorbis1s, true, 22050, 1, 22050},
      {"pages of no packet and of other streams", trailing, true, 44100, 2, 44100},
      {"opus, without its pre-skip", opus, true, 48000, 2, 48000},
      {"theora", oggPage(1, 0, "\x80theora" + std::string(40, '\0'), 2), false, 0, 0, 0},
      {"no last page with a granule", oggPage(5, 0, vorbisId(8000, 1), 2), true, 8000, 1, 0},
      {"not Ogg", "OggX" + std::string(60, '\0'), false, 0, 0, 0},
  });
}

TEST(AudioClipFilesTest, ReadsLargeFilesFromTheirHeadAndTail) {
  TempFolder dir;
  // Two big pages in the middle put the last page far beyond the first 64 KiB.
  std::string ogg = oggPage(4, 0, vorbisId(16000, 1), 2);
  // The granules run 16000, 32000, 48000 and then jump to 80000 on the closing page. At 16000 Hz
  // only that page gives 5 s; stopping at an earlier one would give 3 s or less.
  for (int i = 1; i <= 3; ++i) ogg += oggPage(4, 16000u * i, std::string(60000, static_cast<char>('a' + i)));
  ogg += oggPage(4, 16000 * 5, std::string(200, 'e'), 4);
  ASSERT_GT(ogg.size(), 150000u);
  const std::string oggFile = dir.write("big.ogg", ogg);
  // 66150 mono 16-bit frames make 132300 bytes of data, and 66150 / 22050 is 3 s.
  const std::string wavFile = dir.write("big.wav", wav(22050, 1, 16, 22050 * 3));

  const auto o = eng::readClipInfo(oggFile);
  ASSERT_TRUE(o.has_value());
  EXPECT_DOUBLE_EQ(o->seconds(), 5.0);
  const auto w = eng::readClipInfo(wavFile);
  ASSERT_TRUE(w.has_value());
  EXPECT_DOUBLE_EQ(w->seconds(), 3.0);

  std::string why;
  // The content decides, not the .wav in the name. The reason also tells a file of the wrong kind
  // from one that cannot be opened, and the second call has to replace the text left by the first.
  EXPECT_FALSE(eng::readClipInfo(dir.write("text.wav", "hello"), &why).has_value());
  EXPECT_NE(why.find("not a WAV or Ogg"), std::string::npos) << why;
  EXPECT_FALSE(eng::readClipInfo(dir.path() + "/none.wav", &why).has_value());
  EXPECT_NE(why.find("cannot be read"), std::string::npos) << why;
}

}  // namespace
