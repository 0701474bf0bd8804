/*
 * Runs tweens as records that pair timing state with an action object. The factory methods check
 * their arguments, wrap the target in an action and pass it to add(), which files the record and
 * returns a handle whose setters look it up by id. Each tick, advance() turns elapsed time into
 * eased progress for the action; completion callbacks and whenAll groups follow. Actions and
 * callbacks may call back into the manager, so ended records are first marked dead and later freed
 * by compactIfIdle(), once busy_ is back to zero.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/util/log.h"

namespace eng {

namespace {

constexpr const char* kChannel = "tween";
// Frame times are floats: twenty-five steps of 0.02f fall a hair short of 0.5 s. Delays and
// durations count as over within this much, so they do not take an extra frame.
constexpr double kTimeSlack = 1e-5;

// Unlike a + (b - a) * e, this cannot miss b by a rounding error at e = 1. e is not clamped: with
// a = 0 and b = 10, e = 1.1 gives 11.
Vec3 lerp(const Vec3& a, const Vec3& b, float e) { return a * (1.0f - e) + b * e; }
float lerp(float a, float b, float e) { return a * (1.0f - e) + b * e; }

// Shorter-arc slerp that keeps going past the ends, for the overshooting Back curves.
Quat slerpEased(const Quat& a, const Quat& b, float e) {
  if (e == 0.0f) return a;
  if (e == 1.0f) return b;
  if (e > 0.0f && e < 1.0f) return slerpShortest(a, b, e);
  glm::dquat qa(a.w, a.x, a.y, a.z), qb(b.w, b.x, b.y, b.z);
  qa = glm::normalize(qa);
  qb = glm::normalize(qb);
  // q and -q are the same rotation; a negative dot means the longer way round, so one sign flips.
  if (glm::dot(qa, qb) < 0.0) qb = -qb;
  // rel is the turn from a to b in a's own frame, and its w is the cosine of half the angle.
  // Scaling that half angle by e scales the turn: for 90 degrees and e = 1.1, 45 becomes 49.5, so
  // the result lies 99 degrees from a.
  glm::dquat rel = glm::normalize(glm::conjugate(qa) * qb);
  const double half = std::acos(std::clamp(rel.w, -1.0, 1.0));
  const double s = std::sin(half);
  // The rotations practically coincide, so no axis can be divided out and there is nothing to
  // overshoot.
  if (s < 1e-9) return a;
  const glm::dvec3 axis(rel.x / s, rel.y / s, rel.z / s);
  const double h = half * static_cast<double>(e);
  const glm::dquat step(std::cos(h), axis.x * std::sin(h), axis.y * std::sin(h), axis.z * std::sin(h));
  const glm::dquat r = glm::normalize(qa * step);
  return Quat(static_cast<float>(r.w), static_cast<float>(r.x), static_cast<float>(r.y),
              static_cast<float>(r.z));
}

bool finite(float v) { return std::isfinite(v); }
bool finite(const Vec3& v) { return finite(v.x) && finite(v.y) && finite(v.z); }

}  // namespace

// ---- records ----

struct detail::TweenAction {
  virtual ~TweenAction() = default;
  virtual void begin() {}
  // Absolute actions set the value for e and ignore previousE. Incremental ones apply only the
  // difference, so previousE must be the e of the step before, or the increments no longer add up.
  virtual void step(float e, float previousE) = 0;
};

// One tween's state, from add() until compactIfIdle() frees it. Being held by unique_ptr, it keeps
// its address when tweens_ grows, which byId_ and the finished list in tick() rely on.
struct TweenManager::Tween {
  TweenId id = 0;
  Ref<Object> owner;
  // Tells a free-standing tween, whose owner was empty from the beginning, from one whose owner
  // has since been destroyed; live() rejects only the latter.
  bool hasOwner = false;
  float duration = 0;
  float delayLeft = 0;
  Ease ease = Ease::Default;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  std::unique_ptr<Action> action;
  std::function<void()> onComplete;
  double elapsed = 0;  // since the start, delay excluded
  float lastE = 0;     // eased progress at the previous step
  bool started = false;
  bool appliedAtCreation = false;  // zero length: end applied when made, completes next tick
  bool dead = false;
};

namespace {

struct FunctionAction : detail::TweenAction {
  std::function<void()> onStart;
  std::function<void(float, float)> fn;
  void begin() override {
    if (onStart) onStart();
  }
  void step(float e, float prev) override { fn(e, prev); }
};

// Transform actions hold the raw target: the manager only steps them while the owner (the
// same object) is alive.
struct LocalMove : detail::TweenAction {
  SceneObject* o;
  Vec3 to, from{0.0f};
  LocalMove(SceneObject* o, Vec3 to) : o(o), to(to) {}
  void begin() override { from = o->localPosition(); }
  void step(float e, float) override { o->setLocalPosition(lerp(from, to, e)); }
};

struct LocalMoveBy : detail::TweenAction {
  SceneObject* o;
  Vec3 delta;
  LocalMoveBy(SceneObject* o, Vec3 d) : o(o), delta(d) {}
  void step(float e, float prev) override {
    // The difference can be negative: when a Restart loop jumps from e = 0.9 to 0.1, this takes
    // back 0.8 of delta.
    if (e != prev) o->setLocalPosition(o->localPosition() + delta * (e - prev));
  }
};

struct LocalMoveAxis : detail::TweenAction {
  SceneObject* o;
  int axis;
  float to, from = 0;
  LocalMoveAxis(SceneObject* o, int axis, float to) : o(o), axis(axis), to(to) {}
  void begin() override { from = o->localPosition()[axis]; }
  void step(float e, float) override {
    // Read afresh at each step, so changes made elsewhere to the other two axes survive.
    Vec3 p = o->localPosition();
    p[axis] = lerp(from, to, e);
    o->setLocalPosition(p);
  }
};

struct Move : detail::TweenAction {
  SceneObject* o;
  Vec3 to, from{0.0f};
  Move(SceneObject* o, Vec3 to) : o(o), to(to) {}
  void begin() override { from = o->position(); }
  void step(float e, float) override { o->setPosition(lerp(from, to, e)); }
};

struct RotateTo : detail::TweenAction {
  SceneObject* o;
  Quat to, from{1, 0, 0, 0};
  bool local;
  RotateTo(SceneObject* o, Quat to, bool local) : o(o), to(to), local(local) {}
  void begin() override { from = local ? o->localRotation() : o->rotation(); }
  void step(float e, float) override {
    const Quat q = slerpEased(from, to, e);
    if (local)
      o->setLocalRotation(q);
    else
      o->setRotation(q);
  }
};

struct LocalRotateAdd : detail::TweenAction {
  SceneObject* o;
  Vec3 euler;
  LocalRotateAdd(SceneObject* o, Vec3 euler) : o(o), euler(euler) {}
  void step(float e, float prev) override {
    if (e != prev) o->setLocalRotation(o->localRotation() * eulerToQuat(euler * (e - prev)));
  }
};

struct LocalScaleTo : detail::TweenAction {
  SceneObject* o;
  Vec3 to, from{1.0f};
  LocalScaleTo(SceneObject* o, Vec3 to) : o(o), to(to) {}
  void begin() override { from = o->localScale(); }
  void step(float e, float) override { o->setLocalScale(lerp(from, to, e)); }
};

}  // namespace

// ---- handle ----

TweenHandle TweenHandle::ease(Ease e) const {
  // manager_ is a plain pointer, so a handle must not be used after its manager is gone. An id
  // whose tween has ended is ignored by find().
  if (manager_) manager_->setEase(id_, e);
  return *this;
}

TweenHandle TweenHandle::delay(float seconds) const {
  if (manager_) manager_->setDelay(id_, seconds);
  return *this;
}

TweenHandle TweenHandle::loops(int count, LoopType type) const {
  if (manager_) manager_->setLoops(id_, count, type);
  return *this;
}

TweenHandle TweenHandle::onComplete(std::function<void()> fn) const {
  if (manager_) manager_->setOnComplete(id_, std::move(fn));
  return *this;
}

bool TweenHandle::isActive() const { return manager_ && manager_->isActive(id_); }

bool TweenHandle::kill(bool complete) const { return manager_ && manager_->kill(id_, complete); }

// ---- manager ----

TweenManager::TweenManager() = default;
// Defaulted here because destroying tweens_ needs the complete Tween type, which the header only
// declares.
TweenManager::~TweenManager() = default;

// Dead records stay in byId_ until compaction, so the flag is checked too. The owner is not:
// callers about to step the action must also ask live().
TweenManager::Tween* TweenManager::find(TweenId id) const {
  auto it = byId_.find(id);
  if (it == byId_.end() || it->second->dead) return nullptr;
  return it->second;
}

bool TweenManager::live(const Tween& t) const { return !t.dead && (!t.hasOwner || t.owner); }

// The progress a tween is left at when it ends: two yoyo plays give 0, three give 1, and Restart
// gives 1 for any count.
float TweenManager::finalE(const Tween& t) const {
  // An even number of yoyo plays (or endless yoyo, when completed early) ends at the start.
  const bool backAtStart = t.loopType == LoopType::Yoyo && (t.loops < 0 || t.loops % 2 == 0);
  return backAtStart ? 0.0f : 1.0f;
}

TweenHandle TweenManager::add(Object* owner, bool needsOwner, float duration,
                              std::unique_ptr<Action> action, const char* what) {
  if (needsOwner && !owner) {
    log::errorIn(kChannel, what, ": no target object; nothing tweens");
    return {};
  }
  Ref<Object> ref(owner);
  if (owner && !ref) {
    log::warningIn(kChannel, what, ": the target is destroyed or not held by a shared pointer; nothing tweens");
    return {};
  }
  // The negated >= catches NaN as well as negative values, since NaN fails the comparison;
  // infinity passes it and needs the isfinite test.
  if (!(duration >= 0.0f) || !std::isfinite(duration)) {
    log::warningIn(kChannel, what, ": bad duration ", duration, ", using 0");
    duration = 0.0f;
  }
  auto rec = std::make_unique<Tween>();
  Tween* t = rec.get();
  t->id = nextId_++;
  t->owner = ref;
  t->hasOwner = owner != nullptr;
  t->duration = duration;
  t->action = std::move(action);
  tweens_.push_back(std::move(rec));
  byId_[t->id] = t;
  // Copied out because begin or step may run user code that kills this tween, and compactIfIdle()
  // may then free the record before the handle is built.
  const TweenId id = t->id;

  if (duration == 0.0f) {
    // Applied now, so that "set at once" needs no frame; the callback waits for the tick.
    t->started = true;
    t->appliedAtCreation = true;
    ++busy_;
    t->action->begin();
    if (live(*t)) t->action->step(1.0f, 0.0f);
    t->lastE = 1.0f;
    --busy_;
    compactIfIdle();
  }
  return TweenHandle(this, id);
}

TweenHandle TweenManager::value(Object* owner, float duration, std::function<void(float e)> apply) {
  if (!apply) {
    log::errorIn(kChannel, "value tween: no apply function; nothing tweens");
    return {};
  }
  auto a = std::make_unique<FunctionAction>();
  a->fn = [apply = std::move(apply)](float e, float) { apply(e); };
  return add(owner, false, duration, std::move(a), "value tween");
}

TweenHandle TweenManager::custom(Object* owner, float duration, std::function<void()> onStart,
                                 std::function<void(float e, float previousE)> step) {
  if (!step) {
    log::errorIn(kChannel, "custom tween: no step (or setter) function; nothing tweens");
    return {};
  }
  auto a = std::make_unique<FunctionAction>();
  a->onStart = std::move(onStart);
  a->fn = std::move(step);
  return add(owner, false, duration, std::move(a), "custom tween");
}

TweenHandle TweenManager::localMove(SceneObject* o, const Vec3& to, float duration) {
  if (!finite(to)) {
    log::errorIn(kChannel, "localMove: target position is not finite; nothing tweens");
    return {};
  }
  return add(o, true, duration, std::make_unique<LocalMove>(o, to), "localMove");
}

TweenHandle TweenManager::localMoveBy(SceneObject* o, const Vec3& delta, float duration) {
  if (!finite(delta)) {
    log::errorIn(kChannel, "localMoveBy: offset is not finite; nothing tweens");
    return {};
  }
  return add(o, true, duration, std::make_unique<LocalMoveBy>(o, delta), "localMoveBy");
}

TweenHandle TweenManager::localMoveAxis(SceneObject* o, int axis, float to, float duration) {
  if (axis < 0 || axis > 2) {
    log::errorIn(kChannel, "localMoveAxis: axis ", axis, " is not 0 (x), 1 (y) or 2 (z); nothing tweens");
    return {};
  }
  if (!finite(to)) {
    log::errorIn(kChannel, "localMoveAxis: target value is not finite; nothing tweens");
    return {};
  }
  return add(o, true, duration, std::make_unique<LocalMoveAxis>(o, axis, to), "localMoveAxis");
}

TweenHandle TweenManager::move(SceneObject* o, const Vec3& worldTo, float duration) {
  if (!finite(worldTo)) {
    log::errorIn(kChannel, "move: target position is not finite; nothing tweens");
    return {};
  }
  return add(o, true, duration, std::make_unique<Move>(o, worldTo), "move");
}

TweenHandle TweenManager::rotateTo(SceneObject* o, const Quat& worldTo, float duration) {
  Quat q = worldTo;
  // Any usable length is scaled to 1 below; a near-zero quaternion has no direction to keep.
  const float len = glm::length(q);
  if (!std::isfinite(len) || len < 1e-6f) {
    log::errorIn(kChannel, "rotateTo: target rotation is not a usable quaternion; nothing tweens");
    return {};
  }
  q = q / len;
  return add(o, true, duration, std::make_unique<RotateTo>(o, q, false), "rotateTo");
}

TweenHandle TweenManager::localRotateTo(SceneObject* o, const Vec3& eulerDeg, float duration) {
  if (!finite(eulerDeg)) {
    log::errorIn(kChannel, "localRotateTo: angles are not finite; nothing tweens");
    return {};
  }
  return add(o, true, duration, std::make_unique<RotateTo>(o, eulerToQuat(eulerDeg), true), "localRotateTo");
}

TweenHandle TweenManager::localRotateAdd(SceneObject* o, const Vec3& eulerDeg, float duration) {
  if (!finite(eulerDeg)) {
    log::errorIn(kChannel, "localRotateAdd: angles are not finite; nothing tweens");
    return {};
  }
  return add(o, true, duration, std::make_unique<LocalRotateAdd>(o, eulerDeg), "localRotateAdd");
}

TweenHandle TweenManager::localScaleTo(SceneObject* o, const Vec3& to, float duration) {
  if (!finite(to)) {
    log::errorIn(kChannel, "localScaleTo: target scale is not finite; nothing tweens");
    return {};
  }
  return add(o, true, duration, std::make_unique<LocalScaleTo>(o, to), "localScaleTo");
}

// ---- setters ----

void TweenManager::setEase(TweenId id, Ease e) {
  if (Tween* t = find(id)) t->ease = e;
}

void TweenManager::setDelay(TweenId id, float seconds) {
  Tween* t = find(id);
  if (!t) return;
  if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
    log::warningIn(kChannel, "tween ", id, ": bad delay ", seconds, ", using 0");
    seconds = 0.0f;
  }
  if (t->appliedAtCreation) {
    if (seconds == 0.0f) return;
    // A zero-length tween applied its end when made; with a delay it must wait instead, so
    // the start comes back and the tween starts over after the delay.
    t->appliedAtCreation = false;
    // With started cleared, advance() waits out delayLeft and calls begin again, so the start
    // value is read anew and a custom tween's onStart runs a second time.
    t->started = false;
    ++busy_;
    if (live(*t)) t->action->step(0.0f, t->lastE);
    --busy_;
    t->lastE = 0.0f;
    t->delayLeft = seconds;
    compactIfIdle();
    return;
  }
  if (t->started) {
    if (seconds > 0.0f) log::warningIn(kChannel, "tween ", id, ": delay set after it started; ignored");
    return;
  }
  t->delayLeft = seconds;
}

void TweenManager::setLoops(TweenId id, int count, LoopType type) {
  Tween* t = find(id);
  if (!t) return;
  if (count == 0 || count < -1) {
    log::warningIn(kChannel, "tween ", id, ": bad loop count ", count, ", playing once");
    count = 1;
  }
  if (count < 0 && t->duration == 0.0f) {
    log::warningIn(kChannel, "tween ", id, ": endless loops of a zero-length tween; playing once");
    count = 1;
  }
  t->loops = count;
  t->loopType = type;
  if (t->appliedAtCreation) {
    // The end applied at creation follows the new count (an even yoyo ends at the start).
    const float e = finalE(*t);
    // loops(2, LoopType::Yoyo) on a zero-length tween finds lastE = 1 and e = 0, so the action
    // steps back to the start; a later count of 3 steps it to 1 again.
    if (e != t->lastE) {
      ++busy_;
      if (live(*t)) t->action->step(e, t->lastE);
      --busy_;
      t->lastE = e;
      compactIfIdle();
    }
  }
}

void TweenManager::setOnComplete(TweenId id, std::function<void()> fn) {
  if (Tween* t = find(id)) t->onComplete = std::move(fn);
}

// ---- running ----

bool TweenManager::advance(Tween& t, float dt) {
  if (t.appliedAtCreation) {
    t.appliedAtCreation = false;
    return true;
  }
  double step = dt;
  if (!t.started) {
    if (t.delayLeft > 0.0f) {
      // Time left over from the delay goes to the tween. A delay of 0.05 at 0.02 per tick leaves
      // 0.03, then 0.01; on the third tick left is -0.01, so the tween starts with 0.01 elapsed.
      const double left = static_cast<double>(t.delayLeft) - step;
      if (left > kTimeSlack) {
        t.delayLeft = static_cast<float>(left);
        return false;
      }
      t.delayLeft = 0.0f;
      step = std::max(0.0, -left);
    }
    t.started = true;
    t.elapsed = 0.0;
    t.lastE = 0.0f;
    t.action->begin();
    if (!live(t)) return false;
  }
  t.elapsed += step;

  const double d = t.duration;
  // Judged on the total over all plays, so one long frame can skip several: three plays of 0.5 are
  // over at about 1.5, wherever the previous tick stood.
  const bool done =
      d <= 0.0 || (t.loops >= 0 && t.elapsed >= d * static_cast<double>(t.loops) - kTimeSlack);
  float e;
  if (done) {
    e = finalE(t);
  } else {
    // Wrapping by two plays rather than one keeps the yoyo direction: with d = 0.5, 1.3 becomes
    // 0.3, turning play 2 into play 0, both forwards.
    if (t.loops < 0 && t.elapsed >= 2.0 * d) t.elapsed = std::fmod(t.elapsed, 2.0 * d);  // keeps parity
    const double pos = t.elapsed / d;
    const double k = std::floor(pos);
    const double u = pos - k;
    // With d = 0.5 and elapsed = 0.8, pos is 1.6: play 1 is 0.6 through, and Yoyo eases 0.4
    // instead.
    const bool backwards = t.loopType == LoopType::Yoyo && std::fmod(k, 2.0) == 1.0;
    e = ease(t.ease, static_cast<float>(backwards ? 1.0 - u : u));
  }
  t.action->step(e, t.lastE);
  t.lastE = e;
  return done;
}

void TweenManager::tick(float dt) {
  if (ticking_) {
    log::errorIn(kChannel, "tick called from inside a tween tick; ignored");
    return;
  }
  if (!(dt >= 0.0f) || !std::isfinite(dt)) {
    log::warningIn(kChannel, "tick: bad frame time ", dt, ", using 0");
    dt = 0.0f;
  }
  ticking_ = true;
  ++busy_;
  ++tickNo_;
  // clear() bumps epoch_, and the loops below compare it with this copy to stop at once.
  const std::uint64_t epoch = epoch_;

  // Advance the tweens present now; tweens made from here on wait for the next tick.
  std::vector<Tween*> finished;
  // Steps may append tweens, but nothing is erased while busy_ > 0, so the indexes below n stay
  // valid throughout the loop.
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n && epoch == epoch_; ++i) {
    Tween* t = tweens_[i].get();
    if (t->dead) continue;
    if (!live(*t)) {  // owner destroyed: over, silently
      t->dead = true;
      continue;
    }
    const bool done = advance(*t, dt);
    if (t->dead) continue;  // killed from its own step
    if (!live(*t)) {
      t->dead = true;
      continue;
    }
    if (done) {
      // Marked before the callback runs, so inside its own onComplete the tween is no longer
      // active and kill() returns false.
      t->dead = true;
      finished.push_back(t);
    }
  }

  // Completion callbacks, in the order the tweens were made. Records stay allocated while
  // busy_ > 0, so the pointers hold even if a callback kills or clears.
  for (Tween* t : finished) {
    if (epoch != epoch_) break;
    if (t->hasOwner && !t->owner) continue;
    if (auto fn = std::move(t->onComplete)) fn();
  }

  // whenAll waits made before this tick whose tweens are all over.
  const std::size_t g = groups_.size();
  for (std::size_t i = 0; i < g && i < groups_.size() && epoch == epoch_; ++i) {
    Group& grp = groups_[i];
    // A group made between ticks 4 and 5 stores bornTick 4 and is checked in tick 5. One made
    // during tick 5 stores 5 and waits for tick 6.
    if (grp.fired || grp.bornTick >= tickNo_) continue;
    if (std::any_of(grp.ids.begin(), grp.ids.end(), [&](TweenId id) { return isActive(id); })) continue;
    grp.fired = true;
    // Moved out first, since whenAll() called from fn can reallocate groups_, and clear() resets
    // the stored functions.
    auto fn = std::move(grp.fn);
    if (fn) fn();  // may add groups: grp is not used after this
  }

  --busy_;
  ticking_ = false;
  compactIfIdle();
}

void TweenManager::compactIfIdle() {
  // Code further up the stack may still hold Tween pointers or be running an action, so freeing is
  // left to the outermost call.
  if (busy_ > 0) return;
  std::erase_if(tweens_, [&](const std::unique_ptr<Tween>& t) {
    if (!t->dead) return false;
    byId_.erase(t->id);
    return true;
  });
  std::erase_if(groups_, [](const Group& grp) { return grp.fired; });
}

bool TweenManager::kill(TweenId id, bool complete) {
  Tween* t = find(id);
  if (!t) return false;
  if (!live(*t)) {  // owner already gone: the tween is over
    t->dead = true;
    compactIfIdle();
    return false;
  }
  // Marked first, so a nested kill of the same id from begin, step or the callback returns false
  // and the tween cannot complete twice. live() is false from here on, which is why the owner is
  // tested directly below.
  t->dead = true;
  if (complete) {
    ++busy_;
    if (!t->appliedAtCreation) {
      // When killed during its delay, the tween still needs begin, because the step to the end may
      // use the start value.
      if (!t->started) {
        t->started = true;
        t->lastE = 0.0f;
        t->action->begin();
      }
      const float e = finalE(*t);
      if (!t->hasOwner || t->owner) t->action->step(e, t->lastE);
      t->lastE = e;
    }
    auto fn = std::move(t->onComplete);
    if (fn && (!t->hasOwner || t->owner)) fn();
    --busy_;
  }
  compactIfIdle();
  return true;
}

int TweenManager::killAll(const Object* owner, bool complete) {
  if (!owner) return 0;
  // Ids are gathered first because kill() can erase from tweens_ and run callbacks that add to it.
  // A tween already ended by an earlier callback is not counted.
  std::vector<TweenId> ids;
  for (auto& t : tweens_)
    if (live(*t) && t->hasOwner && t->owner.get() == owner) ids.push_back(t->id);
  int killed = 0;
  for (TweenId id : ids)
    if (kill(id, complete)) ++killed;
  return killed;
}

int TweenManager::killEvery(bool complete) {
  // Tweens that completion callbacks create meanwhile are not in this list and keep running.
  std::vector<TweenId> ids;
  for (auto& t : tweens_)
    if (live(*t)) ids.push_back(t->id);
  int killed = 0;
  for (TweenId id : ids)
    if (kill(id, complete)) ++killed;
  return killed;
}

bool TweenManager::isActive(TweenId id) const {
  const Tween* t = find(id);
  return t && live(*t);
}

bool TweenManager::isTweening(const Object* owner) const {
  if (!owner) return false;
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::unique_ptr<Tween>& t) {
    return live(*t) && t->hasOwner && t->owner.get() == owner;
  });
}

void TweenManager::whenAll(std::vector<TweenId> ids, std::function<void()> fn) {
  if (!fn) {
    log::warningIn(kChannel, "whenAll: no callback; ignored");
    return;
  }
  groups_.push_back(Group{std::move(ids), std::move(fn), tickNo_, false});
}

void TweenManager::clear() {
  // Inside a step or callback, records and groups are only marked here; the enclosing call frees
  // them on its way out.
  ++epoch_;
  for (auto& t : tweens_) t->dead = true;
  for (auto& grp : groups_) {
    grp.fired = true;
    grp.fn = nullptr;
  }
  compactIfIdle();
}

// Counts rather than taking the size, since tweens_ may still hold dead records and ones whose
// owner is gone.
std::size_t TweenManager::count() const {
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                                [&](const std::unique_ptr<Tween>& t) { return live(*t); }));
}

}  // namespace eng
