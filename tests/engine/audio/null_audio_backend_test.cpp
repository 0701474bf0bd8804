// The silent backend: clips by name with their lengths, channels that keep time with the
// clock it is given, and the quiet handling of missing clips and dead channels.
#include "engine/audio/null_audio_backend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/util/log.h"
#include "tests/support/log_capture.h"
#include "tests/engine/audio/test_clips.h"

namespace {

// Every clip the fixture writes runs at 1000 Hz, so one sample is one millisecond and the sample
// positions below can be read as times: 0.2 s is sample 200.
class AudioNullBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.clip("tone", 500);  // 0.5 s at 1000 Hz
    dir.clip("l16/lightOn", 250);
    audio.setSoundsFolder(dir.path());
  }

  vtest::LogCapture log_;  // the error lines; the rest stays off the output
  test_clips::TempFolder dir;
  // Declared after dir, so the backend is destroyed before the folder it reads from.
  eng::NullAudioBackend audio;
};

TEST_F(AudioNullBackendTest, LoadsEachClipOnceAndKnowsItsLength) {
  const eng::AudioClip tone = audio.loadClip("tone");
  ASSERT_NE(tone, eng::kNoClip);
  // A second load of the same name must give the same handle, not a second copy of the clip.
  EXPECT_EQ(audio.loadClip("tone"), tone);
  EXPECT_DOUBLE_EQ(audio.clipSeconds(tone), 0.5);
  EXPECT_EQ(audio.clipSamples(tone), 500);
  EXPECT_EQ(audio.clipSampleRate(tone), 1000);

  const eng::AudioClip sub = audio.loadClip("l16/lightOn");
  ASSERT_NE(sub, eng::kNoClip);
  EXPECT_NE(sub, tone);
  EXPECT_DOUBLE_EQ(audio.clipSeconds(sub), 0.25);
  EXPECT_TRUE(log_.errors().empty());
}

