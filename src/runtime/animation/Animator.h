#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/animation/AnimatorController.h"
#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {

class Transform;

struct AnimatorStateInfo {
  std::string name;
  int shortNameHash = 0;
  float length = 0;          // seconds of one play
  float normalizedTime = 0;  // plays so far: 1.5 = one and a half
  float speed = 1;
  bool loop = false;
  bool IsName(const std::string& n) const { return !name.empty() && n == name; }
};

struct AnimatorClipInfo {
  std::shared_ptr<AnimationClip> clip;
  float weight = 1;
};

// Plays a controller's states on the bones below its object, evaluated once per frame in game
// time before LateUpdate. Disabling it leaves the bones where they are.
class Animator : public Clonable<Animator> {
 public:
  Animator() = default;
  Animator(const Animator& o);
  ~Animator() override;

  static int StringToHash(const std::string& name);

  const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const {
    return controller_;
  }
  // Swapping the controller restarts every layer at its default state.
  void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> c);

  float speed() const { return speed_; }
  void SetSpeed(float s) { speed_ = s; }
  int layerCount() const;

  // layer -1: the first layer that has the state. normalizedTime < 0 starts at 0.
  void Play(const std::string& state, int layer = -1, float normalizedTime = -1);
  void Play(int stateHash, int layer = -1, float normalizedTime = -1);
  // Fades to `state` over `normalizedTransitionDuration` of the current state's length,
  // starting the target at `normalizedTimeOffset` and the fade itself at
  // `normalizedTransitionTime` of its way.
  void CrossFade(const std::string& state, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTimeOffset = 0, float normalizedTransitionTime = 0);
  void CrossFadeInFixedTime(const std::string& state, float fixedTransitionDuration, int layer = -1,
                            float fixedTimeOffset = 0, float normalizedTransitionTime = 0);

  bool HasState(int layer, int stateHash) const;
  bool HasState(int layer, const std::string& state) const {
    return HasState(layer, StringToHash(state));
  }
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;

  // Advances by `dt` seconds of game time and poses the bones (the animation system calls it).
  void Evaluate(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Playing {
    int state = -1;  // index in the layer's states
    float time = 0;  // seconds into the clip
  };
  struct LayerState {
    Playing current, next;
    bool fading = false;
    float fadeTime = 0, fadeDuration = 0;
    bool started = false;
  };
  struct Param {
    AnimatorControllerParameterType type;
    float f = 0;
    int i = 0;
    bool b = false;
  };

  void Reset();
  void StartLayer(int layer);
  int ResolveLayer(int layer, const std::string& state, const char* what) const;
  void StartFade(int layer, int to, float duration, float offsetSeconds, float fadeFraction);
  const AnimatorState* StateOf(int layer, int index) const;
  int IndexOf(int layer, int hash) const;
  bool ConditionsHold(const AnimatorStateTransition& t);
  void RunTransitions(int layer);
  Param* FindParam(const std::string& name, AnimatorControllerParameterType type, const char* what);
  const Param* FindParam(const std::string& name, AnimatorControllerParameterType type,
                         const char* what) const;
  Transform* Bone(const std::string& path);
  void ApplyPose();
  AnimatorStateInfo Info(int layer, const Playing& p) const;

  std::shared_ptr<RuntimeAnimatorController> controller_;
  float speed_ = 1;
  std::vector<LayerState> layers_;
  std::map<std::string, Param> params_;
  std::map<std::string, Ref<Transform>> bones_;
  bool registered_ = false;
};

}  // namespace ragshot::rt
