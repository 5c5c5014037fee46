#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

// The coroutine library, where the compiler's standard library keeps it (the browser build's
// clang 14 and libc++ have it only under std::experimental).
#if __has_include(<coroutine>)
#include <coroutine>
namespace ragshot::rt {
namespace coro = std;
}
#else
#include <experimental/coroutine>
namespace ragshot::rt {
namespace coro = std::experimental;
}
#endif

namespace ragshot::rt {

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, FixedStep, Condition };
  Kind kind = Kind::None;
  double until = 0;                 // GameSeconds / RealSeconds: resume at or after this time
  int64_t issuedFrame = 0;          // frame-based waits resume on a later frame
  std::function<bool()> condition;  // Condition: resume once it holds
};

// A wait-and-continue routine: a C++20 coroutine started on a component with StartRoutine.
//   rt::Routine Blink() { co_await rt::WaitForSeconds(0.5f); ... }
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr exception;
    Routine get_return_object() {
      return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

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
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

 private:
  Handle h_;
};

// Identifies a started routine; awaiting it waits until that routine has finished.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(uint64_t id) : id_(id) {}
  uint64_t id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  bool running() const;
  bool operator==(const RoutineHandle&) const = default;

  bool await_ready() const { return !running(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const {}

 private:
  uint64_t id_ = 0;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resume in the next frame, after Update.
detail::WaitAwaiter NextFrame();
// Resume once `seconds` of game time (stretched by the time scale) have passed.
detail::WaitAwaiter WaitForSeconds(float seconds);
// Resume once `seconds` of real time have passed, whatever the time scale.
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
// Resume after the frame has been rendered.
detail::WaitAwaiter WaitForEndOfFrame();
// Resume at the next physics step, after FixedUpdate.
detail::WaitAwaiter WaitForFixedUpdate();
// Resume once the condition holds (checked every frame after Update).
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
detail::WaitAwaiter WaitWhile(std::function<bool()> condition);

}  // namespace ragshot::rt
