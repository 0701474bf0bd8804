#pragma once
// One playing or kept clip of the audio manager: the clip, its playback channel, a
// callback for its end, and the loop and dispose switches.
//
// A clip that is missing from the sound folder gives a silent sound: it has no clip and
// no channel, it never plays, a one-shot of it counts as finished at once, and every
// operation on it does nothing. The missing clip has been logged once by then, and the
// caller carries on.
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/scene/ref.h"

class AudioManager;

class Sound : public std::enable_shared_from_this<Sound> {
 public:
  // Loads the clip of this name through the manager's sound backend.
  Sound(AudioManager* manager, const std::string& clipName);
  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  eng::Ref<AudioManager> audioManager;
  // The clip path, "Sounds/" + clip name, and the clip name alone.
  std::string name;
  std::string clipName;
  eng::AudioClip clip = eng::kNoClip;
  // The playback channel, or kNoChannel once released (or for a silent sound).
  eng::AudioChannel source = eng::kNoChannel;
  // Run once, when the sound is finished.
  std::function<void()> callback;
  bool loop = false;
  // The channel is destroyed when the sound finishes.
  bool needDispos = true;
  // How often `finished` was asked.
  int checkTimes = 0;

  // A clip was found for the name.
  bool hasClip() const { return clip != eng::kNoClip; }

  // The channel exists and is playing.
  bool playing() const;
  // true: registers the sound with its manager (a channel at volume 1 if it has none), then
  // PlayOrPause(true); false: PlayOrPause(false).
  void playing(bool on);
  // Stops the channel when `play` is false or when it is already playing (asking a playing
  // sound to play stops it); otherwise starts it from the beginning.
  void PlayOrPause(bool play);
  // Stops the channel and starts it again from the beginning.
  void restart();
  // Channel position over clip length, 0 without a channel or clip.
  float progress() const;
  // Never for a looping sound. A one-shot is finished when its progress reached 1, when it
  // was started and its channel stopped, when it has no channel, or when it never started
  // and has been asked more than three times.
  bool finished();
  // Stops the channel; runs the callback (once); when needDispos, destroys the channel.
  void Finish();
  void Mute(bool v);

  // Channel bookkeeping for the manager.
  void makeChannel(float volume);
  void destroyChannel();

 private:
  eng::AudioBackend* backend() const;
  bool started_ = false;
};
