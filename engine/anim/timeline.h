#pragma once
// A timeline player: tracks of clips laid out in time, and signals.
//
// Scene fields:
//   "duration": s (0 = the end of the last clip or signal), "playOnAwake": false,
//   "tracks": [ { "kind": "animation" | "clip" | "activation", "target": object,
//                 "clips": [ { "start": s, "duration": s, "state": text, "behaviour": text,
//                              "ref": object } ] } ]
//   "signals": [ { "time": s, "receiver": object, "method": text } ]
//
// Tracks:
//   animation   scrubs the target's Animator: while a clip covers the time, its state ("" =
//               the animator's current one) is put at (time - start) / duration and applied;
//               a scrubbed animator stays where the timeline put it (it does not run on by
//               itself) until stop(), or until code plays it or sets its speed or a trigger;
//   clip        drives a registered clip kind ("behaviour", see timeline_clip.h) with the
//               clip's exposed reference "ref";
//   activation  shows the target while any clip covers the time, hides it otherwise.
// A clip covers [start, start + duration]. A clip whose end was passed since the last
// evaluation (or, after a graph start, lies wholly before the time) gets one last frame at its
// own end first, so the end pose is exact after a jump.
//
// Each frame while playing: time += dt * rootSpeed(); signals passed in (previous, now] fire
// (the first frame after setTime()/stop() or a fresh start also takes a signal lying exactly at
// the start time); tracks are evaluated. At the end the time stays at duration(), the last
// frame is held and isPlaying() turns false. A signal calls invokeNow(method) on the first
// component of the receiver whose invoke table has the method.
//
// jumpTo(t) puts the timeline at t and applies that frame at once. With
// SkippedSignals::Fire the signals the jump passes over run first, in time order, each once:
// those after the time it leaves (and one lying exactly there when the timeline has not
// passed it yet) up to and including t. A restored room uses it to show what its live
// play left behind when a timeline's signals changed the room. Playing on from t fires
// none of them again; stop() and pause() fire nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/timeline_clip.h"
#include "engine/scene/component.h"

namespace eng {

class Animator;

struct TimelineClip {
  float start = 0;
  float duration = 0;
  std::string state;      // animation tracks
  std::string behaviour;  // clip tracks
  Ref<SceneObject> ref;   // clip tracks: the exposed scene reference
  void fields(FieldVisitor& v);
};

struct TimelineTrack {
  std::string kind;
  Ref<SceneObject> target;
  std::vector<TimelineClip> clips;
  void fields(FieldVisitor& v);
};

struct TimelineSignal {
  float time = 0;
  Ref<SceneObject> receiver;
  std::string method;
  void fields(FieldVisitor& v);
};

class Timeline : public Component {
  VEL_TYPE(Timeline)

 public:
  // What a jump does with the signals between the time it leaves and the time it goes to.
  enum class SkippedSignals { Silent, Fire };

  Timeline();
  ~Timeline() override;

  // Scene data ("duration" is authoredDuration; duration() gives the effective one).
  float authoredDuration = 0;
  bool playOnAwake = false;
  std::vector<TimelineTrack> tracks;
  std::vector<TimelineSignal> signals;

  void fields(FieldVisitor& v) override;
  void awake() override;
  void update() override;
  void onDestroy() override;

  // Plays on from time() (the graph starts first when it is not running). At the end it
  // stops there, holding the last frame.
  void play();
  // Stops advancing; time and graph stay.
  void pause();
  // Stops, ends the graph (the next play or evaluate starts it again) and puts time at 0.
  // Nothing is applied.
  void stop();
  bool isPlaying() const { return playing_; }

  double time() const { return time_; }
  // Moves the time without firing signals or applying anything (clamped to [0, duration()]).
  void setTime(double t);
  double duration() const;
  // Applies every track at time() now (starting the graph if it is not running).
  void evaluate();
  // Moves the time to t (clamped to [0, duration()]) and applies that frame now; with Fire,
  // the signals passed over run first (see the top of this file). A signal that moves,
  // stops or destroys the timeline ends the jump there.
  void jumpTo(double t, SkippedSignals signals = SkippedSignals::Silent);
  float rootSpeed() const { return rootSpeed_; }
  // 0 holds the time while playing; a negative speed is logged and read as 0.
  void setRootSpeed(float s);

  bool graphRunning() const { return graphRunning_; }
  // Rebuilds what was resolved at awake after tracks or signals were changed from code.
  void rebind();

 private:
  enum class Kind { Animation, Clip, Activation };
  struct BoundClip {
    const TimelineClip* clip;
    double start, end;
    int state = -1;  // animation: state index, -1 = current
    std::unique_ptr<TimelineClipBehaviour> behaviour;  // clip tracks, while the graph runs
  };
  struct BoundTrack {
    Kind kind;
    Ref<SceneObject> target;
    Ref<Animator> animator;
    std::vector<BoundClip> clips;  // by start time
  };

  void ensureBound();
  void bind();
  void startGraph();
  void endGraph();
  void fireSignals(double from, double to, bool inclusive);
  void apply(double t);
  std::string where() const;

  std::vector<BoundTrack> bound_;
  std::vector<const TimelineSignal*> signalOrder_;  // by time
  double computedDuration_ = 0;
  double time_ = 0;
  double lastApplied_ = 0;
  bool appliedSinceStart_ = false;
  float rootSpeed_ = 1;
  bool playing_ = false;
  bool graphRunning_ = false;
  bool startInclusive_ = true;
  bool isBound_ = false;
  unsigned generation_ = 0;  // bumped by play/pause/stop/setTime, so a signal can interrupt
};

}  // namespace eng
