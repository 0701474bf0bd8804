/*
 * Creates, starts, mutes and releases the game's sounds. Sounds made by NewSound that have a clip
 * sit in the shared list `sounds` until they finish or are dropped, while the kept ones live only
 * in saveSnd and so escape the per-frame cleanup. Two mute flags, one for sounds and one for
 * music, are applied again whenever something starts or a switch changes. init must run before the
 * kept sounds and the GameHooks calls have any effect.
 */
#include "game/frontend/audio_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/time/scheduler.h"
#include "engine/util/log.h"
#include "game/core/game_hooks.h"
#include "game/core/kest_data.h"
#include "game/frontend/sound_names.h"

namespace {

struct KeptSound {
  std::string_view name;
  float volume;
};
constexpr KeptSound kKeptSounds[] = {
    {sound_names::kZoom, AudioManager::kZoomVolume},
    {sound_names::kPickUp, AudioManager::kPickUpVolume},
    {sound_names::kUIClick, AudioManager::kUIClickVolume},
};

}  // namespace

AudioManager::AudioManager() { setProcess(kLateUpdate); }

// The first answer is cached, the silent fallback included, so the platform is asked only once.
// The cached members are mutable because this runs from a const method.
eng::AudioBackend* AudioManager::backend() const {
  if (backend_) return backend_;
  eng::World* w = object() && object()->world() ? object()->world() : eng::World::current();
  backend_ = w ? w->platform().audio() : nullptr;
  if (!backend_) {
    ownBackend_ = std::make_unique<eng::NullAudioBackend>();
    backend_ = ownBackend_.get();
    eng::log::infoIn("audio", "AudioManager: the platform has no sound; sounds are silent");
  }
  return backend_;
}

// Settles the backend early, because releaseChannel reads backend_ directly.
void AudioManager::awake() { backend(); }

// ---- start-up ----

void AudioManager::init() {
  if (hasInit_) return;
  hasInit_ = true;
  if (KestData* data = KestData::Instance()) {
    // The game state holds "on" switches and this class holds mute flags, hence the negation.
    // Without a game state both flags keep their values, false by default.
    isSndTemp = !data->isSndOn;
    isMusicTemp = !data->isMusicOn;
  }
  for (const KeptSound& k : kKeptSounds) RegisterSaveSnd(std::string(k.name), k.volume)->Mute(isSndTemp);

  // The hooks capture nothing and look the manager up on each call, so they do nothing when there
  // is none.
  GameHooks::playSound = [](const std::string& n) {
    if (AudioManager* m = existing()) m->PlayNewSound(n, false, nullptr, 1.0f);
  };
  GameHooks::playGameBG = [](const std::string& n, float v) {
    if (AudioManager* m = existing()) m->PlayGameBG(n, v);
  };
  GameHooks::playZoom = [] {
    if (AudioManager* m = existing()) m->playZoom();
  };
  GameHooks::playPickUp = [] {
    if (AudioManager* m = existing()) m->PlayPickUp();
  };
  GameHooks::playUseItem = [] {
    if (AudioManager* m = existing()) m->PlayUseItem();
  };
  GameHooks::playClick = [] {
    if (AudioManager* m = existing()) m->PlayClick();
  };
}

// ---- making sounds ----

float AudioManager::checkedVolume(float v, const std::string& what) const {
  if (std::isnan(v)) eng::log::warningIn("audio", "AudioManager: the volume of \"", what, "\" is not a number; 0 is used");
  return eng::clampVolume(v);
}

AudioManager::SoundPtr AudioManager::RegisterSaveSnd(const std::string& sndName, float v) {
  auto s = std::make_shared<Sound>(this, sndName);
  s->needDispos = false;
  s->makeChannel(checkedVolume(v, sndName));
  // The replaced sound is not in `sounds`, so its channel must be given back here, before its map
  // entry is overwritten.
  if (auto it = saveSnd.find(sndName); it != saveSnd.end() && it->second) releaseChannel(*it->second);
  saveSnd[sndName] = s;
  return s;
}

AudioManager::SoundPtr AudioManager::NewSound(const std::string& soundName, bool loop, std::function<void()> callback,
                                              float v) {
  auto s = std::make_shared<Sound>(this, soundName);
  RegisterSound(s, v);
  s->loop = loop;
  s->callback = std::move(callback);
  return s;
}

void AudioManager::RegisterSound(const SoundPtr& sound, float v) {
  if (!sound) return;
  if (std::find(sounds.begin(), sounds.end(), sound) != sounds.end()) return;
  sound->audioManager = this;
  if (!sound->hasClip()) return;  // silence has nothing to release later
  sounds.push_back(sound);
  // A sound that already has a channel keeps it, and v is then ignored.
  if (sound->source == eng::kNoChannel) sound->makeChannel(checkedVolume(v, sound->clipName));
}

AudioManager::SoundPtr AudioManager::PlayNewSound(const std::string& soundName, bool loop,
                                                  std::function<void()> callback, float v) {
  SoundPtr s = NewSound(soundName, loop, std::move(callback), v);
  s->playing(true);
  s->Mute(isSndTemp);
  return s;
}

void AudioManager::PlayGameBG(const std::string& bgName, float v) {
  if (bgm) {
    bgm->Finish();
    forget(bgm);
  }
  bgm = PlayNewSound(bgName, true, nullptr, v);
  // PlayNewSound has just applied the sound switch, and this puts the music switch in its place:
  // with sounds off and music on, the music ends up unmuted.
  bgm->Mute(isMusicTemp);
}

// ---- the drag sound ----

