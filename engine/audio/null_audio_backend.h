#pragma once
// A backend that plays nothing but keeps time: each clip's length comes from its file's
// headers, a channel's position runs with the clock that update() moves, and a one-shot
// reports playing until its length has elapsed. Serves the headless platform and the tests,
// and stands in for a sound device that could not be opened.
#include <cstdint>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/audio/channel_table.h"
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
  bool hasChannel(AudioChannel channel) const override { return channels_.has(channel); }
  AudioClip channelClip(AudioChannel channel) const override { return channels_.clipOf(channel); }
  int channelCount() const override { return channels_.size(); }

  void play(AudioChannel channel, bool loop) override;
  void stop(AudioChannel channel) override;
  bool isPlaying(AudioChannel channel) const override;
  bool isLooping(AudioChannel channel) const override { return channels_.isLooping(channel); }
  void setMute(AudioChannel channel, bool mute) override;
  bool isMuted(AudioChannel channel) const override { return channels_.isMuted(channel); }
  void setVolume(AudioChannel channel, float volume) override;
  float volume(AudioChannel channel) const override { return channels_.volumeOf(channel); }
  std::int64_t positionSamples(AudioChannel channel) const override;

  void update(float realSeconds) override;
  // The backend's clock, in seconds.
  double now() const { return now_; }

 private:
  struct Channel : ChannelState {
    double startedAt = 0;  // on the backend's clock
  };
  double elapsed(const Channel& c) const { return now_ - c.startedAt; }

  ClipCatalog clips_;
  ChannelTable<Channel> channels_;
  double now_ = 0;
};

}  // namespace eng
