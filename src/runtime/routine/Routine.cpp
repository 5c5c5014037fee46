/*
 * Creates the waits that routines co_await and stores them where the scheduler looks. Each factory
 * fills a RoutineWait, and suspending moves it into the coroutine's promise, from which
 * RoutineScheduler decides when to resume.
 */
#include "runtime/routine/Routine.h"

#include "runtime/app/Runtime.h"
#include "runtime/time/Time.h"

namespace ragshot::rt {

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle h) {
  h.promise().wait = std::move(wait);
  // Stamped at suspension: the scheduler's frame phase passes over the wait until the frame count
  // is higher than this.
  h.promise().wait.issuedFrame = Time::frameCount();
}
}  // namespace detail

namespace {
detail::WaitAwaiter Make(RoutineWait::Kind kind, double until = 0,
                         std::function<bool()> condition = {}) {
  RoutineWait w;
  w.kind = kind;
  w.until = until;
  w.condition = std::move(condition);
  return detail::WaitAwaiter{std::move(w)};
}
}  // namespace

detail::WaitAwaiter NextFrame() { return Make(RoutineWait::Kind::NextFrame); }
detail::WaitAwaiter WaitForSeconds(float seconds) {
  // The deadline is fixed when the function is called, not when its result is awaited: at time 10,
  // a wait of 0.5 ends at 10.5.
  return Make(RoutineWait::Kind::GameSeconds, Time::time() + seconds);
}
detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
  return Make(RoutineWait::Kind::RealSeconds, Time::realtimeSinceStartup() + seconds);
}
detail::WaitAwaiter WaitForEndOfFrame() { return Make(RoutineWait::Kind::EndOfFrame); }
detail::WaitAwaiter WaitForFixedUpdate() { return Make(RoutineWait::Kind::FixedStep); }
detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return Make(RoutineWait::Kind::Condition, 0, std::move(condition));
}
detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
  return Make(RoutineWait::Kind::Condition, 0, [c = std::move(condition)] { return !c(); });
}

bool RoutineHandle::running() const {
  Runtime* rt = Runtime::TryCurrent();
  // Id 0 or no current runtime counts as finished, so awaiting such a handle goes straight on.
  return id_ != 0 && rt && rt->routines().IsRunning(id_);
}

void RoutineHandle::await_suspend(Routine::Handle h) const {
  // The condition outlives this call, so it captures the id by value and not the handle object.
  uint64_t id = id_;
  RoutineWait w;
  w.kind = RoutineWait::Kind::Condition;
  w.condition = [id] { return !RoutineHandle(id).running(); };
  w.issuedFrame = Time::frameCount();
  h.promise().wait = std::move(w);
}

}  // namespace ragshot::rt
