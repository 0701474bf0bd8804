#pragma once
// Tweens: values driven over game time along an easing curve. Every tween has an owner (for
// transform tweens, the moved object); once the owner is destroyed the tween ends silently,
// without its completion callback. The world ticks the manager once per frame, after delayed
// calls and before late update.
//
//   world.tweens().localMove(door, Vec3(0, 2, 0), 0.5f).ease(Ease::OutCubic).delay(0.2f)
//       .onComplete([] { ... });
//
// Timing: a tween waits out its delay, then starts: "to" tweens read their start value at
// that moment (not at creation). A tween of duration 0 without delay applies its end value
// at once, at creation, and completes (runs its callback) at the next tick.
// Loops: `count` plays of the duration (-1: forever). Restart jumps back to the start for
// each play; Yoyo plays every other one backwards (the same curve, reversed in time), so an
// even count ends where it began.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/ref.h"
#include "engine/tween/easing.h"

namespace eng {

class SceneObject;
class TweenManager;
namespace detail {
struct TweenAction;  // what a tween does at its start and at each step
}

enum class LoopType { Restart, Yoyo };

using TweenId = std::uint64_t;

// A small value naming one tween; the setters change the live tween and can be chained.
// A default handle (or the handle of a tween that could not be made) does nothing.
class TweenHandle {
 public:
  TweenHandle() = default;

  TweenId id() const { return id_; }
  // True when a tween was made (it may have finished since; see isActive()).
  bool valid() const { return manager_ != nullptr && id_ != 0; }

  TweenHandle ease(Ease e) const;
  // Seconds of game time before the tween starts. Set before its first tick; later it is
  // ignored with a warning.
  TweenHandle delay(float seconds) const;
  // Number of plays (-1: forever) and how each new play begins.
  TweenHandle loops(int count, LoopType type = LoopType::Restart) const;
  // Runs once when the tween reaches its end (not when killed without `complete`).
  TweenHandle onComplete(std::function<void()> fn) const;

  bool isActive() const;
  bool kill(bool complete = false) const;

 private:
  friend class TweenManager;
  TweenHandle(TweenManager* m, TweenId id) : manager_(m), id_(id) {}
  TweenManager* manager_ = nullptr;
  TweenId id_ = 0;
};

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // ---- generic ----
  // `apply` gets the eased progress e each tick: 0 at the start, 1 at the end (beyond [0, 1]
  // for the Back curves). A null owner makes a free-standing tween that only ends by itself,
  // by kill() or by clear().
  TweenHandle value(Object* owner, float duration, std::function<void(float e)> apply);
  // The building block of every other kind: `onStart` runs when the tween starts (after its
  // delay; capture start values there), `step` gets the eased progress now and at the
  // previous step (0 before the first), for tweens that add increments.
  TweenHandle custom(Object* owner, float duration, std::function<void()> onStart,
                     std::function<void(float e, float previousE)> step);
  // Linear interpolation from get() (read when the tween starts) to `end`, written through
  // set(). T is float, Vec2, Vec3 or Vec4.
  template <class T>
  TweenHandle to(Object* owner, std::type_identity_t<std::function<T()>> get,
                 std::type_identity_t<std::function<void(const T&)>> set, T end, float duration);

  // ---- transforms (the target is the owner) ----
  TweenHandle localMove(SceneObject* o, const Vec3& to, float duration);
  // Moves by `delta` in the parent's space, adding each step's increment to whatever the
  // local position is then (so it adds up with other moves of the same object).
  TweenHandle localMoveBy(SceneObject* o, const Vec3& delta, float duration);
  // One local axis (0 = x, 1 = y, 2 = z); the other two are left to others.
  TweenHandle localMoveAxis(SceneObject* o, int axis, float to, float duration);
  TweenHandle move(SceneObject* o, const Vec3& worldTo, float duration);
  // World rotation, along the shorter arc from the rotation at the start.
  TweenHandle rotateTo(SceneObject* o, const Quat& worldTo, float duration);
  // Local rotation to the Euler angles (degrees), along the shorter arc.
  TweenHandle localRotateTo(SceneObject* o, const Vec3& eulerDeg, float duration);
  // Turns by the Euler angles in the object's own axes, step by step:
  // local <- local * eulerToQuat(euler * (e - previousE)). Other rotation changes in the same
  // frame are kept, and a yoyo with an even count comes back to where it started.
  TweenHandle localRotateAdd(SceneObject* o, const Vec3& eulerDeg, float duration);
  TweenHandle localScaleTo(SceneObject* o, const Vec3& to, float duration);

  // ---- control ----
  // Advances every tween by dt game seconds. Tweens made during the tick start at the next.
  // Completion callbacks run after all tweens advanced, then whenAll callbacks.
  void tick(float dt);
  // Ends a tween; with `complete` it jumps to its end value and runs its callback now.
  // False if the tween is not active.
  bool kill(TweenId id, bool complete = false);
  // Kills every tween of `owner`; returns how many.
  int killAll(const Object* owner, bool complete = false);
  // Kills every active tween, of any owner; returns how many.
  int killEvery(bool complete = false);
  // Running or waiting out its delay, with a live owner.
  bool isActive(TweenId id) const;
  bool isTweening(const Object* owner) const;
  // Runs `fn` once, after every listed tween has finished or been killed (at the next tick
  // if that is already so).
  void whenAll(std::vector<TweenId> ids, std::function<void()> fn);
  // Drops every tween and whenAll wait, without callbacks.
  void clear();
  // Active tweens.
  std::size_t count() const;


 private:
  friend class TweenHandle;
  using Action = detail::TweenAction;
  struct Tween;
  struct Group {
    std::vector<TweenId> ids;
    std::function<void()> fn;
    std::uint64_t bornTick = 0;
    bool fired = false;
  };

  TweenHandle add(Object* owner, bool needsOwner, float duration, std::unique_ptr<Action> action,
                  const char* what);
  Tween* find(TweenId id) const;  // the record while not ended
  bool live(const Tween& t) const;
  float finalE(const Tween& t) const;
  bool advance(Tween& t, float dt);
  void compactIfIdle();

  void setEase(TweenId id, Ease e);
  void setDelay(TweenId id, float seconds);
  void setLoops(TweenId id, int count, LoopType type);
  void setOnComplete(TweenId id, std::function<void()> fn);

  std::vector<std::unique_ptr<Tween>> tweens_;
  std::unordered_map<TweenId, Tween*> byId_;
  std::vector<Group> groups_;
  TweenId nextId_ = 1;
  std::uint64_t tickNo_ = 0;
  std::uint64_t epoch_ = 0;  // bumped by clear(), so a tick stops running older callbacks
  int busy_ = 0;             // depth of user code running inside the manager
  bool ticking_ = false;
};

template <class T>
TweenHandle TweenManager::to(Object* owner, std::type_identity_t<std::function<T()>> get,
                             std::type_identity_t<std::function<void(const T&)>> set, T end,
                             float duration) {
  static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                    std::is_same_v<T, Vec4>,
                "TweenManager::to works on float, Vec2, Vec3 and Vec4");
  if (!get || !set) return custom(owner, duration, nullptr, nullptr);  // logs the miss
  auto start = std::make_shared<T>(end);
  return custom(
      owner, duration, [start, get = std::move(get)] { *start = get(); },
      [start, end, set = std::move(set)](float e, float) {
        // a * (1 - e) + b * e: exactly `a` at 0 and exactly `b` at 1.
        set(*start * (1.0f - e) + end * e);
      });
}

}  // namespace eng
