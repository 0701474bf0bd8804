#pragma once
// The channels a backend keeps, by id: ids count up from 1 and are never given again, and
// each channel holds its clip, volume, mute and loop switches and whether it was started.
// A backend's own channel type derives from ChannelState and adds how and when it plays.
// Asking about an unknown id answers as for kNoChannel: no clip, volume 0, not muted, not
// looping.
#include <unordered_map>

#include "engine/audio/audio_backend.h"

namespace eng {

struct ChannelState {
  AudioClip clip = kNoClip;
  float volume = 1;
  bool muted = false;
  bool loop = false;
  bool started = false;
};

template <class Channel>
class ChannelTable {
 public:
  // A new stopped channel holding `clip` at the volume clamped to [0, 1].
  AudioChannel create(AudioClip clip, float volume) {
    Channel c;
    c.clip = clip;
    c.volume = clampVolume(volume);
    const AudioChannel id = next_++;
    channels_.emplace(id, c);
    return id;
  }
  void erase(AudioChannel id) { channels_.erase(id); }
  // Forgets every channel; ids already given are still not given again.
  void clear() { channels_.clear(); }

  Channel* find(AudioChannel id) {
    auto it = channels_.find(id);
    return it == channels_.end() ? nullptr : &it->second;
  }
  const Channel* find(AudioChannel id) const {
    auto it = channels_.find(id);
    return it == channels_.end() ? nullptr : &it->second;
  }
  bool has(AudioChannel id) const { return channels_.count(id) != 0; }
  int size() const { return static_cast<int>(channels_.size()); }

  AudioClip clipOf(AudioChannel id) const {
    const Channel* c = find(id);
    return c ? c->clip : kNoClip;
  }
  float volumeOf(AudioChannel id) const {
    const Channel* c = find(id);
    return c ? c->volume : 0.0f;
  }
  bool isMuted(AudioChannel id) const {
    const Channel* c = find(id);
    return c && c->muted;
  }
  bool isLooping(AudioChannel id) const {
    const Channel* c = find(id);
    return c && c->loop;
  }

 private:
  std::unordered_map<AudioChannel, Channel> channels_;
  AudioChannel next_ = 1;
};

}  // namespace eng
