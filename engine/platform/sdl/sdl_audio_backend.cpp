/*
 * Plays sounds through SDL_mixer once open() has succeeded; until then calls are forwarded to a
 * null backend. An engine channel is a lasting record of clip, volume and mute, while a mixer
 * channel is only lent to it by play(). The owner table records who was lent which mixer channel
 * last, and halting, volume changes and the playing test consult it before touching the mixer.
 * Positions come from a steady clock started in play(), not from the mixer.
 */
#include "engine/platform/sdl/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/audio/channel_table.h"
#include "engine/audio/clip_catalog.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/util/log.h"

namespace eng {

namespace {
// Sizes both the mixer's channel pool and the owner table, so a mixer channel from 0 to 63 is a
// valid index into owner.
constexpr int kMixChannels = 64;
using Clock = std::chrono::steady_clock;
}  // namespace

struct SdlAudioBackend::Impl {
  explicit Impl(const std::string& folder) : silent(folder), clips(folder) {}

  struct Channel : ChannelState {
    int mix = -1;  // the mixer channel of the latest play
    Clock::time_point startedAt{};
  };

  // Still sounding on the mixer channel it was given (a finished one-shot's mixer channel
  // may have gone to another channel since).
  bool sounding(AudioChannel id, const Channel& c) const {
    return c.started && c.mix >= 0 && owner[static_cast<std::size_t>(c.mix)] == id && Mix_Playing(c.mix) != 0;
  }
  // The owner test keeps a stale number from cutting off someone else's sound: if A finished on
  // mixer channel 3 and B now plays there, halting A only resets A's own mix.
  void halt(AudioChannel id, Channel& c) {
    if (c.mix >= 0 && owner[static_cast<std::size_t>(c.mix)] == id) {
      Mix_HaltChannel(c.mix);
      owner[static_cast<std::size_t>(c.mix)] = kNoChannel;
    }
    c.mix = -1;
  }
  void applyVolume(AudioChannel id, const Channel& c) {
    // The volume is scaled to the mixer's integer range, where MIX_MAX_VOLUME is 128: 0.5 becomes
    // 64. Muting leaves c.volume untouched.
    if (c.mix >= 0 && owner[static_cast<std::size_t>(c.mix)] == id)
      Mix_Volume(c.mix, c.muted ? 0 : static_cast<int>(std::lround(c.volume * MIX_MAX_VOLUME)));
  }
  Mix_Chunk* chunk(AudioClip clip) {
    const auto* e = clips.get(clip);
    if (!e) return nullptr;
    // Clip ids start at 1, so clip 3 lives in slot 2. The get() above has already turned away ids
    // unknown to the catalog.
    const std::size_t i = static_cast<std::size_t>(clip) - 1;
    if (i >= chunks.size()) chunks.resize(i + 1, nullptr);
    if (!chunks[i]) {
      // A failed decode leaves the slot null, so the next play of the clip tries again and logs
      // again.
      chunks[i] = Mix_LoadWAV(e->path.c_str());
      if (!chunks[i]) log::errorIn("audio", "sound clip \"Sounds/", e->name, "\" (", e->path, ") cannot be decoded: ", Mix_GetError());
    }
    return chunks[i];
  }

