/*
 * Plays a controller's states layer by layer and writes the blended pose to the bones. Evaluate
 * drives a frame: in each layer it starts the default state if needed, runs transitions, advances
 * the clocks and lands finished fades, and then it applies the pose of all layers. Play and the
 * cross-fades change the same LayerState, so their effect reaches the bones at the next Evaluate.
 * Play times are held in seconds and divided by the clip length where a normalized time is wanted.
 * Layers are applied in order, so a later one overwrites the bones it shares with an earlier one.
 */
#include "runtime/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "runtime/animation/AnimationSystem.h"
#include "runtime/core/Log.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::rt {

namespace {

// The result is above zero even for a missing state or clip, or a clip of no length, so callers
// can divide by it.
float ClipLength(const AnimatorState* s) {
  return s && s->motion && s->motion->length() > 0 ? s->motion->length() : 1.0f;
}

// Where in the clip a play time falls: looping clips wrap, others hold their last pose.
float SampleTime(const AnimatorState* s, float time) {
  float len = ClipLength(s);
  if (s && s->motion && s->motion->isLooping()) {
    float t = std::fmod(time, len);
    // fmod keeps the sign, and a negative speed can take time below zero: -0.25 in a clip of
    // length 1 becomes 0.75.
    return t < 0 ? t + len : t;
  }
  return std::clamp(time, 0.0f, len);
}

}  // namespace

// A copy takes over just the controller and the speed. Evaluate then sees that the layer count
// differs from the controller's and calls Reset.
Animator::Animator(const Animator& o)
    : Clonable<Animator>(o), controller_(o.controller_), speed_(o.speed_) {}

// Uses TryGet so that destruction never creates the system again.
Animator::~Animator() {
  if (registered_)
    if (AnimationSystem* s = AnimationSystem::TryGet()) s->Remove(this);
}

int Animator::StringToHash(const std::string& name) {
  uint32_t h = 2166136261u;  // FNV-1a
  // The unsigned char keeps bytes above 127 from being sign-extended into the upper bits of the
  // hash.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::OnEnable() {
  AnimationSystem::Get().Add(this);
  registered_ = true;
}

void Animator::OnDisable() {
  if (AnimationSystem* s = AnimationSystem::TryGet()) s->Remove(this);
  registered_ = false;
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> c) {
  controller_ = std::move(c);
  Reset();
}

// Discards play positions and running fades as well as parameter values, which return to the
// controller's defaults.
void Animator::Reset() {
  layers_.assign(controller_ ? controller_->layers().size() : 0, LayerState{});
  params_.clear();
  if (!controller_) return;
  for (const AnimatorControllerParameter& p : controller_->parameters())
    params_[p.name] = Param{p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
}

int Animator::layerCount() const { return static_cast<int>(layers_.size()); }

// A bad layer or index gives null, so callers can pass in the -1 from IndexOf unchecked.
const AnimatorState* Animator::StateOf(int layer, int index) const {
  if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers().size()))
    return nullptr;
  const auto& states = controller_->layers()[static_cast<size_t>(layer)].states;
  return index >= 0 && index < static_cast<int>(states.size()) ? &states[static_cast<size_t>(index)]
                                                               : nullptr;
}

int Animator::IndexOf(int layer, int hash) const {
  if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers().size()))
    return -1;
  const auto& states = controller_->layers()[static_cast<size_t>(layer)].states;
  // If two states share a name, the first one wins.
  for (size_t i = 0; i < states.size(); ++i)
    if (StringToHash(states[i].name) == hash) return static_cast<int>(i);
  return -1;
}

void Animator::StartLayer(int layer) {
  LayerState& L = layers_[static_cast<size_t>(layer)];
  L.started = true;
  const AnimatorControllerLayer& cl = controller_->layers()[static_cast<size_t>(layer)];
  // The index is -1 when the layer has no states or the named default isn't found. The layer then
  // idles until Play, a fade or a transition from any state gives it something to run.
  int idx = cl.defaultState.empty() ? (cl.states.empty() ? -1 : 0)
                                    : IndexOf(layer, StringToHash(cl.defaultState));
  L.current = {idx, 0};
  L.fading = false;
}

