#pragma once
// All sound of the game: one background music at a time, one-shot sounds by clip name,
// three interface sounds kept loaded for the run, and one looping drag sound at a time that
// its caller keeps alive frame by frame. The player's sound and music switches apply to
// everything it plays.
//
// Drag-sound protocol of the drag and rotate components: RegisterLoopSnd(name) on press,
// playLoopSnd(n) on every movement frame (n = 0 for the default 4 frames), DisposLoopSnd(name)
// on release. The drag sound stops n + 1 frames after the last playLoopSnd.
//
// Per frame, after all other per-frame work (late update): the sound clock moves on, the
// drag sound's keep-alive counts down, and at most one finished sound is released.
//
// A persistent singleton: AudioManager::Main(), GetInstance() or Instance().
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/null_audio_backend.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "game/core/ddol_singleton.h"
#include "game/frontend/sound.h"

class AudioManager : public eng::Component, public DDOLSingleton<AudioManager> {
  VEL_TYPE(AudioManager)

 public:
  using SoundPtr = std::shared_ptr<Sound>;

  // Volumes of the kept interface sounds and of the music.
  static constexpr float kZoomVolume = 0.65f;
  static constexpr float kPickUpVolume = 0.35f;
  static constexpr float kUIClickVolume = 0.75f;
  static constexpr float kMusicVolume = 0.1f;

  AudioManager();

  static AudioManager* Main() { return Instance(); }
  static AudioManager* GetInstance() { return Instance(); }

  // ---- state ----
  // Clip name -> looping drag sound.
  std::map<std::string, SoundPtr> loopSnd;
  // Clip name -> kept interface sound.
  std::map<std::string, SoundPtr> saveSnd;
  SoundPtr curLoopSnd;
  // Default keep-alive of the drag sound, in frames.
  int sndTimes = 4;
  int curSndTimes = 0;
  // Music muted, sounds muted.
  bool isMusicTemp = false;
  bool isSndTemp = false;
  SoundPtr bgm;
  // Every sound made through NewSound and not yet released, in the order they were made.
  std::vector<SoundPtr> sounds;

  // ---- operations ----
  // Takes the switches from the game state, keeps the three interface sounds and connects
  // the game's sound calls to this manager. Runs once; later calls do nothing.
  void init();
  bool hasInit() const { return hasInit_; }

  SoundPtr RegisterSaveSnd(const std::string& sndName, float v);
  // A new sound with its channel (not started).
  SoundPtr NewSound(const std::string& soundName, bool loop, std::function<void()> callback, float v);
  // Adds the sound to `sounds` (once) with a channel at volume v. A silent sound is not added.
  void RegisterSound(const SoundPtr& sound, float v);
  // NewSound, started, muted by the sound switch. The caller may keep it to stop or finish it.
  SoundPtr PlayNewSound(const std::string& soundName, bool loop = false, std::function<void()> callback = nullptr,
                        float v = 1.0f);
  // Finishes the current music and starts this one, looping, muted by the music switch.
  void PlayGameBG(const std::string& bgName, float v);

  void RegisterLoopSnd(const std::string& sndName);
  // Keeps the drag sound going for curTimes more frames (0: sndTimes); starts it if stopped.
  void playLoopSnd(int curTimes = 0);
  void DisposLoopSnd(const std::string& sndName);
  // `times` times: wait `seg` seconds, then play the one-shot.
  void playLongSegSnd(const std::string& sndName, float seg, int times);

  void changeSndState(bool ismute);
  void changeMusicState(bool ismute);

  void PlayPickUp();
  void PlayUIClick();
  // The interface click of the run's audio manager (nothing without one).
  static void uiClick() {
    if (AudioManager* a = Instance()) a->PlayUIClick();
  }
  void playZoom();
  void PlayHint();
  void PlayGameWin();
  void PlayClick() {}
  void PlayUseItem() {}
  void showInfo() {}

  // The sound backend: the platform's, or a silent one of the manager's own.
  eng::AudioBackend* backend() const;

  void awake() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  eng::Routine longSegRoutine(std::string sndName, float seg, int times);
  float checkedVolume(float v, const std::string& what) const;
  // Plays a kept interface sound from its start (nothing when it is not kept).
  void restartKept(std::string_view sndName);
  void forget(const SoundPtr& sound);
  void releaseChannel(Sound& sound);
  void keepAliveTick();
  void cleanUpTick();

  mutable eng::AudioBackend* backend_ = nullptr;
  mutable std::unique_ptr<eng::NullAudioBackend> ownBackend_;
  bool hasInit_ = false;
};
