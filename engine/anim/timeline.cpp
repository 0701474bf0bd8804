/*
 * Turns authored tracks and signals into timed playback on scene objects, animators and clip
 * behaviours. bind() checks the scene data and builds sorted lists, startGraph() creates the clip
 * behaviours, and update() then moves the time, fires the signals it crossed and applies the
 * tracks. The sorted lists point into the authored vectors, so changing those from code calls for
 * rebind(). Signals can call back into the timeline, so the methods that fire them compare a
 * generation counter afterwards to see whether the time or play state was changed under them.
 */
#include "engine/anim/timeline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/animator.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"

namespace eng {

namespace {
constexpr const char* kChannel = "anim";
}  // namespace

// Values are taken as they come here; bind() is where unusable ones are logged and left out.
void TimelineClip::fields(FieldVisitor& v) {
  v.field("start", start);
  v.field("duration", duration);
  v.field("state", state);
  v.field("behaviour", behaviour);
  v.field("ref", ref);
}

void TimelineTrack::fields(FieldVisitor& v) {
  v.field("kind", kind);
  v.field("target", target);
  v.field("clips", clips);
}

void TimelineSignal::fields(FieldVisitor& v) {
  v.field("time", time);
  v.field("receiver", receiver);
  v.field("method", method);
}

Timeline::Timeline() { setProcess(kUpdate); }
Timeline::~Timeline() = default;

void Timeline::fields(FieldVisitor& v) {
  v.field("duration", authoredDuration);
  v.field("playOnAwake", playOnAwake);
  v.field("tracks", tracks);
  v.field("signals", signals);
}

std::string Timeline::where() const {
  return std::string("Timeline on ") + (object() ? object()->path() : std::string("?"));
}

void Timeline::ensureBound() {
  if (!isBound_) bind();
}

// The graph must end before bind() clears the bound tracks, because endGraph() walks them to
// release the animators. Time and the playing flag are kept, apart from the clamp to a shorter
// duration.
void Timeline::rebind() {
  const bool wasRunning = graphRunning_;
  endGraph();
  bind();
  if (wasRunning) startGraph();
}

void Timeline::bind() {
  // Set first, so that the duration() calls at the end of this method read the freshly computed
  // value instead of scanning the layout.
  isBound_ = true;
  bound_.clear();
  signalOrder_.clear();
  computedDuration_ = 0;
  const std::string at = where();

  for (std::size_t i = 0; i < tracks.size(); ++i) {
    TimelineTrack& tr = tracks[i];
    const std::string tw = at + ": tracks[" + std::to_string(i) + "] (" + tr.kind + ")";
    // The layout counts for the duration even where a track or clip cannot be used.
    for (const TimelineClip& c : tr.clips)
      if (std::isfinite(c.start) && std::isfinite(c.duration))
        computedDuration_ = std::max(computedDuration_, double(std::max(c.start, 0.0f)) + std::max(c.duration, 0.0f));

    BoundTrack bt;
    if (tr.kind == "animation") bt.kind = Kind::Animation;
    else if (tr.kind == "clip") bt.kind = Kind::Clip;
    else if (tr.kind == "activation") bt.kind = Kind::Activation;
    else {
      log::errorIn(kChannel, tw, ": unknown kind \"", tr.kind, "\" (animation, clip or activation); track ignored");
      continue;
    }
    bt.target = tr.target;
    // Only clip tracks may go without a target; their behaviours get the clip's own reference
    // instead.
    if (bt.kind != Kind::Clip && !tr.target) {
      log::errorIn(kChannel, tw, ": no target object; track ignored");
      continue;
    }
    if (bt.kind == Kind::Animation) {
      bt.animator = tr.target->getComponent<Animator>();
      if (!bt.animator) {
        log::errorIn(kChannel, tw, ": ", tr.target->path(), " has no Animator; track ignored");
        continue;
      }
    }
    for (std::size_t j = 0; j < tr.clips.size(); ++j) {
      const TimelineClip& c = tr.clips[j];
      const std::string cw = tw + ": clips[" + std::to_string(j) + "]";
      // Written as a negated comparison so that not-a-number fails too. apply() divides by the
      // clip's length, which is why a zero duration cannot be let through.
      if (!(c.duration > 0) || !std::isfinite(c.duration)) {
        log::errorIn(kChannel, cw, ": duration must be above 0, found ", c.duration, "; clip ignored");
        continue;
      }
      if (!(c.start >= 0) || !std::isfinite(c.start)) {
        log::errorIn(kChannel, cw, ": start must be 0 or more, found ", c.start, "; clip ignored");
        continue;
      }
      // State -1 stands until a name is resolved, so an animation clip with an empty state passes
      // -1 on to sampleAt().
      BoundClip bc{&c, c.start, double(c.start) + c.duration, -1, nullptr};
      if (bt.kind == Kind::Animation && !c.state.empty()) {
        bc.state = bt.animator->stateIndex(c.state);
        if (bc.state < 0) {
          log::errorIn(kChannel, cw, ": ", tr.target->path(), " has no animator state \"", c.state, "\"; clip ignored");
          continue;
        }
      }
      if (bt.kind == Kind::Clip) {
        if (c.behaviour.empty()) {
          log::errorIn(kChannel, cw, ": no behaviour named; clip ignored");
          continue;
        }
        if (!hasTimelineClipKind(c.behaviour)) {
          log::errorIn(kChannel, cw, ": unknown clip kind \"", c.behaviour, "\"; clip ignored");
          continue;
        }
      }
      bt.clips.push_back(std::move(bc));
    }
    // apply() walks clips in this order, so where two overlap the one starting later is applied
    // last. Equal starts keep their authored order.
    std::stable_sort(bt.clips.begin(), bt.clips.end(),
                     [](const BoundClip& a, const BoundClip& b) { return a.start < b.start; });
    bound_.push_back(std::move(bt));
  }

  for (std::size_t i = 0; i < signals.size(); ++i) {
    const TimelineSignal& s = signals[i];
    const std::string sw = at + ": signals[" + std::to_string(i) + "] (\"" + s.method + "\")";
    if (!(s.time >= 0) || !std::isfinite(s.time)) {
      log::errorIn(kChannel, sw, ": time must be 0 or more, found ", s.time, "; signal ignored");
      continue;
    }
    // Counted before the receiver and method checks, so a signal that cannot fire still extends
    // the timeline. With a last clip ending at 3.5 s and a signal at 4 s, the computed duration is
    // 4.
    computedDuration_ = std::max(computedDuration_, double(s.time));
    if (!s.receiver) {
      log::errorIn(kChannel, sw, ": no receiver object; signal ignored");
      continue;
    }
    if (s.method.empty()) {
      log::errorIn(kChannel, sw, ": no method named; signal ignored");
      continue;
    }
    signalOrder_.push_back(&s);
  }
  std::stable_sort(signalOrder_.begin(), signalOrder_.end(),
                   [](const TimelineSignal* a, const TimelineSignal* b) { return a->time < b->time; });
  // The corrected value is written back to the field, so a later rebind() does not log it again.
  if (!(authoredDuration >= 0) || !std::isfinite(authoredDuration)) {
    log::errorIn(kChannel, at, ": duration must be 0 (from the content) or more, found ", authoredDuration,
                 "; using 0");
    authoredDuration = 0;
  }
  // After a rebind to shorter content the old time may lie past the new end.
  if (time_ > duration()) time_ = duration();
}

void Timeline::awake() {
  // Binding here even without playOnAwake reports content errors at awake. An earlier play() or
  // evaluate() may already have bound the timeline, in which case nothing is repeated.
  ensureBound();
  if (playOnAwake) play();
}

void Timeline::onDestroy() {
  playing_ = false;
  endGraph();
}

// An authored duration above 0 wins even when it is shorter than the content; clips and signals
// beyond it are then not reached.
double Timeline::duration() const {
  if (authoredDuration > 0) return authoredDuration;
  if (isBound_) return computedDuration_;
  double d = 0;  // not bound yet: read the layout directly
  for (const TimelineTrack& tr : tracks)
    for (const TimelineClip& c : tr.clips)
      if (std::isfinite(c.start) && std::isfinite(c.duration))
        d = std::max(d, double(std::max(c.start, 0.0f)) + std::max(c.duration, 0.0f));
  for (const TimelineSignal& s : signals)
    if (std::isfinite(s.time)) d = std::max(d, double(s.time));
  return d;
}

// Callers bind first. The running flag is set before any behaviour code runs, so a play() or
// evaluate() made from there does not start the graph a second time.
void Timeline::startGraph() {
  graphRunning_ = true;
  appliedSinceStart_ = false;
  for (BoundTrack& t : bound_) {
    if (t.kind != Kind::Clip) continue;
    for (BoundClip& c : t.clips) {
      c.behaviour = createTimelineClip(c.clip->behaviour, c.clip->ref.get(), c.end - c.start);
      if (!c.behaviour)
        log::errorIn(kChannel, where(), ": clip kind \"", c.clip->behaviour, "\" built nothing for the clip at ",
                     c.start, " s; clip skipped");
    }
  }
  // A separate pass, so every behaviour has been built before the first graphStart() runs.
  for (BoundTrack& t : bound_)
    for (BoundClip& c : t.clips)
      if (c.behaviour) c.behaviour->graphStart();
}

void Timeline::endGraph() {
  // Remembered so that ending a graph that was not running leaves the animators' drive alone.
  const bool wasRunning = graphRunning_;
  graphRunning_ = false;
  for (BoundTrack& t : bound_) {
    for (BoundClip& c : t.clips) c.behaviour.reset();
    // The scrubbed animators go back to their own clocks.
    if (wasRunning && t.kind == Kind::Animation)
      if (Animator* a = t.animator.get()) a->releaseDrive();
  }
}

void Timeline::play() {
  ensureBound();
  if (!graphRunning_) startGraph();
  // The generation moves only on a real change: a signal calling play() on a timeline already
  // playing does not cut off the signals after it. Time is not rewound, so play() at the end
  // applies the last frame once more and stops again.
  if (!playing_) ++generation_;
  playing_ = true;
}

void Timeline::pause() {
  if (playing_) ++generation_;
  playing_ = false;
}

void Timeline::stop() {
  playing_ = false;
  endGraph();
  time_ = 0;
  // Lets a signal at exactly 0 fire on the next play.
  startInclusive_ = true;
  ++generation_;
}

void Timeline::setTime(double t) {
  // Not-a-number, infinity and negative times all become 0, so an infinite time goes to the start,
  // not the end.
  if (!std::isfinite(t) || t < 0) t = 0;
  time_ = std::min(t, duration());
  startInclusive_ = true;
  ++generation_;
}

void Timeline::setRootSpeed(float s) {
  if (!(s >= 0) || !std::isfinite(s)) {
    log::warningIn(kChannel, where(), ": setRootSpeed(", s, "): the speed must be 0 or more; using 0");
    s = 0;
  }
  rootSpeed_ = s;
}

void Timeline::evaluate() {
  ensureBound();
  if (!graphRunning_) startGraph();
  apply(time_);
}

void Timeline::jumpTo(double t, SkippedSignals signals) {
  ensureBound();
  if (!std::isfinite(t) || t < 0) t = 0;
  t = std::min(t, duration());
  if (signals == SkippedSignals::Silent) {
    setTime(t);
    evaluate();
    return;
  }
  // A signal may end this timeline's scene; keep it in memory until the jump is done.
  const std::shared_ptr<Object> keep = weak_from_this().lock();
  // Both are saved before being overwritten below, since they decide which signals the jump passes
  // over.
  const double from = time_;
  const bool inclusive = startInclusive_;
  time_ = t;
  startInclusive_ = false;  // the signals at t run now, not again on the next frame
  const unsigned gen = ++generation_;
  // A backward jump fires nothing. A jump to the current time fires only signals lying exactly
  // there, and only if they are still due.
  if (t > from || (inclusive && t == from)) fireSignals(from, t, inclusive);
  if (isDestroyed() || gen != generation_) return;
  evaluate();
}

void Timeline::update() {
  if (!playing_) return;
  // A signal may end this timeline's scene; keep it in memory until the frame's work is done.
  const std::shared_ptr<Object> keep = weak_from_this().lock();
  const float dt = object() && object()->world() ? object()->world()->time().deltaTime : 0.0f;
  const double end = duration();
  const double prev = time_;
  // At time 2.0 with a frame of 0.016 s and speed 0.5, this gives 2.008.
  double now = prev + double(dt) * rootSpeed_;
  const bool ended = now >= end;
  if (ended) now = end;
  // Time, generation and the inclusive flag are settled before signals fire, so a setTime() or
  // stop() made by a signal is not overwritten afterwards.
  time_ = now;
  const unsigned gen = generation_;
  const bool inclusive = startInclusive_;
  startInclusive_ = false;
  if (inclusive || now > prev) fireSignals(prev, now, inclusive);
  // A signal that called stop() has ended the graph, and applying now would pose the tracks again.
  if (isDestroyed() || !graphRunning_) return;
  // Reads time_ rather than the local value, because a signal may have moved it.
  apply(time_);
  // If a signal on the last frame called setTime(0), the generation differs and playback carries
  // on from 0, which makes a loop possible.
  if (ended && gen == generation_) playing_ = false;
}

void Timeline::fireSignals(double from, double to, bool inclusive) {
  const unsigned gen = generation_;
  for (std::size_t i = 0; i < signalOrder_.size(); ++i) {
    const TimelineSignal& s = *signalOrder_[i];
    const double t = s.time;
    if (t > to) break;
    // Excluding the start keeps a signal from firing twice. Going from 1.0 to 1.5 fires one at
    // 1.5, and the next frame starts just after 1.5; one at 1.0 fires only when inclusive.
    if (inclusive ? t < from : t <= from) continue;
    SceneObject* receiver = s.receiver.get();
    if (!receiver) {
      log::errorIn(kChannel, where(), ": signal at ", t, " s (\"", s.method, "\"): the receiver is gone; skipped");
      continue;
    }
    Component* runner = receiver->componentWithOperation(s.method);
    if (!runner) {
      log::errorIn(kChannel, where(), ": signal at ", t, " s: no component on ", receiver->path(),
                   " has the operation \"", s.method, "\"; skipped");
      continue;
    }
    runner->invokeNow(s.method);
    // The call may have stopped, moved or destroyed this timeline: the rest waits for it.
    if (isDestroyed() || gen != generation_) return;
  }
}

void Timeline::apply(double t) {
  const bool first = !appliedSinceStart_;
  const double last = lastApplied_;
  // A clip passed since the last evaluation (or lying wholly before t at a graph start).
  auto passed = [&](const BoundClip& c) { return c.end < t && (first || last < c.end); };
  for (BoundTrack& tr : bound_) {
    switch (tr.kind) {
      case Kind::Activation: {
        SceneObject* o = tr.target.get();
        if (!o) break;
        bool on = false;
        for (const BoundClip& c : tr.clips)
          if (t >= c.start && t <= c.end) {
            on = true;
            break;
          }
        // Calls setActive() only on a change. A track with no usable clips keeps its target
        // hidden.
        if (o->activeSelf() != on) o->setActive(on);
        break;
      }
      case Kind::Animation: {
        Animator* a = tr.animator.get();
        if (!a) break;
        for (const BoundClip& c : tr.clips) {
          // The animator takes a fraction of the clip: at t = 2 a clip from 1 to 3 is sampled at
          // 0.5.
          if (t >= c.start && t <= c.end) a->sampleAt(c.state, float((t - c.start) / (c.end - c.start)));
          else if (passed(c)) a->sampleAt(c.state, 1.0f);
        }
        break;
      }
      case Kind::Clip: {
        for (const BoundClip& c : tr.clips) {
          // Null when the factory built nothing, which startGraph() has already logged.
          if (!c.behaviour) continue;
          const double d = c.end - c.start;
          // Unlike the animator, a behaviour receives seconds since the clip's start, along with
          // the clip's length.
          if (t >= c.start && t <= c.end) c.behaviour->processFrame(t - c.start, d);
          else if (passed(c)) c.behaviour->processFrame(d, d);
        }
        break;
      }
    }
  }
  lastApplied_ = t;
  appliedSinceStart_ = true;
}

}  // namespace eng
