#pragma once
// Timed routines as C++20 coroutines. A routine's body runs at once up to its first wait;
// it then resumes once per frame (co_await nextFrame()) or after a wait in game seconds
// (co_await waitSeconds(t)). The scheduler ends a routine when its owner is destroyed or
// when it is stopped explicitly; hiding the owner does not stop it.
//
//   eng::Routine Fader::fade() {
//     while (alpha > 0) { alpha -= 0.1f; co_await eng::nextFrame(); }
//   }
//   world.scheduler().start(this, fade());
#include <coroutine>
#include <exception>
#include <utility>

namespace eng {

class Routine {
 public:
  struct promise_type {
    // What the routine waits for before its next resume.
    enum class Wait { None, Frame, Seconds } wait = Wait::None;
    float seconds = 0;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  Handle release() { return std::exchange(h_, {}); }
  bool done() const { return !h_ || h_.done(); }

 private:
  Handle h_;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Routine::promise_type::Wait::Frame; }
  void await_resume() const noexcept {}
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::promise_type::Wait::Seconds;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

inline NextFrame nextFrame() { return {}; }
inline WaitSeconds waitSeconds(float s) { return {s}; }

}  // namespace eng
