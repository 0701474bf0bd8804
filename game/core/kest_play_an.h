#pragma once
// The animation watcher: plays an animator state (or lets its default state run) and calls
// back once the state has reached its end. A persistent singleton.
//
// The end watch is a timed routine that looks at layer 0 every frame from the one after the
// call: when the current state's normalised time reaches 1, the animator is frozen (speed 0,
// so it holds its last frame), the chapter's clickable gate is opened and the callback runs,
// once. One animator is watched at a time: a new call stops the previous watch, whose
// callback then never runs.
#include <functional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "engine/time/scheduler.h"
#include "game/core/ddol_singleton.h"

class KestPlayAn : public eng::Component, public DDOLSingleton<KestPlayAn> {
  VEL_TYPE(KestPlayAn)

 public:
  // ---- state ----
  std::function<void()> myCall;       // runs when the watched state ends
  eng::Ref<eng::Animator> curAn;      // the animator being watched
  eng::Animator::StateInfo stateinfo; // the last state read

  // Plays `stateName` on layer 0 from its start at speed 1 and watches for its end.
  void playAn(eng::Animator* animator, const std::string& stateName, std::function<void()> call);
  // Lets the animator's current state run at speed 1 with the clickable gate closed, and
  // watches for its end.
  void PlayDefaultAni(eng::Animator* animator, std::function<void()> call);

  // A watch is running.
  bool isWatching() const;
  // Stops the watch without its end (the callback does not run).
  void stopWatch();

 private:
  bool begin(eng::Animator* animator, std::function<void()> call, const char* what);
  eng::Routine endWatch(eng::Ref<eng::Animator> an);

  eng::RoutineId watch_ = 0;
};
