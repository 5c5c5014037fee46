#pragma once

#include <memory>
#include <vector>

#include "runtime/core/Object.h"
#include "runtime/routine/Routine.h"

namespace ragshot::rt {

class Component;

// Runs the routines of all components: resumes each when its wait is over.
class RoutineScheduler {
 public:
  ~RoutineScheduler();
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(uint64_t id);
  void StopAll(const Component* owner);
  bool IsRunning(uint64_t id) const;
  size_t count() const;

  // Frame-loop side: resume what waits for this point of the frame.
  void ResumeFixedStep();
  void ResumeFrame();
  void ResumeEndOfFrame();
  void Clear();

 private:
  struct Entry {
    uint64_t id;
    const Component* owner;
    std::shared_ptr<LifeToken> ownerToken;
    Routine::Handle handle;
    bool stopped = false;
  };
  static bool Live(const Entry& e) { return !e.stopped && (!e.ownerToken || e.ownerToken->alive); }
  bool Ready(const Entry& e, RoutineWait::Kind phase) const;
  void Resume(Entry& e);
  void StopBroken(Entry& e, const char* message);
  void ResumePhase(RoutineWait::Kind phase);
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextId_ = 1;
  int depth_ = 0;
  bool dirty_ = false;  // some entry stopped since the last compaction
};

}  // namespace ragshot::rt
