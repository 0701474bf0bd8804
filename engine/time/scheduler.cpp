#include "engine/time/scheduler.h"

#include <algorithm>

namespace eng {

std::uint64_t Scheduler::callLater(Object* owner, std::string name, float delay, std::function<void()> fn) {
  Call c{nextId_++, Ref<Object>(owner), owner, std::move(name), now_ + std::max(0.0f, delay), std::move(fn)};
  calls_.push_back(std::move(c));
  return calls_.back().id;
}

void Scheduler::cancel(const Object* owner, std::string_view name) {
  std::erase_if(calls_, [&](const Call& c) { return c.ownerKey == owner && c.name == name; });
}

void Scheduler::cancelAll(const Object* owner) {
  std::erase_if(calls_, [&](const Call& c) { return c.ownerKey == owner; });
}

bool Scheduler::isPending(const Object* owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return c.ownerKey == owner && c.name == name && c.owner; });
}

void Scheduler::arm(Running& r) {
  auto& p = r.handle.promise();
  r.resumeAt = p.wait == Routine::promise_type::Wait::Seconds ? now_ + p.seconds : now_;
}

RoutineId Scheduler::start(Object* owner, Routine routine) {
  if (routine.done()) return 0;
  Running r{nextId_++, Ref<Object>(owner), owner, routine.release(), 0};
  arm(r);
  routines_.push_back(r);
  return r.id;
}

void Scheduler::stop(RoutineId id) {
  for (auto& r : routines_)
    if (r.id == id && r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
}

void Scheduler::stopAll(const Object* owner) {
  for (auto& r : routines_)
    if (r.ownerKey == owner && r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
}

bool Scheduler::isRunning(RoutineId id) const {
  return std::any_of(routines_.begin(), routines_.end(), [&](const Running& r) { return r.id == id && r.handle; });
}

void Scheduler::tick(double now, float /*dt*/) {
  now_ = now;
  // Routines: only those present at the start of the tick; a routine started during the
  // tick waits for the next one.
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Running r = routines_[i];  // copy: resuming may start routines and grow the vector
    if (!r.handle) continue;
    if (!r.owner) {
      r.handle.destroy();
      routines_[i].handle = {};
      continue;
    }
    if (r.handle.promise().wait == Routine::promise_type::Wait::Seconds && now_ + 1e-9 < r.resumeAt) continue;
    r.handle.resume();
    // The routine may have been stopped from inside (stop() cleared the stored handle).
    if (!routines_[i].handle) continue;
    if (r.handle.done()) {
      r.handle.destroy();
      routines_[i].handle = {};
    } else {
      arm(routines_[i]);
    }
  }
  std::erase_if(routines_, [](const Running& r) { return !r.handle; });

  // Delayed calls: due ones, earliest first; calls scheduled while running wait a tick.
  std::vector<Call> due;
  for (auto it = calls_.begin(); it != calls_.end();) {
    if (it->due <= now_ + 1e-9) {
      due.push_back(std::move(*it));
      it = calls_.erase(it);
    } else {
      ++it;
    }
  }
  std::stable_sort(due.begin(), due.end(), [](const Call& a, const Call& b) { return a.due < b.due; });
  for (auto& c : due) {
    if (c.ownerKey && !c.owner) continue;  // owner gone
    if (c.fn) c.fn();
  }
}

void Scheduler::clear() {
  calls_.clear();
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
}

}  // namespace eng
