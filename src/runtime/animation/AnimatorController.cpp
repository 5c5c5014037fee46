/*
 * Builds a controller's layers, states, parameters and transitions in plain vectors and looks
 * states up by name or hash. A layer must exist before anything is added to it, since states and
 * transitions are filed under the index AddLayer returned.
 */
#include "runtime/animation/AnimatorController.h"

#include "runtime/animation/Animator.h"
#include "runtime/core/Log.h"

namespace ragshot::rt {

// The returned pointer goes into `states`, so adding a state to the layer can invalidate it. With
// duplicate names the first one added wins.
const AnimatorState* AnimatorControllerLayer::FindState(const std::string& n) const {
  for (const AnimatorState& s : states)
    if (s.name == n) return &s;
  return nullptr;
}

// Hashes each name on every call, stopping at the first match.
const AnimatorState* AnimatorControllerLayer::FindState(int hash) const {
  for (const AnimatorState& s : states)
    if (Animator::StringToHash(s.name) == hash) return &s;
  return nullptr;
}

int AnimatorController::AddLayer(const std::string& name) {
  layers_.push_back({name, {}, "", {}});
  return static_cast<int>(layers_.size()) - 1;
}

void AnimatorController::AddState(int layer, const std::string& name,
                                  std::shared_ptr<AnimationClip> clip, float speed) {
  // A bad index is logged and the state dropped, leaving the controller unchanged.
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
    Log::Error("AnimatorController " + name_ + ": no layer " + std::to_string(layer) +
               " for state " + name);
    return;
  }
  layers_[static_cast<size_t>(layer)].states.push_back({name, std::move(clip), speed});
}

void AnimatorController::AddParameter(const std::string& name,
                                      AnimatorControllerParameterType type) {
  AnimatorControllerParameter p;
  p.name = name;
  p.type = type;
  parameters_.push_back(p);
}

void AnimatorController::AddTransition(int layer, AnimatorStateTransition t) {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
    Log::Error("AnimatorController " + name_ + ": no layer " + std::to_string(layer) +
               " for the transition to " + t.to);
    return;
  }
  layers_[static_cast<size_t>(layer)].transitions.push_back(std::move(t));
}

}  // namespace ragshot::rt
