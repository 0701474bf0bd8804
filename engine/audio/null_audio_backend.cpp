#include "engine/audio/null_audio_backend.h"

#include <algorithm>
#include <cmath>

namespace eng {

void NullAudioBackend::setSoundsFolder(std::string folder) {
  clips_.setFolder(std::move(folder));
  channels_.clear();
}

AudioClip NullAudioBackend::loadClip(std::string_view clipName) { return clips_.load(clipName); }

double NullAudioBackend::clipSeconds(AudioClip clip) const {
  const auto* e = clips_.get(clip);
  return e ? e->info.seconds() : 0.0;
}

std::int64_t NullAudioBackend::clipSamples(AudioClip clip) const {
  const auto* e = clips_.get(clip);
  return e ? e->info.frames : 0;
}

int NullAudioBackend::clipSampleRate(AudioClip clip) const {
  const auto* e = clips_.get(clip);
  return e ? e->info.sampleRate : 0;
}

const NullAudioBackend::Channel* NullAudioBackend::find(AudioChannel channel) const {
  auto it = channels_.find(channel);
  return it == channels_.end() ? nullptr : &it->second;
}

NullAudioBackend::Channel* NullAudioBackend::find(AudioChannel channel) {
  auto it = channels_.find(channel);
  return it == channels_.end() ? nullptr : &it->second;
}

AudioChannel NullAudioBackend::createChannel(AudioClip clip, float volume) {
  if (!clips_.get(clip)) return kNoChannel;
  const AudioChannel id = nextChannel_++;
  Channel c;
  c.clip = clip;
  c.volume = clampVolume(volume);
  channels_.emplace(id, c);
  return id;
}

void NullAudioBackend::destroyChannel(AudioChannel channel) { channels_.erase(channel); }

AudioClip NullAudioBackend::channelClip(AudioChannel channel) const {
  const Channel* c = find(channel);
  return c ? c->clip : kNoClip;
}

void NullAudioBackend::play(AudioChannel channel, bool loop) {
  Channel* c = find(channel);
  if (!c) return;
  c->loop = loop;
  c->started = true;
  c->startedAt = now_;
}

void NullAudioBackend::stop(AudioChannel channel) {
  if (Channel* c = find(channel)) c->started = false;
}

bool NullAudioBackend::isPlaying(AudioChannel channel) const {
  const Channel* c = find(channel);
  if (!c || !c->started) return false;
  return c->loop ? clipSamples(c->clip) > 0 : elapsed(*c) < clipSeconds(c->clip);
}

bool NullAudioBackend::isLooping(AudioChannel channel) const {
  const Channel* c = find(channel);
  return c && c->loop;
}

void NullAudioBackend::setMute(AudioChannel channel, bool mute) {
  if (Channel* c = find(channel)) c->muted = mute;
}

bool NullAudioBackend::isMuted(AudioChannel channel) const {
  const Channel* c = find(channel);
  return c && c->muted;
}

void NullAudioBackend::setVolume(AudioChannel channel, float volume) {
  if (Channel* c = find(channel)) c->volume = clampVolume(volume);
}

float NullAudioBackend::volume(AudioChannel channel) const {
  const Channel* c = find(channel);
  return c ? c->volume : 0.0f;
}

std::int64_t NullAudioBackend::positionSamples(AudioChannel channel) const {
  const Channel* c = find(channel);
  if (!c || !c->started) return 0;
  const std::int64_t frames = clipSamples(c->clip);
  if (frames <= 0) return 0;
  const auto at = static_cast<std::int64_t>(std::floor(elapsed(*c) * clipSampleRate(c->clip) + 1e-9));
  return c->loop ? at % frames : std::min(at, frames);
}

void NullAudioBackend::update(float realSeconds) {
  if (realSeconds > 0 && std::isfinite(realSeconds)) now_ += realSeconds;
}

}  // namespace eng
