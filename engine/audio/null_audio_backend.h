#pragma once
// A backend that plays nothing but keeps time: each clip's length comes from its file's
// headers, a channel's position runs with the clock that update() moves, and a one-shot
// reports playing until its length has elapsed. Serves the headless platform and the tests,
// and stands in for a sound device that could not be opened.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_backend.h"
#include "engine/audio/clip_catalog.h"

namespace eng {

class NullAudioBackend : public AudioBackend {
 public:
  // An empty folder means the packaged one (assets/Sounds).
  explicit NullAudioBackend(std::string soundsFolder = {}) : clips_(std::move(soundsFolder)) {}

  const char* name() const override { return "null"; }

  // Changes the sound folder; forgets every clip and channel.
  void setSoundsFolder(std::string folder);

  AudioClip loadClip(std::string_view clipName) override;
  double clipSeconds(AudioClip clip) const override;
  std::int64_t clipSamples(AudioClip clip) const override;
  int clipSampleRate(AudioClip clip) const override;

  AudioChannel createChannel(AudioClip clip, float volume) override;
  void destroyChannel(AudioChannel channel) override;
  bool hasChannel(AudioChannel channel) const override { return channels_.count(channel) != 0; }
  AudioClip channelClip(AudioChannel channel) const override;
  int channelCount() const override { return static_cast<int>(channels_.size()); }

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
  // The backend's clock, in seconds.
  double now() const { return now_; }

 private:
  struct Channel {
    AudioClip clip = kNoClip;
    float volume = 1;
    bool muted = false;
    bool loop = false;
    bool started = false;
    double startedAt = 0;
  };
  const Channel* find(AudioChannel channel) const;
  Channel* find(AudioChannel channel);
  double elapsed(const Channel& c) const { return now_ - c.startedAt; }

  ClipCatalog clips_;
  std::unordered_map<AudioChannel, Channel> channels_;
  AudioChannel nextChannel_ = 1;
  double now_ = 0;
};

}  // namespace eng
