#pragma once
// Delayed calls of a named operation and timed routines, both owned by an object: a
// destroyed owner ends them without running them. Everything runs on the frame thread.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/time/routine.h"

namespace eng {

using RoutineId = std::uint64_t;

class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler() { clear(); }  // frees the frames of routines still running
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs `fn` once, `delay` game seconds from now (a delay of 0 runs it in the next tick).
  // The name is kept for logs and for cancel().
  std::uint64_t callLater(Object* owner, std::string name, float delay, std::function<void()> fn);
  void cancel(const Object* owner, std::string_view name);
  void cancelAll(const Object* owner);
  bool isPending(const Object* owner, std::string_view name) const;

  // Takes over a routine that has run up to its first wait. A routine that already
  // finished gives 0.
  RoutineId start(Object* owner, Routine routine);
  void stop(RoutineId id);
  void stopAll(const Object* owner);
  bool isRunning(RoutineId id) const;

  // The game time that new delays count from; the world sets it at the start of a frame.
  void setNow(double now) { now_ = now; }
  double now() const { return now_; }

  // One frame: routines that waited a frame or whose wait is over are resumed, then due
  // delayed calls run in the order of their due time. `now` is the game time.
  void tick(double now, float dt);

  // Drops everything (used when the world shuts down).
  void clear();
  std::size_t pendingCalls() const { return calls_.size(); }
  std::size_t runningRoutines() const { return routines_.size(); }

 private:
  struct Call {
    std::uint64_t id;
    Ref<Object> owner;
    const Object* ownerKey;
    std::string name;
    double due;
    std::function<void()> fn;
  };
  struct Running {
    RoutineId id;
    Ref<Object> owner;
    const Object* ownerKey;
    Routine::Handle handle;
    double resumeAt;  // for waits in seconds
  };
  void arm(Running& r);
  void drop(Running& r);

  std::vector<Call> calls_;
  std::vector<Running> routines_;
  std::uint64_t nextId_ = 1;
  double now_ = 0;
  Routine::Handle resuming_{};  // the routine tick() is resuming right now
};

}  // namespace eng