  NullAudioBackend silent;  // everything, while there is no device
  ClipCatalog clips;
  bool open = false;
  bool ownsSdlAudio = false;
  bool warnedFull = false;
  std::vector<Mix_Chunk*> chunks;  // by clip id - 1; null until decoded
  ChannelTable<Channel> channels;
  // An entry is not cleared when a sound ends by itself, so ownership alone does not mean the
  // channel is sounding.
  std::vector<AudioChannel> owner = std::vector<AudioChannel>(kMixChannels, kNoChannel);
};

SdlAudioBackend::SdlAudioBackend(std::string soundsFolder) : impl_(std::make_unique<Impl>(soundsFolder)) {}

SdlAudioBackend::~SdlAudioBackend() {
  // Nothing to undo when not open: a failed open() has already released what it started.
  if (!impl_->open) return;
  // Playback stops before the chunks are freed, and they are freed before the mixer closes, since
  // a playing channel reads from its chunk.
  Mix_HaltChannel(-1);
  for (Mix_Chunk* c : impl_->chunks)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
  if (impl_->ownsSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::open() {
  Impl& m = *impl_;
  if (m.open) return true;
  if (m.silent.channelCount() > 0) {
    log::warningIn("audio", "the sound device is opened after channels were made; they stay silent");
  }
  // Audio that was already initialised belongs to someone else; ownsSdlAudio stays false and the
  // destructor leaves the subsystem running.
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      log::warningIn("audio", "no sound device (", SDL_GetError(), "): sounds are silent");
      return false;
    }
    m.ownsSdlAudio = true;
  }
  Mix_Init(MIX_INIT_OGG);  // WAV needs nothing; Ogg support is optional
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log::warningIn("audio", "the sound device cannot be opened (", Mix_GetError(), "): sounds are silent");
    Mix_Quit();
    if (m.ownsSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m.ownsSdlAudio = false;
    return false;
  }
  Mix_AllocateChannels(kMixChannels);
  m.open = true;
  log::infoIn("audio", "sound device open: ", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?",
              ", ", kMixChannels, " channels");
  return true;
}

bool SdlAudioBackend::isOpen() const { return impl_->open; }

AudioClip SdlAudioBackend::loadClip(std::string_view clipName) {
  if (!impl_->open) return impl_->silent.loadClip(clipName);
  return impl_->clips.load(clipName);
}

double SdlAudioBackend::clipSeconds(AudioClip clip) const {
  if (!impl_->open) return impl_->silent.clipSeconds(clip);
  return impl_->clips.seconds(clip);
}

std::int64_t SdlAudioBackend::clipSamples(AudioClip clip) const {
  if (!impl_->open) return impl_->silent.clipSamples(clip);
  return impl_->clips.frames(clip);
}

int SdlAudioBackend::clipSampleRate(AudioClip clip) const {
  if (!impl_->open) return impl_->silent.clipSampleRate(clip);
  return impl_->clips.sampleRate(clip);
}

AudioChannel SdlAudioBackend::createChannel(AudioClip clip, float volume) {
  Impl& m = *impl_;
  if (!m.open) return m.silent.createChannel(clip, volume);
  // A clip the catalog does not know gets no channel, so channels in the table start out with a
  // valid clip.
  if (!m.clips.get(clip)) return kNoChannel;
  return m.channels.create(clip, volume);
}

void SdlAudioBackend::destroyChannel(AudioChannel channel) {
  Impl& m = *impl_;
  if (!m.open) return m.silent.destroyChannel(channel);
  if (Impl::Channel* c = m.channels.find(channel)) {
    m.halt(channel, *c);
    m.channels.erase(channel);
  }
}

bool SdlAudioBackend::hasChannel(AudioChannel channel) const {
  if (!impl_->open) return impl_->silent.hasChannel(channel);
  return impl_->channels.has(channel);
}

AudioClip SdlAudioBackend::channelClip(AudioChannel channel) const {
  if (!impl_->open) return impl_->silent.channelClip(channel);
  return impl_->channels.clipOf(channel);
}

int SdlAudioBackend::channelCount() const {
  if (!impl_->open) return impl_->silent.channelCount();
  return impl_->channels.size();
}

void SdlAudioBackend::play(AudioChannel channel, bool loop) {
  Impl& m = *impl_;
  if (!m.open) return m.silent.play(channel, loop);
  Impl::Channel* c = m.channels.find(channel);
  if (!c) return;
  // Replaying restarts the sound: the old mixer channel is given back first, so the two runs
  // cannot overlap. It also leaves mix at -1, which marks a silent run if playback fails below.
  m.halt(channel, *c);
  c->loop = loop;
  c->started = true;
  // Set before decoding and mixing, so that a sound that fails there still has a running position
  // and an end.
  c->startedAt = Clock::now();
  Mix_Chunk* chunk = m.chunk(c->clip);
  if (!chunk) return;  // plays as silence; the position still runs
  // The first -1 asks for any free mixer channel; the last argument counts repeats, -1 being
  // endless and 0 a single run.
  const int mix = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (mix < 0 || mix >= kMixChannels) {
    // One warning per run of dropped sounds; the next successful play arms it again.
    if (!m.warnedFull) log::warningIn("audio", "no free mixing channel (", Mix_GetError(), "); a sound is dropped");
    m.warnedFull = true;
    return;
  }
  m.warnedFull = false;
  c->mix = mix;
  m.owner[static_cast<std::size_t>(mix)] = channel;
  // Volume belongs to the mixer channel and outlives a sound, so without this the new one would
  // inherit the previous user's level or mute.
  m.applyVolume(channel, *c);
}

void SdlAudioBackend::stop(AudioChannel channel) {
  Impl& m = *impl_;
  if (!m.open) return m.silent.stop(channel);
  if (Impl::Channel* c = m.channels.find(channel)) {
    m.halt(channel, *c);
    // Separates a stopped channel from a finished one: positionSamples() gives 0 for the first and
    // the full length for the second.
    c->started = false;
  }
}

bool SdlAudioBackend::isPlaying(AudioChannel channel) const {
  const Impl& m = *impl_;
  if (!m.open) return m.silent.isPlaying(channel);
  const Impl::Channel* c = m.channels.find(channel);
  if (!c || !c->started) return false;
  if (c->mix < 0) {
    // A clip that could not be decoded, or a dropped play: it runs silently for its length.
    const double len = clipSeconds(c->clip);
    // A silent loop counts as playing until stopped, unless its clip has no length.
    return c->loop ? len > 0 : std::chrono::duration<double>(Clock::now() - c->startedAt).count() < len;
  }
  return m.sounding(channel, *c);
}

bool SdlAudioBackend::isLooping(AudioChannel channel) const {
  if (!impl_->open) return impl_->silent.isLooping(channel);
  return impl_->channels.isLooping(channel);
}

void SdlAudioBackend::setMute(AudioChannel channel, bool mute) {
  Impl& m = *impl_;
  if (!m.open) return m.silent.setMute(channel, mute);
  if (Impl::Channel* c = m.channels.find(channel)) {
    c->muted = mute;
    m.applyVolume(channel, *c);
  }
}

bool SdlAudioBackend::isMuted(AudioChannel channel) const {
  if (!impl_->open) return impl_->silent.isMuted(channel);
  return impl_->channels.isMuted(channel);
}

void SdlAudioBackend::setVolume(AudioChannel channel, float volume) {
  Impl& m = *impl_;
  if (!m.open) return m.silent.setVolume(channel, volume);
  if (Impl::Channel* c = m.channels.find(channel)) {
    c->volume = clampVolume(volume);
    m.applyVolume(channel, *c);
  }
}

float SdlAudioBackend::volume(AudioChannel channel) const {
  if (!impl_->open) return impl_->silent.volume(channel);
  return impl_->channels.volumeOf(channel);
}

std::int64_t SdlAudioBackend::positionSamples(AudioChannel channel) const {
  const Impl& m = *impl_;
  if (!m.open) return m.silent.positionSamples(channel);
  const Impl::Channel* c = m.channels.find(channel);
  if (!c || !c->started) return 0;
  const std::int64_t frames = clipSamples(c->clip);
  // Also keeps the modulo below from dividing by zero.
  if (frames <= 0) return 0;
  if (!c->loop && !isPlaying(channel)) return frames;  // played to its end
  const double t = std::chrono::duration<double>(Clock::now() - c->startedAt).count();
  const auto at = static_cast<std::int64_t>(t * clipSampleRate(c->clip));
  // A loop of 44100 frames at 44100 Hz, 2.5 s after its start, gives 110250 % 44100 = 22050. A
  // one-shot is capped because the clock can pass the clip's length while the mixer is still
  // finishing it.
  return c->loop ? at % frames : std::min(at, frames);
}

void SdlAudioBackend::update(float realSeconds) {
  // Only the null backend has to be told of passing time; with a device open, the steady clock
  // supplies it.
  if (!impl_->open) impl_->silent.update(realSeconds);
}

}  // namespace eng
