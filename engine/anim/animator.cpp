/*
 * Plays keyframed states on an object and its children. Binding checks the scene data once, logs
 * what it cannot use and turns names into indices and component references, so a frame only walks
 * ready-made lists. A frame then takes at most one pending trigger, advances the time of the
 * current state, writes the sampled pose and fires the events passed on the way. The current state
 * index and its time in seconds are shared by frame updates, manual evaluation and outside
 * drivers. A driver's sample stops the frame update until control is handed back.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_graphic.h"
#include "engine/util/log.h"

namespace eng {

namespace {

constexpr const char* kChannel = "anim";

struct PropertyName {
  const char* name;
  Animator::Property property;
};

// The two properties that carry a name after a colon are not listed here; parseProperty matches
// them by prefix.
constexpr PropertyName kPropertyNames[] = {
    {"localPosition", Animator::Property::LocalPosition},
    {"localEulerAngles", Animator::Property::LocalEulerAngles},
    {"localScale", Animator::Property::LocalScale},
    {"active", Animator::Property::Active},
    {"color", Animator::Property::Color},
    {"opacity", Animator::Property::Opacity},
    {"uiColor", Animator::Property::UiColor},
};

// Properties written through a MeshRenderer. bind() drops a curve of this kind when its target has
// none.
bool needsMesh(Animator::Property p) {
  using P = Animator::Property;
  return p == P::Color || p == P::Opacity || p == P::MaterialFloat || p == P::MaterialColor;
}

}  // namespace

// The quoted names here and in the visitors below are the keys of the scene format, so renaming
// one also means changing the scenes that use it.
void AnimKey::fields(FieldVisitor& v) {
  v.field("t", t);
  v.field("value", value);
}

void AnimCurve::fields(FieldVisitor& v) {
  v.field("path", path);
  // Kept as text; bind() turns it into a Property, so an unknown name is reported there with its
  // state and curve.
  v.field("property", property);
  v.field("keys", keys);
}

void AnimEvent::fields(FieldVisitor& v) {
  v.field("t", t);
  v.field("method", method);
}

void AnimClip::fields(FieldVisitor& v) {
  v.field("length", length);
  v.field("loop", loop);
  v.field("curves", curves);
  v.field("events", events);
}

void AnimState::fields(FieldVisitor& v) {
  v.field("name", name);
  v.field("speed", speed);
  v.field("clip", clip);
}

void AnimTransition::fields(FieldVisitor& v) {
  v.field("from", from);
  v.field("to", to);
  v.field("trigger", trigger);
}

Animator::Animator() { setProcess(kUpdate); }

void Animator::fields(FieldVisitor& v) {
  v.field("states", states);
  v.field("transitions", transitions);
  v.field("defaultState", defaultState);
  v.field("speed", speed_);
  v.field("playOnStart", playOnStart);
}

// Tries the exact names first, then the prefixes. `param` is emptied at the start, so it holds
// text only after a prefixed match; `out` is left alone when the result is false.
bool Animator::parseProperty(std::string_view text, Property& out, std::string& param) {
  param.clear();
  for (const PropertyName& p : kPropertyNames)
    if (text == p.name) {
      out = p.property;
      return true;
    }
  auto prefixed = [&](std::string_view prefix, Property p) {
    // The size test also refuses a bare "float:" with no name after it.
    if (text.size() <= prefix.size() || text.substr(0, prefix.size()) != prefix) return false;
    out = p;
    param = std::string(text.substr(prefix.size()));
    return true;
  };
  return prefixed("float:", Property::MaterialFloat) || prefixed("color:", Property::MaterialColor);
}

std::string Animator::where() const {
  return std::string("Animator on ") + (object() ? object()->path() : std::string("?"));
}

// Called by the entry points that need the bound tables, so play(), setTrigger(), evaluate() and
// sampleAt() also work before awake().
void Animator::ensureBound() {
  if (!isBound_) bind();
}

void Animator::rebind() { bind(); }

// Rebuilds every table from `states` and `transitions`. Pending triggers are dropped, while the
// current state and its time survive if the index still exists. Bindings point into the key data,
// so changing `states` afterwards requires another bind.
void Animator::bind() {
  isBound_ = true;
  bindings_.clear();
  stateBinds_.assign(states.size(), BoundState{});
  transitions_.clear();
  triggerNames_.clear();
  triggerSet_.clear();
  triggersPending_ = 0;
  // Forces the next pose to be written, since the targets may now be different objects.
  appliedState_ = -1;
  // The list of states may have become shorter since the last bind.
  if (current_ >= int(states.size())) current_ = -1;
  SceneObject* self = object();
  const std::string at = where();

  for (std::size_t i = 0; i < states.size(); ++i) {
    AnimState& s = states[i];
    const std::string st = at + ": states[" + std::to_string(i) + "] \"" + s.name + "\"";
    if (s.name.empty()) log::errorIn(kChannel, st, ": the state has no name; it can only be the default");
    else if (stateIndex(s.name) != int(i))
      log::errorIn(kChannel, st, ": a second state of this name; play() finds the first");
    BoundState& b = stateBinds_[i];
    b.length = s.clip.length;
    // Written as a negation so that NaN fails too. The length divides times later on, so the bound
    // copy must be above zero; the clip's own field keeps its value, which is why the other
    // methods read the length from stateBinds_.
    if (!(s.clip.length > 0) || !std::isfinite(s.clip.length)) {
      log::errorIn(kChannel, st, ": clip.length must be above 0, found ", s.clip.length, "; using 1");
      b.length = 1;
    }
    if (!std::isfinite(s.speed)) {
      log::errorIn(kChannel, st, ": speed is not a number; using 1");
      s.speed = 1;
    }
    // The usable curves of a state lie side by side in bindings_, so a start and a count describe
    // them. Ignored curves are never pushed: with 4 bindings so far and 3 curves of which one is
    // bad, first is 4 and count 2.
    b.first = bindings_.size();
    for (std::size_t j = 0; j < s.clip.curves.size(); ++j) {
      AnimCurve& c = s.clip.curves[j];
      const std::string cw = st + ": clip.curves[" + std::to_string(j) + "] (\"" + c.path + "\" " + c.property + ")";
      Binding bd{};
      if (!parseProperty(c.property, bd.property, bd.param)) {
        log::errorIn(kChannel, cw, ": unknown property \"", c.property,
                     "\" (localPosition, localEulerAngles, localScale, active, color, opacity, float:NAME, "
                     "color:NAME, uiColor); curve ignored");
        continue;
      }
      SceneObject* target = !self ? nullptr : c.path.empty() ? self : self->find(c.path);
      if (!target) {
        log::errorIn(kChannel, cw, ": no object \"", c.path, "\" below ", self ? self->path() : "?",
                     "; curve ignored");
        continue;
      }
      if (c.keys.empty()) {
        log::errorIn(kChannel, cw, ": no keys; curve ignored");
        continue;
      }
      // sample() does a binary search and reads the first and last key as the ends, so the keys
      // must be in time order. The stable sort keeps keys of equal time in their written order,
      // which makes such a pair a jump from the first value to the second.
      if (!std::is_sorted(c.keys.begin(), c.keys.end(), [](const AnimKey& a, const AnimKey& b) { return a.t < b.t; }))
        std::stable_sort(c.keys.begin(), c.keys.end(), [](const AnimKey& a, const AnimKey& b) { return a.t < b.t; });
      bd.target = target;
      // The component is looked up once here, so that applyPose() need not search for it each
      // frame.
      if (needsMesh(bd.property)) {
        bd.mesh = target->getComponent<MeshRenderer>();
        if (!bd.mesh) {
          log::errorIn(kChannel, cw, ": ", target->path(), " has no MeshRenderer; curve ignored");
          continue;
        }
      } else if (bd.property == Property::UiColor) {
        bd.graphic = target->getComponent<UiGraphic>();
        if (!bd.graphic) {
          log::errorIn(kChannel, cw, ": ", target->path(),
                       " has no interface graphic (UiImage, UiText); curve ignored");
          continue;
        }
      }
      bd.curve = &c;
      bindings_.push_back(std::move(bd));
    }
    b.count = bindings_.size() - b.first;
  }

  for (std::size_t i = 0; i < transitions.size(); ++i) {
    const AnimTransition& t = transitions[i];
    const std::string tw = at + ": transitions[" + std::to_string(i) + "]";
    BoundTransition bt{-1, stateIndex(t.to), -1};
    // An index of -1 means "any state", so a failed lookup, which also gives -1, has to be
    // rejected here rather than stored.
    if (!t.from.empty() && (bt.from = stateIndex(t.from)) < 0) {
      log::errorIn(kChannel, tw, ": no state \"", t.from, "\" to start from; transition ignored");
      continue;
    }
    if (bt.to < 0) {
      log::errorIn(kChannel, tw, ": no state \"", t.to, "\" to go to; transition ignored");
      continue;
    }
    if (t.trigger.empty()) {
      log::errorIn(kChannel, tw, ": no trigger; transition ignored");
      continue;
    }
    // Transitions with the same trigger share one index: "open", "close", "open" become 0, 1, 0.
    // Setting the trigger once therefore offers it to all of them.
    auto it = std::find(triggerNames_.begin(), triggerNames_.end(), t.trigger);
    bt.trigger = int(it - triggerNames_.begin());
    if (it == triggerNames_.end()) triggerNames_.push_back(t.trigger);
    transitions_.push_back(bt);
  }
  // Sized only now that all the names are collected; the flags run parallel to triggerNames_.
  triggerSet_.assign(triggerNames_.size(), 0);
}

void Animator::awake() {
  ensureBound();
  // A state chosen by play() or sampleAt() before awake() is kept instead of being replaced by the
  // default.
  if (!playOnStart || current_ >= 0 || states.empty()) return;
  int first = 0;
  if (!defaultState.empty()) {
    first = stateIndex(defaultState);
    if (first < 0) {
      log::errorIn(kChannel, where(), ": defaultState \"", defaultState, "\" is not a state; playing \"",
                   states[0].name, "\"");
      first = 0;
    }
  }
  enter(first, 0);
}

// A linear search in which the first match wins. An empty name can match an unnamed state, which
// is why hasState() and play() rule it out first.
int Animator::stateIndex(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return int(i);
  return -1;
}

bool Animator::hasState(std::string_view name) const { return !name.empty() && stateIndex(name) >= 0; }

void Animator::enter(int index, float seconds) {
  current_ = index;
  time_ = seconds;
  appliedState_ = -1;  // the next evaluation writes the pose even if it looks unchanged
}

void Animator::play(std::string_view state, int layer, float normalizedTime) {
  if (layer != 0 && layer != -1) {
    log::warningIn(kChannel, where(), ": play(\"", state, "\"): there is no layer ", layer, " (only layer 0)");
    return;
  }
  // Must come before the start time is worked out, which needs the bound length.
  ensureBound();
  const int index = state.empty() ? -1 : stateIndex(state);
  if (index < 0) {
    log::warningIn(kChannel, where(), ": play(\"", state, "\"): no such state");
    return;
  }
  // Negative, infinite and NaN starts become 0. Values above 1 are accepted: they wrap in a
  // looping clip and hold the end in another.
  if (!(normalizedTime >= 0) || !std::isfinite(normalizedTime)) normalizedTime = 0;
  // Normalised time becomes seconds: 0.5 of a 2 s clip starts at 1 s.
  enter(index, normalizedTime * stateBinds_[index].length);
  driven_ = false;
}

void Animator::setTrigger(std::string_view name) {
  ensureBound();
  auto it = std::find(triggerNames_.begin(), triggerNames_.end(), name);
  if (it == triggerNames_.end()) {
    log::warningIn(kChannel, where(), ": setTrigger(\"", name, "\"): no transition uses this trigger");
    return;
  }
  driven_ = false;
  char& set = triggerSet_[std::size_t(it - triggerNames_.begin())];
  // Setting a trigger twice counts once, so triggersPending_ stays equal to the number of raised
  // flags.
  if (!set) {
    set = 1;
    ++triggersPending_;
  }
}

// Quiet for an unknown name, unlike setTrigger(), and it does not release a driver's hold.
void Animator::resetTrigger(std::string_view name) {
  auto it = std::find(triggerNames_.begin(), triggerNames_.end(), name);
  if (it == triggerNames_.end()) return;
  char& set = triggerSet_[std::size_t(it - triggerNames_.begin())];
  if (set) {
    set = 0;
    --triggersPending_;
  }
}

bool Animator::isTriggerSet(std::string_view name) const {
  auto it = std::find(triggerNames_.begin(), triggerNames_.end(), name);
  return it != triggerNames_.end() && triggerSet_[std::size_t(it - triggerNames_.begin())];
}

// Transitions are tried in their written order, so when several could be taken the earliest wins.
// Triggers left over stay set and are tried again in the next frame, from the new state.
void Animator::takeTriggers() {
  for (const BoundTransition& t : transitions_) {
    if (!triggerSet_[std::size_t(t.trigger)] || (t.from >= 0 && t.from != current_)) continue;
    triggerSet_[std::size_t(t.trigger)] = 0;
    --triggersPending_;
    enter(t.to, 0);
    return;  // one transition a frame
  }
}

void Animator::update() {
  if (driven_) return;  // a driver (a timeline) holds it
  // Taken before the time advances, so a newly entered state already moves by this frame's step.
  if (triggersPending_ > 0) takeTriggers();
  if (current_ < 0) return;
  World* w = object() ? object()->world() : nullptr;
  const float dt = w ? w->time().deltaTime : 0.0f;
  // The state and the old time are saved for fireEvents(), which needs the interval just covered.
  const int state = current_;
  const double from = time_;
  // The three factors multiply: a step of 0.02 s at speed 2 in a state of speed 0.5 advances 0.02
  // s. A negative product runs the state backwards.
  time_ += double(dt) * speed_ * states[std::size_t(current_)].speed;
  applyPose(false);
  fireEvents(state, from, time_);
}

// Differs from update() in that it works while a driver holds the animator, leaves that hold in
// place, and writes the pose even if it is unchanged.
void Animator::evaluate(float dt) {
  ensureBound();
  if (current_ < 0) return;
  const int state = current_;
  const double from = time_;
  time_ += double(dt) * speed_ * states[std::size_t(current_)].speed;
  applyPose(true);
  // Comes after the pose, so a called operation finds the object already posed for the new time.
  fireEvents(state, from, time_);
}

void Animator::fireEvents(int state, double from, double to) {
  // Standing still or running backwards fires nothing.
  if (state < 0 || state >= int(states.size()) || !(to > from)) return;
  const AnimClip& clip = states[std::size_t(state)].clip;
  if (clip.events.empty()) return;
  const double length = stateBinds_.empty() ? clip.length : stateBinds_[std::size_t(state)].length;
  // The laps of a looping clip that this step touched; a clip that does not loop has one.
  double lapStart = 0;
  double lapEnd = to;
  // With a 2 s loop and a step from 1.9 to 4.1 the laps start at 0, 2 and 4. An event at 0.05 is
  // then tested at 0.05, 2.05 and 4.05 and fires twice, so a long frame does not lose a lap.
  if (clip.loop && length > 0) {
    lapStart = std::floor(from / length) * length;
    lapEnd = std::floor(to / length) * length;
  }
  // Copied: a called operation may change the animator's states.
  const std::vector<AnimEvent> events = clip.events;
  for (double lap = lapStart; lap <= lapEnd; lap += (clip.loop && length > 0) ? length : lapEnd + 1) {
    for (const AnimEvent& e : events) {
      const double at = lap + e.t;
      // Open at the start and closed at the end, so consecutive steps neither repeat nor miss an
      // event on their shared boundary.
      if (!(at > from && at <= to)) continue;
      SceneObject* o = object();
      if (!o) return;
      if (Component* c = o->componentWithOperation(e.method))
        c->invokeNow(e.method);
      else
        log::warningIn(kChannel, where(), ": event \"", e.method, "\": no component of the object has it");
      // The remaining events belong to a state that is no longer playing.
      if (current_ != state) return;  // the operation moved the animator on
    }
    if (!(clip.loop && length > 0)) break;
  }
}

// An index of -1 keeps the current state; without one, or with an index out of range, nothing
// changes and no hold is taken.
void Animator::sampleAt(int index, float normalizedTime) {
  ensureBound();
  if (index < 0) index = current_;
  if (index < 0 || index >= int(stateBinds_.size())) return;
  if (!std::isfinite(normalizedTime)) normalizedTime = 0;
  enter(index, normalizedTime * stateBinds_[std::size_t(index)].length);
  applyPose(true);
  driven_ = true;
}

// For an unknown layer or without a current state the result keeps its defaults, with `valid`
// false. Three seconds into a 2 s clip gives a normalised time of 1.5.
Animator::StateInfo Animator::currentStateInfo(int layer) const {
  StateInfo info;
  if ((layer != 0 && layer != -1) || current_ < 0 || current_ >= int(stateBinds_.size())) return info;
  const AnimState& s = states[std::size_t(current_)];
  info.name = s.name;
  info.length = stateBinds_[std::size_t(current_)].length;
  info.normalizedTime = float(time_ / info.length);
  info.loop = s.clip.loop;
  info.valid = true;
  return info;
}

float Animator::currentNormalizedTime() const {
  if (current_ < 0 || current_ >= int(stateBinds_.size())) return 0;
  return float(time_ / stateBinds_[std::size_t(current_)].length);
}

// Maps the unbounded running time into the clip. The caller must have checked current_, as
// applyPose() does.
float Animator::sampleTime() const {
  const float len = stateBinds_[std::size_t(current_)].length;
  if (states[std::size_t(current_)].clip.loop) {
    double t = std::fmod(time_, double(len));
    // fmod keeps the sign of its first argument: in a 2 s loop, -0.5 s stays -0.5 and becomes 1.5
    // here.
    if (t < 0) t += len;
    return float(t);
  }
  return float(std::clamp(time_, 0.0, double(len)));
}

// Needs at least one key and keys in time order; bind() guarantees both for the curves it keeps.
Vec4 Animator::sample(const std::vector<AnimKey>& keys, float t) {
  if (t <= keys.front().t) return keys.front().value;
  if (t >= keys.back().t) return keys.back().value;
  // Finds the first key after t. The two returns above leave only times strictly between the end
  // keys, so both this key and the one before it exist.
  auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const AnimKey& k) { return x < k.t; });
  const AnimKey& b = *hi;
  const AnimKey& a = *(hi - 1);
  const float span = b.t - a.t;
  if (span <= 0) return b.value;
  // With keys at 1 s and 3 s of values 0 and 10, t = 1.5 gives a weight of 0.25 and a value of
  // 2.5.
  return glm::mix(a.value, b.value, (t - a.t) / span);
}

void Animator::applyPose(bool force) {
  if (current_ < 0 || current_ >= int(stateBinds_.size())) return;
  const float t = sampleTime();
  // A clip that has ended is clamped to the same time every frame, so its writes stop here, as
  // they do at speed 0.
  if (!force && appliedState_ == current_ && appliedTime_ == t) return;
  appliedState_ = current_;
  appliedTime_ = t;
  const BoundState& bs = stateBinds_[std::size_t(current_)];
  for (std::size_t i = bs.first; i < bs.first + bs.count; ++i) {
    const Binding& b = bindings_[i];
    SceneObject* o = b.target.get();
    // A target that no longer exists is skipped; the state's other curves go on.
    if (!o) continue;
    const Vec4 v = sample(b.curve->keys, t);
    switch (b.property) {
      case Property::LocalPosition: o->setLocalPosition(Vec3(v)); break;
      case Property::LocalEulerAngles: o->setLocalEulerAngles(Vec3(v)); break;
      case Property::LocalScale: o->setLocalScale(Vec3(v)); break;
      // The value is interpolated like any other: between 0 at 1 s and 1 at 2 s, the object turns
      // active just after 1.5 s.
      case Property::Active: o->setActive(v.x > 0.5f); break;
      case Property::Color:
        if (MeshRenderer* m = b.mesh.get()) m->color = v;
        break;
      case Property::Opacity:
        if (MeshRenderer* m = b.mesh.get()) m->opacity = v.x;
        break;
      case Property::MaterialFloat:
        if (MeshRenderer* m = b.mesh.get()) m->setFloat(b.param, v.x);
        break;
      case Property::MaterialColor:
        if (MeshRenderer* m = b.mesh.get()) m->setColor(b.param, v);
        break;
      case Property::UiColor:
        if (UiGraphic* g = b.graphic.get()) g->color = v;
        break;
    }
  }
}

}  // namespace eng