void AudioManager::RegisterLoopSnd(const std::string& sndName) {
  // The reference points into the map, so a new sound is stored under its name and a second press
  // with that name reuses it.
  SoundPtr& s = loopSnd[sndName];
  if (!s) s = NewSound(sndName, true, nullptr, 1.0f);
  curLoopSnd = s;
  curLoopSnd->Mute(isSndTemp);
}

void AudioManager::playLoopSnd(int curTimes) {
  if (!curLoopSnd) return;
  curSndTimes = curTimes == 0 ? sndTimes : curTimes;
  if (!curLoopSnd->playing()) curLoopSnd->PlayOrPause(true);
}

void AudioManager::DisposLoopSnd(const std::string& sndName) {
  if (auto it = loopSnd.find(sndName); it != loopSnd.end()) {
    SoundPtr s = it->second;
    loopSnd.erase(it);
    if (s) {
      releaseChannel(*s);
      forget(s);
    }
  }
  // A current drag sound of another name loses its keep-alive here: it stops rather than
  // looping on unattended (it stays registered under its name).
  if (curLoopSnd && curLoopSnd->playing()) curLoopSnd->PlayOrPause(false);
  curLoopSnd = nullptr;
}

void AudioManager::playLongSegSnd(const std::string& sndName, float seg, int times) {
  if (times <= 0) return;
  world().scheduler().start(this, longSegRoutine(sndName, seg, times));
}

// The name is taken by value because the routine outlives the call that started it. The wait comes
// first: seg 0.5 and times 3 play at about 0.5, 1.0 and 1.5 seconds.
eng::Routine AudioManager::longSegRoutine(std::string sndName, float seg, int times) {
  for (int i = 0; i < times; ++i) {
    co_await eng::waitSeconds(seg);
    PlayNewSound(sndName, false, nullptr, 1.0f);
  }
}

// ---- switches ----

void AudioManager::changeSndState(bool ismute) {
  isSndTemp = ismute;
  for (const SoundPtr& s : sounds) s->Mute(ismute);
  for (auto& [name, s] : saveSnd)
    if (s) s->Mute(isSndTemp);
  if (curLoopSnd) curLoopSnd->Mute(isSndTemp);
  // The music is in `sounds` as well, so the loop above gave it the sound switch; this must come
  // last to restore its own.
  changeMusicState(isMusicTemp);
}

void AudioManager::changeMusicState(bool ismute) {
  isMusicTemp = ismute;
  // With no music only the flag is stored, and PlayGameBG applies it to the next piece.
  if (!bgm) return;
  if (!ismute) {
    // Muting never pauses the music, but unmuting also starts music that is not playing.
    if (!bgm->playing()) bgm->PlayOrPause(true);
    bgm->Mute(false);
  } else {
    bgm->Mute(true);
  }
}

// ---- interface sounds ----

void AudioManager::restartKept(std::string_view sndName) {
  if (auto it = saveSnd.find(std::string(sndName)); it != saveSnd.end() && it->second) it->second->restart();
}

void AudioManager::PlayPickUp() { restartKept(sound_names::kPickUp); }

void AudioManager::PlayUIClick() { restartKept(sound_names::kUIClick); }

void AudioManager::playZoom() { restartKept(sound_names::kZoom); }

void AudioManager::PlayHint() { PlayNewSound(std::string(sound_names::kHint), false, nullptr, 1.0f); }

void AudioManager::PlayGameWin() { PlayNewSound(std::string(sound_names::kGameWin), false, nullptr, 1.0f); }

// ---- per frame ----

void AudioManager::lateUpdate() {
  // Unscaled time keeps the sound clock independent of the game's time scale.
  backend()->update(world().time().unscaledDeltaTime);
  keepAliveTick();
  cleanUpTick();
}

void AudioManager::keepAliveTick() {
  if (!curLoopSnd) return;
  // A count of 4 reaches -1 after five late updates, and the sixth stops the sound. The late
  // update in the frame of the playLoopSnd call is the first of these.
  if (curSndTimes >= 0)
    --curSndTimes;
  else if (curLoopSnd->playing())
    curLoopSnd->PlayOrPause(false);
}

void AudioManager::cleanUpTick() {
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    if (!sounds[i]->finished()) continue;
    // The copy is needed: forget erases from `sounds` while comparing with its argument, which
    // must not refer to an element of that same vector.
    SoundPtr s = sounds[i];
    s->Finish();
    forget(s);
    return;
  }
}

void AudioManager::forget(const SoundPtr& sound) { std::erase(sounds, sound); }

// Clearing the source makes a second release do nothing. onDestroy relies on this, since the music
// and the drag sounds are held both in `sounds` and in their own members.
void AudioManager::releaseChannel(Sound& sound) {
  if (sound.source != eng::kNoChannel && backend_) backend_->destroyChannel(sound.source);
  sound.source = eng::kNoChannel;
}

void AudioManager::onDestroy() {
  // The backend outlives this manager: give back every channel it holds.
  for (const SoundPtr& s : sounds) releaseChannel(*s);
  for (auto& [name, s] : saveSnd)
    if (s) releaseChannel(*s);
  for (auto& [name, s] : loopSnd)
    if (s) releaseChannel(*s);
  if (bgm) releaseChannel(*bgm);
  sounds.clear();
  saveSnd.clear();
  loopSnd.clear();
  bgm = nullptr;
  curLoopSnd = nullptr;
  // A manager that never ran init leaves the hooks alone, as they may belong to another one.
  if (hasInit_) {
    GameHooks::playSound = {};
    GameHooks::playGameBG = {};
    GameHooks::playZoom = {};
    GameHooks::playPickUp = {};
    GameHooks::playUseItem = {};
    GameHooks::playClick = {};
  }
}