// A negative layer means the first layer that has the state; otherwise the state must be in the
// given layer. Failure is logged under the caller's name and returns -1.
int Animator::ResolveLayer(int layer, const std::string& state, const char* what) const {
  int hash = StringToHash(state);
  if (layer < 0) {
    for (int i = 0; i < layerCount(); ++i)
      if (IndexOf(i, hash) >= 0) return i;
  } else if (IndexOf(layer, hash) >= 0) {
    return layer;
  }
  Log::Error(std::string("Animator.") + what + " on '" + gameObject()->name() + "': state '" +
             state + "' could not be found" +
             (layer >= 0 ? " in layer " + std::to_string(layer) : std::string()));
  return -1;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  int l = ResolveLayer(layer, state, "Play");
  if (l < 0) return;
  LayerState& L = layers_[static_cast<size_t>(l)];
  int idx = IndexOf(l, StringToHash(state));
  // Marks the layer as started, or Evaluate would replace this state with the default one.
  L.started = true;
  L.fading = false;
  // Normalized time becomes seconds: 0.5 in a 2-second clip starts at 1 second. Negative values
  // start at the beginning.
  L.current = {idx, std::max(normalizedTime, 0.0f) * ClipLength(StateOf(l, idx))};
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
  // Runs over all layers when the layer is negative, otherwise over that one only: for layer 2 it
  // goes from 2 to below 3.
  for (int l = layer < 0 ? 0 : layer; l < (layer < 0 ? layerCount() : layer + 1); ++l) {
    if (const AnimatorState* s = StateOf(l, IndexOf(l, stateHash))) {
      Play(s->name, l, normalizedTime);
      return;
    }
  }
  Log::Error("Animator.Play on '" + gameObject()->name() + "': no state with hash " +
             std::to_string(stateHash));
}

void Animator::StartFade(int layer, int to, float duration, float offsetSeconds,
                         float fadeFraction) {
  LayerState& L = layers_[static_cast<size_t>(layer)];
  if (!L.started) StartLayer(layer);
  // With no duration, or no state to fade from, this is a plain cut.
  if (duration <= 0 || L.current.state < 0) {
    L.fading = false;
    L.current = {to, offsetSeconds};
    return;
  }
  // A fade that is already running lands at once; the new one starts from there.
  if (L.fading) L.current = L.next;
  L.next = {to, offsetSeconds};
  L.fading = true;
  L.fadeDuration = duration;
  // A fade can begin partly done: a fraction of 0.25 with a duration of 0.4 starts at 0.1 seconds.
  L.fadeTime = std::clamp(fadeFraction, 0.0f, 1.0f) * duration;
}

void Animator::CrossFade(const std::string& state, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset, float normalizedTransitionTime) {
  int l = ResolveLayer(layer, state, "CrossFade");
  if (l < 0) return;
  LayerState& L = layers_[static_cast<size_t>(l)];
  // Started here and not left to StartFade, because the duration below is measured in lengths of
  // the current state.
  if (!L.started) StartLayer(l);
  int to = IndexOf(l, StringToHash(state));
  float fromLength = ClipLength(StateOf(l, L.current.state));
  float offset = std::max(normalizedTimeOffset, 0.0f) * ClipLength(StateOf(l, to));
  // Duration scales with the old clip and offset with the new: 0.25 from a 2-second clip fades for
  // 0.5 seconds, and an offset of 0.5 into a 3-second clip starts at 1.5.
  StartFade(l, to, normalizedTransitionDuration * fromLength, offset, normalizedTransitionTime);
}

void Animator::CrossFadeInFixedTime(const std::string& state, float fixedTransitionDuration,
                                    int layer, float fixedTimeOffset,
                                    float normalizedTransitionTime) {
  int l = ResolveLayer(layer, state, "CrossFadeInFixedTime");
  if (l < 0) return;
  // Duration and offset are already in seconds; only the transition time is still a fraction.
  StartFade(l, IndexOf(l, StringToHash(state)), fixedTransitionDuration,
            std::max(fixedTimeOffset, 0.0f), normalizedTransitionTime);
}

bool Animator::HasState(int layer, int stateHash) const { return IndexOf(layer, stateHash) >= 0; }

