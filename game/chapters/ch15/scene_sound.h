#pragma once
// A sound of one of the chapter's scripted scenes: a signal of the scene's timeline calls play()
// on it at its moment (the stone of the statue grinding as it slides, the bell's stroke). A
// restored scene, its timeline held at its end, fires no signal and so plays nothing.
//
//   { "name": "StoneMove", "components": [ { "type": "SceneSound", "fields": { "clip": "varn_stone_move" } } ] }
//   timeline signal: { "time": 0.3, "receiver": "Scenes/Sounds/StoneMove", "method": "play" }
#include <string>

#include "engine/scene/component.h"

class SceneSound : public eng::Component {
  VEL_TYPE(SceneSound)
  VEL_INVOKABLE(SceneSound)

 public:
  std::string clip;  // a clip of the sound folder, by name

  void fields(eng::FieldVisitor& v) override;
  // One play of the clip, full volume; without a clip, logged.
  void play();
};
