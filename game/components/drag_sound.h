#pragma once
// The drag components' sounds, through the audio manager: the looping drag sound kept alive
// frame by frame (register on turn-on, keep it playing for n more frames while the part
// moves, dispose when done) and the touch object's one-shots. A clip missing from the sound
// folder is logged by the audio layer and stays silent.
#include <string>

namespace drag_sound {

void registerLoop(const std::string& name);
// Keeps the registered loop playing for `frames` more frames (0: the manager's default).
void keepPlaying(int frames);
void disposeLoop(const std::string& name);

}  // namespace drag_sound
