#pragma once

#include <vector>

#include "runtime/app/Subsystem.h"

namespace ragshot::rt {

class Animator;

// Evaluates every enabled animator once per frame, before LateUpdate, in game time.
class AnimationSystem final : public Subsystem {
 public:
  static AnimationSystem& Get();
  static AnimationSystem* TryGet();

  void PreLateUpdate(float dt) override;
  void Add(Animator* a);
  void Remove(Animator* a);

 private:
  std::vector<Animator*> animators_;
};

}  // namespace ragshot::rt
