#pragma once
// Sound through SDL2_mixer: 64 mixing channels, clips decoded from WAV or Ogg files on first
// use. SDL_mixer has no playback position, so a channel's position is the real time since
// it started (wrapped for a loop, held at the clip's length once a one-shot ended); a muted
// channel plays at volume 0 and keeps its own volume for unmuting.
//
// Without a sound device (open() failed or was never called) the backend stays silent and
// behaves like the null backend, clip lengths and positions included.
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace eng {

class SdlAudioBackend : public AudioBackend {
 public:
  // An empty folder means the packaged one (assets/Sounds).
  explicit SdlAudioBackend(std::string soundsFolder = {});
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  // Opens SDL's audio and the mixer. False, with one log line, when there is no device.
  bool open();
  bool isOpen() const;

  const char* name() const override { return "sdl_mixer"; }

  AudioClip loadClip(std::string_view clipName) override;
  double clipSeconds(AudioClip clip) const override;
  std::int64_t clipSamples(AudioClip clip) const override;
  int clipSampleRate(AudioClip clip) const override;

  AudioChannel createChannel(AudioClip clip, float volume) override;
  void destroyChannel(AudioChannel channel) override;
  bool hasChannel(AudioChannel channel) const override;
  AudioClip channelClip(AudioChannel channel) const override;
  int channelCount() const override;

  void play(AudioChannel channel, bool loop) override;
  void stop(AudioChannel channel) override;
  bool isPlaying(AudioChannel channel) const override;
  bool isLooping(AudioChannel channel) const override;
  void setMute(AudioChannel channel, bool mute) override;
  bool isMuted(AudioChannel channel) const override;
  void setVolume(AudioChannel channel, float volume) override;
  float volume(AudioChannel channel) const override;
  std::int64_t positionSamples(AudioChannel channel) const override;

  void update(float realSeconds) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
