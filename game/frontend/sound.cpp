/*
 * Drives one clip through a channel of the audio backend, which is reached through the manager
 * reference on each use. The constructor only loads the clip; makeChannel must run before anything
 * can play, and until then play and stop requests do nothing. A one-shot is polled with finished
 * and closed with Finish.
 */
#include "game/frontend/sound.h"

#include "game/frontend/audio_manager.h"

Sound::Sound(AudioManager* manager, const std::string& clipName_)
    : audioManager(manager), name("Sounds/" + clipName_), clipName(clipName_) {
  if (eng::AudioBackend* b = backend()) clip = b->loadClip(clipName);
}

Sound::~Sound() { destroyChannel(); }

eng::AudioBackend* Sound::backend() const {
  AudioManager* m = audioManager.get();
  return m ? m->backend() : nullptr;
}

bool Sound::playing() const {
  eng::AudioBackend* b = backend();
  return b && source != eng::kNoChannel && b->isPlaying(source);
}

void Sound::playing(bool on) {
  if (!on) {
    PlayOrPause(false);
    return;
  }
  // Registration comes first because it supplies the channel PlayOrPause needs. It is skipped when
  // no shared_ptr owns this sound.
  if (AudioManager* m = audioManager.get())
    if (auto self = weak_from_this().lock()) m->RegisterSound(self, 1.0f);
  PlayOrPause(true);
}

void Sound::PlayOrPause(bool play) {
  eng::AudioBackend* b = backend();
  if (!b || source == eng::kNoChannel) return;
  if (!play || b->isPlaying(source)) {
    b->stop(source);
    return;
  }
  b->play(source, loop);
  started_ = true;
}

void Sound::restart() {
  eng::AudioBackend* b = backend();
  if (!b || source == eng::kNoChannel) return;
  b->stop(source);
  b->play(source, loop);
  started_ = true;
}

float Sound::progress() const {
  eng::AudioBackend* b = backend();
  if (!b || source == eng::kNoChannel || clip == eng::kNoClip) return 0.0f;
  const auto length = b->clipSamples(clip);
  if (length <= 0) return 0.0f;
  // Divided as doubles because a float cannot hold every sample count above 16777216. Position
  // 22050 of 44100 gives 0.5.
  return static_cast<float>(static_cast<double>(b->positionSamples(source)) / static_cast<double>(length));
}

bool Sound::finished() {
  if (loop) return false;
  ++checkTimes;
  eng::AudioBackend* b = backend();
  if (!b || source == eng::kNoChannel) return true;  // nothing left to wait for
  if (progress() >= 1.0f) return true;
  // A channel that has not moved yet is not cut while it plays; one that was started and
  // has stopped is done, and one that never started is let go after three looks.
  if (b->isPlaying(source)) return false;
  // For a channel that never started, the first three looks answer false and the fourth true.
  return started_ || checkTimes > 3;
}

void Sound::Finish() {
  if (eng::AudioBackend* b = backend(); b && source != eng::kNoChannel) b->stop(source);
  if (callback) {
    // The callback is emptied before it runs, so a nested Finish cannot run it twice.
    auto fn = std::move(callback);
    callback = nullptr;
    fn();
  }
  if (needDispos) destroyChannel();
}

void Sound::Mute(bool v) {
  if (eng::AudioBackend* b = backend(); b && source != eng::kNoChannel) b->setMute(source, v);
}

void Sound::makeChannel(float volume) {
  eng::AudioBackend* b = backend();
  if (!b || source != eng::kNoChannel || clip == eng::kNoClip) return;
  source = b->createChannel(clip, volume);
}

void Sound::destroyChannel() {
  if (source == eng::kNoChannel) return;
  if (eng::AudioBackend* b = backend()) b->destroyChannel(source);
  // Cleared even when the backend is gone, so a second call, such as the destructor's, does
  // nothing.
  source = eng::kNoChannel;
}
