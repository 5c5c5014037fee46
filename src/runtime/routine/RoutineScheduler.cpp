/*
 * Owns the started coroutines and resumes each in the frame phase its wait belongs to. Stopping
 * marks an entry and sets dirty_; Compact later removes marked entries and destroys their frames.
 * depth_ counts the resumes and list walks in progress, and Start, Stop, StopAll and ResumePhase
 * compact only when it is zero, because a routine may stop itself or others while its own frame is
 * still executing.
 */
#include "runtime/routine/RoutineScheduler.h"

#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/scene/Component.h"
#include "runtime/time/Time.h"

namespace ragshot::rt {

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine) return {};
  if (owner && !owner->isActiveAndEnabled()) {
    Log::Error("Coroutine couldn't be started because the game object '" +
               (owner->gameObject() ? owner->gameObject()->name() : std::string("?")) +
               "' is inactive!");
    return {};
  }
  // Entries live on the heap so that references to them hold when a resumed routine starts another
  // and entries_ reallocates.
  auto e = std::make_unique<Entry>();
  e->id = nextId_++;
  e->owner = owner;
  // The shared token outlives the owner, so a dead owner can be noticed without touching its
  // pointer.
  e->ownerToken = owner ? owner->lifeToken() : nullptr;
  e->handle = routine.release();
  Entry* raw = e.get();
  entries_.push_back(std::move(e));
  uint64_t id = raw->id;
  // Runs the routine at once up to its first wait. It may even finish here, in which case the
  // returned handle is already not running.
  Resume(*raw);
  if (depth_ == 0) Compact();
  return RoutineHandle(id);
}

void RoutineScheduler::Stop(uint64_t id) {
  for (auto& e : entries_)
    if (e->id == id && !e->stopped) {
      e->stopped = true;
      dirty_ = true;
    }
  if (depth_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (auto& e : entries_)
    if (e->owner == owner && !e->stopped) {
      e->stopped = true;
      dirty_ = true;
    }
  if (depth_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
  for (auto& e : entries_)
    if (e->id == id) return Live(*e);
  return false;
}

size_t RoutineScheduler::count() const {
  size_t n = 0;
  for (auto& e : entries_) n += Live(*e) ? 1 : 0;
  return n;
}

bool RoutineScheduler::Ready(const Entry& e, RoutineWait::Kind phase) const {
  const RoutineWait& w = e.handle.promise().wait;
  using K = RoutineWait::Kind;
  // Physics-step and end-of-frame waits match by kind alone and skip the frame check below, so
  // they can resume in the frame that issued them.
  if (phase == K::FixedStep) return w.kind == K::FixedStep;
  if (phase == K::EndOfFrame) return w.kind == K::EndOfFrame;
  // A wait issued in frame 10 is first considered in frame 11, so even WaitForSeconds(0) or a
  // condition that already holds takes a frame.
  if (Time::frameCount() <= w.issuedFrame) return false;
  switch (w.kind) {
    case K::None:
    case K::NextFrame:
      return true;
    // Float frame steps summed in double land a hair short of the exact sum.
    case K::GameSeconds:
      return Time::time() >= w.until - 1e-6;
    case K::RealSeconds:
      return Time::realtimeSinceStartup() >= w.until - 1e-9;
    case K::Condition:
      // An empty condition counts as met, so it cannot hold the routine forever.
      return !w.condition || w.condition();
    default:
      return false;
  }
}

void RoutineScheduler::Resume(Entry& e) {
  if (e.stopped || !e.handle || e.handle.done()) return;
  if (e.ownerToken && !e.ownerToken->alive) {
    e.stopped = true;
    dirty_ = true;
    return;
  }
  ++depth_;
  // Drops the old wait and its condition before running on; the next co_await stores a new one.
  e.handle.promise().wait = RoutineWait{};
  e.handle.resume();
  --depth_;
  // The promise keeps an escaped exception, and final_suspend keeps the frame alive, so both can
  // be read after the coroutine has ended. The owner may have died during the resume, hence the
  // token check before naming it in the log.
  if (auto ex = e.handle.promise().exception) {
    e.handle.promise().exception = nullptr;
    try {
      std::rethrow_exception(ex);
    } catch (const std::exception& err) {
      Runtime::LogException(e.ownerToken && e.ownerToken->alive ? e.owner : nullptr, "routine",
                            err.what());
    } catch (...) {
      Runtime::LogException(nullptr, "routine", "unknown exception");
    }
    e.stopped = true;
    dirty_ = true;
  }
  if (e.handle.done()) {
    e.stopped = true;
    dirty_ = true;
  }
}

void RoutineScheduler::ResumePhase(RoutineWait::Kind phase) {
  // No compaction while the list is walked: a wait condition may stop routines.
  ++depth_;
  // The count is taken first, so routines started during this walk are left for a later one; Start
  // has already run them to their first wait. The second bound covers a list that shrinks
  // meanwhile.
  size_t n = entries_.size();
  for (size_t i = 0; i < n && i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.stopped) continue;
    if (e.ownerToken && !e.ownerToken->alive) {
      // Its owner went without a destroy (a scene torn down): never touch its condition.
      e.stopped = true;
      dirty_ = true;
      continue;
    }
    bool ready = false;
    try {
      ready = Ready(e, phase);
    } catch (const std::exception& err) {
      StopBroken(e, err.what());
    } catch (...) {
      StopBroken(e, "unknown exception");
    }
    if (ready) Resume(e);
  }
  if (--depth_ == 0) Compact();
}

// A wait condition that throws would throw again every frame: log it once and stop.
void RoutineScheduler::StopBroken(Entry& e, const char* message) {
  Runtime::LogException(e.ownerToken && e.ownerToken->alive ? e.owner : nullptr, "routine wait",
                        message);
  e.stopped = true;
  dirty_ = true;
}

void RoutineScheduler::ResumeFixedStep() { ResumePhase(RoutineWait::Kind::FixedStep); }
void RoutineScheduler::ResumeFrame() { ResumePhase(RoutineWait::Kind::NextFrame); }
void RoutineScheduler::ResumeEndOfFrame() { ResumePhase(RoutineWait::Kind::EndOfFrame); }

void RoutineScheduler::Compact() {
  if (!dirty_) return;
  // Reset before the work, because a destructor run below may call Stop, which has to be able to
  // set it again.
  dirty_ = false;
  std::vector<Routine::Handle> dead;
  std::erase_if(entries_, [&](const std::unique_ptr<Entry>& e) {
    if (e->stopped || (e->ownerToken && !e->ownerToken->alive)) {
      dead.push_back(e->handle);
      return true;
    }
    return false;
  });
  // Destroying a frame may run destructors that stop other routines; the list is settled.
  for (auto h : dead)
    if (h) h.destroy();
}

void RoutineScheduler::Clear() {
  // Marking everything makes Compact destroy every frame, whether or not its owner is alive.
  for (auto& e : entries_) e->stopped = true;
  dirty_ = true;
  Compact();
}

}  // namespace ragshot::rt