AnimatorStateInfo Animator::Info(int layer, const Playing& p) const {
  AnimatorStateInfo info;
  const AnimatorState* s = StateOf(layer, p.state);
  if (!s) return info;
  info.name = s->name;
  info.shortNameHash = StringToHash(s->name);
  info.length = ClipLength(s);
  // Not wrapped for loops: 5 seconds into a 2-second clip gives 2.5, the whole part counting
  // finished rounds.
  info.normalizedTime = p.time / info.length;
  info.speed = s->speed;
  info.loop = s->motion && s->motion->isLooping();
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) {
    Log::Error("Animator.GetCurrentAnimatorStateInfo on '" + gameObject()->name() + "': no layer " +
               std::to_string(layer));
    return {};
  }
  const LayerState& L = layers_[static_cast<size_t>(layer)];
  // Before the layer has started, reports the default state at time 0 without starting it.
  if (!L.started) {
    const AnimatorControllerLayer& cl = controller_->layers()[static_cast<size_t>(layer)];
    int idx = cl.defaultState.empty() ? 0 : IndexOf(layer, StringToHash(cl.defaultState));
    return Info(layer, {idx, 0});
  }
  return Info(layer, L.current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  // Outside a fade, next may hold a leftover state, so it isn't reported.
  if (!IsInTransition(layer)) return {};
  return Info(layer, layers_[static_cast<size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].fading;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
  std::vector<AnimatorClipInfo> out;
  AnimatorStateInfo info = GetCurrentAnimatorStateInfo(layer);
  // Also stops a bad layer number before it is used to index layers_.
  if (info.name.empty()) return out;
  const AnimatorState* s = StateOf(layer, IndexOf(layer, info.shortNameHash));
  if (s && s->motion) {
    const LayerState& L = layers_[static_cast<size_t>(layer)];
    // The outgoing clip's share: 0.1 seconds into a 0.4-second fade it is 0.75.
    float w = L.fading && L.fadeDuration > 0 ? 1 - L.fadeTime / L.fadeDuration : 1;
    out.push_back({s->motion, w});
  }
  return out;
}

// ---- parameters ---------------------------------------------------------------------------

Animator::Param* Animator::FindParam(const std::string& name, AnimatorControllerParameterType type,
                                     const char* what) {
  auto it = params_.find(name);
  // A parameter of another type counts as missing, so the setters do nothing and the getters
  // return zero or false.
  if (it == params_.end() || it->second.type != type) {
    Log::Warning(std::string("Animator.") + what + " on '" + gameObject()->name() +
                 "': parameter '" + name + "' does not exist");
    return nullptr;
  }
  return &it->second;
}

const Animator::Param* Animator::FindParam(const std::string& name,
                                           AnimatorControllerParameterType type,
                                           const char* what) const {
  return const_cast<Animator*>(this)->FindParam(name, type, what);
}

using PT = AnimatorControllerParameterType;

void Animator::SetTrigger(const std::string& n) {
  // The trigger stays set until a transition that tests it fires or something resets it.
  if (Param* p = FindParam(n, PT::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(const std::string& n) {
  if (Param* p = FindParam(n, PT::Trigger, "ResetTrigger")) p->b = false;
}
void Animator::SetInteger(const std::string& n, int v) {
  if (Param* p = FindParam(n, PT::Int, "SetInteger")) p->i = v;
}
int Animator::GetInteger(const std::string& n) const {
  const Param* p = FindParam(n, PT::Int, "GetInteger");
  return p ? p->i : 0;
}
void Animator::SetFloat(const std::string& n, float v) {
  if (Param* p = FindParam(n, PT::Float, "SetFloat")) p->f = v;
}
float Animator::GetFloat(const std::string& n) const {
  const Param* p = FindParam(n, PT::Float, "GetFloat");
  return p ? p->f : 0;
}
void Animator::SetBool(const std::string& n, bool v) {
  if (Param* p = FindParam(n, PT::Bool, "SetBool")) p->b = v;
}
bool Animator::GetBool(const std::string& n) const {
  const Param* p = FindParam(n, PT::Bool, "GetBool");
  return p && p->b;
}

// All conditions must hold, so a transition without any passes, and an unknown parameter fails it.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) {
  for (const AnimatorCondition& c : t.conditions) {
    auto it = params_.find(c.parameter);
    if (it == params_.end()) return false;
    const Param& p = it->second;
    // Comparisons work on floats: an Int of 3 passes Greater with threshold 2, and a set Bool or
    // Trigger counts as 1.
    float v = p.type == PT::Float ? p.f
              : p.type == PT::Int ? static_cast<float>(p.i)
                                  : (p.b ? 1.f : 0.f);
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = p.b;
        break;
      case AnimatorConditionMode::IfNot:
        ok = !p.b;
        break;
      case AnimatorConditionMode::Greater:
        ok = v > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = v < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        ok = v == c.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        ok = v != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Starts at most one transition per call, the first in list order that qualifies, and none while a
// fade is running.
void Animator::RunTransitions(int layer) {
  LayerState& L = layers_[static_cast<size_t>(layer)];
  if (L.fading) return;
  const AnimatorControllerLayer& cl = controller_->layers()[static_cast<size_t>(layer)];
  const AnimatorState* cur = StateOf(layer, L.current.state);
  for (const AnimatorStateTransition& t : cl.transitions) {
    // An empty source means any state except the target itself, which would otherwise restart
    // while its conditions hold.
    bool fromHere = t.from.empty() ? (!cur || cur->name != t.to) : (cur && cur->name == t.from);
    if (!fromHere) continue;
    // Exit time is normalized and the play time isn't wrapped: 0.9 on a 2-second clip opens at 1.8
    // seconds and stays open in later loops.
    if (t.hasExitTime && cur && L.current.time / ClipLength(cur) < t.exitTime) continue;
    if (!ConditionsHold(t)) continue;
    int to = IndexOf(layer, StringToHash(t.to));
    if (to < 0) continue;
    // Triggers are used up only once the transition is sure to start, so rejected ones leave them
    // set for others.
    for (const AnimatorCondition& c : t.conditions) {
      auto it = params_.find(c.parameter);
      if (it != params_.end() && it->second.type == PT::Trigger) it->second.b = false;
    }
    StartFade(layer, to, t.duration, 0, 0);
    return;
  }
}

// ---- evaluation ---------------------------------------------------------------------------

void Animator::Evaluate(float dt) {
  if (!controller_) return;
  if (layers_.size() != controller_->layers().size()) Reset();
  // The animator's speed scales fades as well as clips; a state's own speed affects only its clip.
  float d = dt * speed_;
  for (int l = 0; l < layerCount(); ++l) {
    LayerState& L = layers_[static_cast<size_t>(l)];
    if (!L.started) StartLayer(l);
    RunTransitions(l);
    if (const AnimatorState* s = StateOf(l, L.current.state)) L.current.time += d * s->speed;
    if (L.fading) {
      // The incoming state runs during the fade, so it carries on without a jump when it becomes
      // current.
      if (const AnimatorState* s = StateOf(l, L.next.state)) L.next.time += d * s->speed;
      L.fadeTime += d;
      if (L.fadeTime >= L.fadeDuration) {
        L.current = L.next;
        L.fading = false;
      }
    }
  }
  ApplyPose();
}

Transform* Animator::Bone(const std::string& path) {
  auto it = bones_.find(path);
  // An empty reference is looked up again, which covers bones that were destroyed and paths that
  // weren't found earlier.
  if (it != bones_.end() && it->second) return it->second.get();
  Transform* t = path.empty() ? transform() : transform()->Find(path);
  bones_[path] = Ref<Transform>(t);
  return t;
}

void Animator::ApplyPose() {
  for (int l = 0; l < layerCount(); ++l) {
    const LayerState& L = layers_[static_cast<size_t>(l)];
    const AnimatorState* a = StateOf(l, L.current.state);
    const AnimatorState* b = L.fading ? StateOf(l, L.next.state) : nullptr;
    // Share of the incoming clip: 0.1 seconds into a 0.4-second fade gives 0.25. Without a fade it
    // is 0.
    float w = b && L.fadeDuration > 0 ? std::clamp(L.fadeTime / L.fadeDuration, 0.0f, 1.0f) : 0;
    const AnimationClip* ca = a ? a->motion.get() : nullptr;
    const AnimationClip* cb = b ? b->motion.get() : nullptr;
    float ta = SampleTime(a, L.current.time), tb = SampleTime(b, L.next.time);
    auto apply = [&](const std::string& path, const AnimationClip::Curve* ka,
                     const AnimationClip::Curve* kb) {
      Transform* bone = Bone(path);
      if (!bone) return;
      Quaternion qa, qb;
      bool ha = ka && AnimationClip::SampleRotation(*ka, ta, qa);
      bool hb = kb && AnimationClip::SampleRotation(*kb, tb, qb);
      // A bone keyed in only one of the two clips takes that clip's value in full, unweighted.
      // Rotation and position are decided separately.
      if (ha && hb)
        bone->SetLocalRotation(Quaternion::Slerp(qa, qb, w));
      else if (ha || hb)
        bone->SetLocalRotation(ha ? qa : qb);
      Vector3 pa, pb;
      ha = ka && AnimationClip::SamplePosition(*ka, ta, pa);
      hb = kb && AnimationClip::SamplePosition(*kb, tb, pb);
      if (ha && hb)
        bone->SetLocalPosition(Vector3::LerpUnclamped(pa, pb, w));
      else if (ha || hb)
        bone->SetLocalPosition(ha ? pa : pb);
    };
    if (ca)
      for (const auto& [path, curve] : ca->curves()) {
        const AnimationClip::Curve* other = nullptr;
        if (cb) {
          auto it = cb->curves().find(path);
          if (it != cb->curves().end()) other = &it->second;
        }
        apply(path, &curve, other);
      }
    // Only bones the current clip lacks are left to do; the first pass has already blended the
    // shared ones.
    if (cb)
      for (const auto& [path, curve] : cb->curves())
        if (!ca || !ca->curves().count(path)) apply(path, nullptr, &curve);
  }
}

}  // namespace ragshot::rt
