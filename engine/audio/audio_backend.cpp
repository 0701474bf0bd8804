/*
 * The non-virtual parts of the backend interface, built on its virtual calls, and the volume
 * clamp.
 */
#include "engine/audio/audio_backend.h"

#include <algorithm>
#include <cmath>

namespace eng {

float clampVolume(float v) {
  // std::clamp would hand a NaN back unchanged, since both of its comparisons are false.
  if (std::isnan(v)) return 0.0f;
  return std::clamp(v, 0.0f, 1.0f);
}

double AudioBackend::positionSeconds(AudioChannel channel) const {
  const int rate = clipSampleRate(channelClip(channel));
  return rate > 0 ? static_cast<double>(positionSamples(channel)) / rate : 0.0;
}

AudioChannel AudioBackend::playClip(AudioClip clip, float volume, bool loop) {
  const AudioChannel ch = createChannel(clip, volume);
  if (ch != kNoChannel) play(ch, loop);
  return ch;
}

}  // namespace eng
