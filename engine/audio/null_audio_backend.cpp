/*
 * Simulates playback by arithmetic on one clock: play() stamps a channel with now_, and
 * isPlaying() and positionSamples() work out the answer from the time elapsed when they are asked.
 * So update() has no channels to visit, and a one-shot ends without any event.
 */
#include "engine/audio/null_audio_backend.h"

#include <algorithm>
#include <cmath>

namespace eng {

void NullAudioBackend::setSoundsFolder(std::string folder) {
  clips_.setFolder(std::move(folder));
  // Channels hold clip ids, which the emptied catalog will give out again for other clips.
  channels_.clear();
}

AudioClip NullAudioBackend::loadClip(std::string_view clipName) { return clips_.load(clipName); }

double NullAudioBackend::clipSeconds(AudioClip clip) const { return clips_.seconds(clip); }

std::int64_t NullAudioBackend::clipSamples(AudioClip clip) const { return clips_.frames(clip); }

int NullAudioBackend::clipSampleRate(AudioClip clip) const { return clips_.sampleRate(clip); }

AudioChannel NullAudioBackend::createChannel(AudioClip clip, float volume) {
  if (!clips_.get(clip)) return kNoChannel;
  return channels_.create(clip, volume);
}

void NullAudioBackend::destroyChannel(AudioChannel channel) { channels_.erase(channel); }

void NullAudioBackend::play(AudioChannel channel, bool loop) {
  Channel* c = channels_.find(channel);
  if (!c) return;
  c->loop = loop;
  c->started = true;
  c->startedAt = now_;
}

void NullAudioBackend::stop(AudioChannel channel) {
  if (Channel* c = channels_.find(channel)) c->started = false;
}

bool NullAudioBackend::isPlaying(AudioChannel channel) const {
  const Channel* c = channels_.find(channel);
  if (!c || !c->started) return false;
  // A finished one-shot keeps its started switch, so its position stays at the clip's end until
  // stop() or another play().
  return c->loop ? clipSamples(c->clip) > 0 : elapsed(*c) < clipSeconds(c->clip);
}

void NullAudioBackend::setMute(AudioChannel channel, bool mute) {
  if (Channel* c = channels_.find(channel)) c->muted = mute;
}

void NullAudioBackend::setVolume(AudioChannel channel, float volume) {
  if (Channel* c = channels_.find(channel)) c->volume = clampVolume(volume);
}

std::int64_t NullAudioBackend::positionSamples(AudioChannel channel) const {
  const Channel* c = channels_.find(channel);
  if (!c || !c->started) return 0;
  const std::int64_t frames = clipSamples(c->clip);
  if (frames <= 0) return 0;
  // The small addition makes up for rounding: a product of 4409.9999999999 still counts as frame
  // 4410.
  const auto at = static_cast<std::int64_t>(std::floor(elapsed(*c) * clipSampleRate(c->clip) + 1e-9));
  return c->loop ? at % frames : std::min(at, frames);
}

void NullAudioBackend::update(float realSeconds) {
  // The clock never runs backwards, and a single infinite or NaN step would spoil all later
  // elapsed times.
  if (realSeconds > 0 && std::isfinite(realSeconds)) now_ += realSeconds;
}

}  // namespace eng
