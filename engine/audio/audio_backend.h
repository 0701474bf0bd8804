#pragma once
// Sound playback as the game sees it: clips loaded by name from the packaged sound folder
// (assets/Sounds/), and channels that each hold one clip with a volume, a mute switch and a
// loop switch. A channel starts stopped; play() starts it from the beginning (a playing
// channel starts over), stop() stops it and rewinds it.
//
// Clip names are the game's own ("varn_seg0", "l16/lightOn"): letters, digits, spaces,
// '_', '-' and '.', with '/' between folder levels; the file is NAME.wav or NAME.ogg in the
// sound folder. A name that is refused or has no file gives kNoClip and one log line (the
// first time that name is asked for); a channel of kNoClip is kNoChannel, and every
// operation on kNoChannel or on a destroyed channel does nothing or reports "not playing".
//
// Positions: while a channel plays, its position runs from 0 to the clip's length (and wraps
// when looping); a one-shot that played to its end keeps its length as position; a stopped
// channel is at 0. Volumes are clamped to [0, 1]; a muted channel keeps running silently.
#include <cstdint>
#include <string_view>

namespace eng {

using AudioClip = int;
using AudioChannel = int;
inline constexpr AudioClip kNoClip = 0;
inline constexpr AudioChannel kNoChannel = 0;

// A volume within [0, 1]; not-a-number gives 0.
float clampVolume(float v);

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual const char* name() const = 0;

  // ---- clips ----
  // The clip of this name, loaded on first use and kept for the backend's life.
  virtual AudioClip loadClip(std::string_view clipName) = 0;
  // Length in seconds and in sample frames at the clip's own rate; 0 for kNoClip.
  virtual double clipSeconds(AudioClip clip) const = 0;
  virtual std::int64_t clipSamples(AudioClip clip) const = 0;
  virtual int clipSampleRate(AudioClip clip) const = 0;

  // ---- channels ----
  // A stopped channel holding the clip at this volume; kNoChannel for kNoClip.
  virtual AudioChannel createChannel(AudioClip clip, float volume) = 0;
  virtual void destroyChannel(AudioChannel channel) = 0;
  virtual bool hasChannel(AudioChannel channel) const = 0;
  // The clip a channel holds (kNoClip for kNoChannel or a destroyed channel).
  virtual AudioClip channelClip(AudioChannel channel) const = 0;
  // Number of live channels (created and not destroyed).
  virtual int channelCount() const = 0;

  // Starts the channel from the beginning, once or looping.
  virtual void play(AudioChannel channel, bool loop) = 0;
  virtual void stop(AudioChannel channel) = 0;
  virtual bool isPlaying(AudioChannel channel) const = 0;
  // Whether the channel's latest play() was looping.
  virtual bool isLooping(AudioChannel channel) const = 0;
  virtual void setMute(AudioChannel channel, bool mute) = 0;
  virtual bool isMuted(AudioChannel channel) const = 0;
  virtual void setVolume(AudioChannel channel, float volume) = 0;
  virtual float volume(AudioChannel channel) const = 0;
  // Playback position in sample frames of the clip's rate.
  virtual std::int64_t positionSamples(AudioChannel channel) const = 0;
  double positionSeconds(AudioChannel channel) const;

  // A one-shot or looping sound in one call: a new channel, started. The caller destroys it.
  AudioChannel playClip(AudioClip clip, float volume, bool loop);

  // Moves the backend's clock by this many real seconds. Whoever drives the sound calls it
  // once per frame (the game's audio manager does); the silent backend plays by this clock,
  // a sound device keeps its own time and ignores it.
  virtual void update(float realSeconds) {}
};

}  // namespace eng
