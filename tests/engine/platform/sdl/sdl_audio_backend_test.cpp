// The SDL_mixer backend on SDL's dummy sound driver (no device needed), and its silent
// stand-in when no device was opened.
#include "engine/platform/sdl/sdl_audio_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/util/log.h"
#include "tests/support/log_capture.h"
#include "tests/engine/audio/test_clips.h"

namespace {

class AudioSdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.clip("tone", 22050 * 2, 22050);  // 2 s
    dir.clip("l16/blip", 2205, 22050);
  }

  vtest::LogCapture log_;  // the error lines; the rest stays off the output
  test_clips::TempFolder dir;
};

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST_F(AudioSdlBackendTest, PlaysStopsAndMutesOnTheMixer) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  eng::SdlAudioBackend audio(dir.path());
  if (!audio.open()) GTEST_SKIP() << "SDL's dummy sound driver is not available";
  ASSERT_TRUE(audio.isOpen());

  const eng::AudioClip tone = audio.loadClip("tone");
  ASSERT_NE(tone, eng::kNoClip);
  EXPECT_DOUBLE_EQ(audio.clipSeconds(tone), 2.0);
  EXPECT_EQ(audio.clipSampleRate(tone), 22050);
  ASSERT_NE(audio.loadClip("l16/blip"), eng::kNoClip);

  const eng::AudioChannel ch = audio.createChannel(tone, 1.5f);
  EXPECT_FLOAT_EQ(audio.volume(ch), 1.0f);
  EXPECT_FALSE(audio.isPlaying(ch));
  audio.play(ch, false);
  EXPECT_TRUE(audio.isPlaying(ch));
  EXPECT_FALSE(audio.isLooping(ch));
  audio.setMute(ch, true);
  EXPECT_TRUE(audio.isMuted(ch));
  EXPECT_TRUE(audio.isPlaying(ch));  // muted, still running
  audio.setVolume(ch, -1.0f);
  EXPECT_FLOAT_EQ(audio.volume(ch), 0.0f);
  audio.stop(ch);
  EXPECT_FALSE(audio.isPlaying(ch));
  EXPECT_EQ(audio.positionSamples(ch), 0);

  // Many channels at once, each on its own mixer channel.
  std::vector<eng::AudioChannel> loops;
  for (int i = 0; i < 10; ++i) loops.push_back(audio.playClip(tone, 0.2f, true));
  for (eng::AudioChannel l : loops) EXPECT_TRUE(audio.isPlaying(l));
  audio.destroyChannel(loops[3]);
  EXPECT_FALSE(audio.hasChannel(loops[3]));
  EXPECT_TRUE(audio.isPlaying(loops[4]));
  EXPECT_EQ(audio.channelCount(), 10);  // ch and nine loops

  EXPECT_EQ(audio.loadClip("nope"), eng::kNoClip);
  EXPECT_EQ(log_.errors().size(), 1u);
}

TEST_F(AudioSdlBackendTest, WithoutADeviceItKeepsTimeSilently) {
  eng::SdlAudioBackend audio(dir.path());  // never opened
  EXPECT_FALSE(audio.isOpen());
  const eng::AudioChannel ch = audio.playClip(audio.loadClip("tone"), 1, false);
  ASSERT_NE(ch, eng::kNoChannel);
  audio.update(1.0f);
  EXPECT_TRUE(audio.isPlaying(ch));
  EXPECT_EQ(audio.positionSamples(ch), 22050);
  audio.update(1.5f);
  EXPECT_FALSE(audio.isPlaying(ch));
}

}  // namespace
