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

void Scheduler::drop(Running& r) {
  // The routine being resumed is stopping itself: its frame is still running, so tick()
  // frees it once it has suspended.
  if (r.handle != resuming_) r.handle.destroy();
  r.handle = {};
}

void Scheduler::stop(RoutineId id) {
  for (auto& r : routines_)
    if (r.id == id && r.handle) drop(r);
}

void Scheduler::stopAll(const Object* owner) {
  for (auto& r : routines_)
    if (r.ownerKey == owner && r.handle) drop(r);
}

bool Scheduler::isRunning(RoutineId id) const {
  return std::any_of(routines_.begin(), routines_.end(), [&](const Running& r) { return r.id == id && r.handle; });
}

void Scheduler::tick(double now, float /*dt*/) {
  now_ = now;
  // Routines: only those present at the start of the tick; a routine started during the
  // tick waits for the next one.
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n && i < routines_.size(); ++i) {
    Running r = routines_[i];  // copy: resuming may start routines and grow the vector
    if (!r.handle) continue;
    if (!r.owner) {
      r.handle.destroy();
      routines_[i].handle = {};
      continue;
    }
    if (r.handle.promise().wait == Routine::promise_type::Wait::Seconds && now_ + 1e-9 < r.resumeAt) continue;
    resuming_ = r.handle;
    r.handle.resume();
    resuming_ = {};
    // Stopped from inside (stop(), stopAll() or clear() while it ran): free it now.
    if (i >= routines_.size() || !routines_[i].handle) {
      r.handle.destroy();
      continue;
    }
    if (r.handle.done()) {
      r.handle.destroy();
      routines_[i].handle = {};
    } else {
      arm(routines_[i]);
    }
  }
  std::erase_if(routines_, [](const Running& r) { return !r.handle; });

  // Delayed calls: due ones, earliest first; calls scheduled while running wait a tick, and
  // a call cancelled by an earlier one of this tick does not run.
  std::vector<std::pair<double, std::uint64_t>> due;  // (due time, id)
  for (const Call& c : calls_)
    if (c.due <= now_ + 1e-9) due.emplace_back(c.due, c.id);
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [when, id] : due) {
    auto it = std::find_if(calls_.begin(), calls_.end(), [id = id](const Call& c) { return c.id == id; });
    if (it == calls_.end()) continue;  // cancelled meanwhile
    Call c = std::move(*it);
    calls_.erase(it);
    if (c.ownerKey && !c.owner) continue;  // owner gone
    if (c.fn) c.fn();
  }
}

void Scheduler::clear() {
  calls_.clear();
  for (auto& r : routines_)
    if (r.handle) drop(r);
  routines_.clear();
}

}  // namespace eng
