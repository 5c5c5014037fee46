#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/animation/AnimationClip.h"

namespace ragshot::rt {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// `If` holds for a set trigger or a true bool; the others compare a number with `threshold`.
struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

// From state `from` ("" = any state) to `to` when every condition holds (and, with an exit
// time, once the source state has played that far, normalised). The cross-fade lasts
// `duration` seconds.
struct AnimatorStateTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  float duration = 0.25f;
  bool hasExitTime = false;
  float exitTime = 1;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> motion;
  float speed = 1;
};

struct AnimatorControllerLayer {
  std::string name;
  std::vector<AnimatorState> states;
  std::string defaultState;  // "" = the first state
  std::vector<AnimatorStateTransition> transitions;

  const AnimatorState* FindState(const std::string& n) const;
  const AnimatorState* FindState(int hash) const;
};

// Layers of named states, parameters and transitions; shared by the animators that use it.
class AnimatorController {
 public:
  explicit AnimatorController(std::string name = "") : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  std::vector<AnimatorControllerLayer>& layers() { return layers_; }
  const std::vector<AnimatorControllerLayer>& layers() const { return layers_; }
  const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }

  // Building helpers; they return the index of what they added.
  int AddLayer(const std::string& name);
  void AddState(int layer, const std::string& name, std::shared_ptr<AnimationClip> clip,
                float speed = 1);
  void AddParameter(const std::string& name, AnimatorControllerParameterType type);
  void AddTransition(int layer, AnimatorStateTransition t);

 private:
  std::string name_;
  std::vector<AnimatorControllerLayer> layers_;
  std::vector<AnimatorControllerParameter> parameters_;
};

using RuntimeAnimatorController = AnimatorController;

}  // namespace ragshot::rt