TEST_F(AudioNullBackendTest, AMissingOrRefusedClipLogsOneLineAndGivesNoChannel) {
  // inLine is a piece of the one expected error line. "nope" stands twice in the table so that two
  // separate pieces of its line are checked.
  struct Case {
    std::string name;
    std::string inLine;
  };
  const Case cases[] = {
      {"nope", "no sound clip \"Sounds/nope\""},
      {"nope", "a clip must lie in the packaged Sounds folder"},
      {"l16/nope", "no sound clip \"Sounds/l16/nope\""},
      {"../tone", "refused sound clip name \"../tone\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    audio.setSoundsFolder(dir.path());  // forgets earlier failures
    log_.clear();
    EXPECT_EQ(audio.loadClip(c.name), eng::kNoClip);
    // The failure is remembered: asking again still gives no clip but adds no second line, so a
    // sound requested every frame would not flood the log.
    EXPECT_EQ(audio.loadClip(c.name), eng::kNoClip);
    const std::vector<std::string> errors = log_.errors();
    // Fatal on purpose, since errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.inLine), std::string::npos) << errors[0];
  }

  // Silence all the way down: no channel, and every operation on it is harmless.
  const eng::AudioChannel ch = audio.createChannel(eng::kNoClip, 1);
  EXPECT_EQ(ch, eng::kNoChannel);
  audio.play(ch, true);
  audio.setMute(ch, true);
  audio.setVolume(ch, 1);
  audio.stop(ch);
  audio.destroyChannel(ch);
  EXPECT_FALSE(audio.isPlaying(ch));
  EXPECT_EQ(audio.positionSamples(ch), 0);
  EXPECT_EQ(audio.channelCount(), 0);
}

TEST_F(AudioNullBackendTest, ChannelsPlayByTheClock) {
  const eng::AudioClip tone = audio.loadClip("tone");
  // advance is in seconds and is applied first; playing and position (in samples) are what must
  // hold afterwards.
  struct Step {
    float advance;
    bool playing;
    std::int64_t position;
  };
  struct Case {
    const char* what;
    bool loop;
    std::vector<Step> steps;
  };
  // The one-shot reaches 0.2 + 0.2 + 0.1 = 0.5 s, its full length, so it stops and stays at sample
  // 500 however long the clock runs on. The loop wraps instead: 200 + 400 = 600 becomes 100, 100 +
  // 500 becomes 100 again, and 250 more gives 350.
  const Case cases[] = {
      {"one-shot", false, {{0.0f, true, 0}, {0.2f, true, 200}, {0.2f, true, 400}, {0.1f, false, 500}, {1.0f, false, 500}}},
      {"loop", true, {{0.2f, true, 200}, {0.4f, true, 100}, {0.5f, true, 100}, {0.25f, true, 350}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const eng::AudioChannel ch = audio.createChannel(tone, 1);
    EXPECT_FALSE(audio.isPlaying(ch));
    // The clock is not reset between cases: it already stands at 1.5 s when the loop starts, so
    // positions must be counted from the moment of play and not from zero.
    audio.play(ch, c.loop);
    EXPECT_EQ(audio.isLooping(ch), c.loop);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      audio.update(c.steps[i].advance);
      EXPECT_EQ(audio.isPlaying(ch), c.steps[i].playing);
      EXPECT_EQ(audio.positionSamples(ch), c.steps[i].position);
    }
    // Stopping rewinds, even for the one-shot that had already run out and stood at 500.
    audio.stop(ch);
    EXPECT_FALSE(audio.isPlaying(ch));
    EXPECT_EQ(audio.positionSamples(ch), 0);
    audio.destroyChannel(ch);
  }
}

TEST_F(AudioNullBackendTest, PlayStartsOverAndMuteKeepsTheChannelRunning) {
  const eng::AudioChannel ch = audio.playClip(audio.loadClip("tone"), 0.5f, false);
  audio.update(0.3f);
  // The tolerance of 1e-3 s is one sample at this clip's rate.
  EXPECT_NEAR(audio.positionSeconds(ch), 0.3, 1e-3);
  audio.setMute(ch, true);
  audio.update(0.1f);
  EXPECT_TRUE(audio.isMuted(ch));
  EXPECT_TRUE(audio.isPlaying(ch));
  EXPECT_NEAR(audio.positionSeconds(ch), 0.4, 1e-3);
  EXPECT_FLOAT_EQ(audio.volume(ch), 0.5f);  // mute leaves the volume alone

  // Playing a running channel rewinds it from 0.4 s. Without the rewind, the next 0.45 s would
  // carry it to 0.85 s, past the end, and it would have stopped.
  audio.play(ch, false);
  EXPECT_EQ(audio.positionSamples(ch), 0);
  audio.update(0.45f);
  EXPECT_TRUE(audio.isPlaying(ch));  // 0.45 s into a fresh start of a 0.5 s clip
}

TEST_F(AudioNullBackendTest, VolumesStayWithinZeroAndOne) {
  const eng::AudioClip tone = audio.loadClip("tone");
  // NaN fails every ordered comparison, so a clamp has to treat it deliberately; here it must come
  // out as silence. Infinity is simply too loud and becomes 1.
  const struct {
    float in, out;
  } cases[] = {{0.35f, 0.35f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {15.0f, 1.0f}, {-0.2f, 0.0f},
               {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {std::numeric_limits<float>::infinity(), 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    const eng::AudioChannel ch = audio.createChannel(tone, c.in);
    EXPECT_FLOAT_EQ(audio.volume(ch), c.out);
    // Moving to 0.5 first makes the next call do the work. Otherwise the value left by
    // createChannel would hide a setVolume that did nothing.
    audio.setVolume(ch, 0.5f);
    audio.setVolume(ch, c.in);
    EXPECT_FLOAT_EQ(audio.volume(ch), c.out);
    audio.destroyChannel(ch);
  }
}

TEST_F(AudioNullBackendTest, ADestroyedChannelIsGoneForGood) {
  const eng::AudioClip tone = audio.loadClip("tone");
  const eng::AudioChannel a = audio.playClip(tone, 1, true);
  const eng::AudioChannel b = audio.playClip(tone, 1, true);
  EXPECT_EQ(audio.channelCount(), 2);
  audio.destroyChannel(a);
  EXPECT_EQ(audio.channelCount(), 1);
  EXPECT_FALSE(audio.hasChannel(a));
  EXPECT_EQ(audio.channelClip(a), eng::kNoClip);
  // Playing through a dead handle must neither revive channel a nor touch b, which shares the same
  // clip.
  audio.play(a, true);
  EXPECT_FALSE(audio.isPlaying(a));
  EXPECT_TRUE(audio.isPlaying(b));
  EXPECT_NE(audio.playClip(tone, 1, false), a);  // ids are not handed out again
}

TEST_F(AudioNullBackendTest, TheClockOnlyMovesForward) {
  const eng::AudioChannel ch = audio.playClip(audio.loadClip("tone"), 1, false);
  audio.update(0.1f);
  // None of these three steps may count. A negative one would turn time back, NaN would spoil
  // every later sum, and infinity would end the clip at once.
  audio.update(-5.0f);
  audio.update(std::numeric_limits<float>::quiet_NaN());
  audio.update(std::numeric_limits<float>::infinity());
  EXPECT_NEAR(audio.now(), 0.1, 1e-6);
  EXPECT_EQ(audio.positionSamples(ch), 100);
}

TEST_F(AudioNullBackendTest, ChangingTheFolderForgetsClipsAndChannels) {
  audio.playClip(audio.loadClip("tone"), 1, false);
  // The same name with another length tells a fresh load from a remembered one: 3000 frames give
  // 3.0 s, where the old clip would give 0.5 s.
  test_clips::TempFolder other;
  other.clip("tone", 3000);
  audio.setSoundsFolder(other.path());
  EXPECT_EQ(audio.channelCount(), 0);
  EXPECT_DOUBLE_EQ(audio.clipSeconds(audio.loadClip("tone")), 3.0);
  // This clip exists only in the first folder, so finding it here would mean the old folder is
  // still in use.
  EXPECT_EQ(audio.loadClip("l16/lightOn"), eng::kNoClip);
}

}  // namespace
