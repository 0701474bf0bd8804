/*
 * Passes loop requests on to the audio manager; when there is no instance, the three calls do
 * nothing and log nothing here.
 */
#include "game/components/drag_sound.h"

#include "game/frontend/audio_manager.h"

namespace drag_sound {

void registerLoop(const std::string& name) {
  if (AudioManager* m = AudioManager::Instance()) m->RegisterLoopSnd(name);
}

void keepPlaying(int frames) {
  if (AudioManager* m = AudioManager::Instance()) m->playLoopSnd(frames);
}

void disposeLoop(const std::string& name) {
  if (AudioManager* m = AudioManager::Instance()) m->DisposLoopSnd(name);
}

}  // namespace drag_sound
