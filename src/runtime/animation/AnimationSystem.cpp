/*
 * Keeps the list of registered animators and evaluates them each frame. Animators add and remove
 * themselves; the list holds plain pointers, so one must be removed before it dies.
 */
#include "runtime/animation/AnimationSystem.h"

#include <algorithm>

#include "runtime/animation/Animator.h"
#include "runtime/app/Runtime.h"

namespace ragshot::rt {

// Null without a runtime or before the first Get, which lets teardown unregister without creating
// the system.
AnimationSystem* AnimationSystem::TryGet() {
  Runtime* rt = Runtime::TryCurrent();
  return rt ? rt->GetSystem<AnimationSystem>() : nullptr;
}

AnimationSystem& AnimationSystem::Get() {
  Runtime& rt = Runtime::Current();
  if (auto* s = rt.GetSystem<AnimationSystem>()) return *s;
  return *rt.AddSystem(std::make_unique<AnimationSystem>(), SystemOrder::kAnimation);
}

void AnimationSystem::Add(Animator* a) {
  if (std::find(animators_.begin(), animators_.end(), a) == animators_.end())
    animators_.push_back(a);
}

void AnimationSystem::Remove(Animator* a) { std::erase(animators_, a); }

void AnimationSystem::PreLateUpdate(float dt) {
  // Copy: an animator's evaluation never adds or removes animators, but be safe.
  std::vector<Ref<Animator>> list(animators_.begin(), animators_.end());
  // Checked at each animator's own turn, not when the list was copied.
  for (auto& r : list)
    if (Animator* a = r.get(); a && a->isActiveAndEnabled())
      Runtime::Guard(a, "Animator.Evaluate", [&] { a->Evaluate(dt); });
}

}  // namespace ragshot::rt
