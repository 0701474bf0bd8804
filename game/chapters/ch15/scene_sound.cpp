/*
 * Turns a call of play() into one request to the game's sound hook; an empty clip name is logged,
 * and with no hook set nothing plays.
 */
#include "game/chapters/ch15/scene_sound.h"

#include "engine/scene/scene_object.h"
#include "engine/util/log.h"
#include "game/core/game_hooks.h"

VEL_INVOKES(SceneSound, eng::Component, VEL_CALL(play))

void SceneSound::fields(eng::FieldVisitor& v) { v.field("clip", clip); }

void SceneSound::play() {
  if (clip.empty()) {
    eng::log::warning(object()->path(), " SceneSound: no clip to play");
    return;
  }
  if (GameHooks::playSound) GameHooks::playSound(clip);
}
