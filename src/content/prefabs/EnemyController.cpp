/*
 * Turns tables of bone angles into animator controllers for enemies, one for each starting state.
 * EnemyController checks the name, looks in its cache, and otherwise fills a new controller with
 * the held poses, a walk and a run. Calm poses and both gaits become looping clips through
 * CycleClip, while the other poses go in through AddHumanoidPose. Since controllers are shared, a
 * change made to a returned one shows in every figure that uses it.
 */
#include "content/prefabs/EnemyController.h"

#include <algorithm>
#include <map>
#include <utility>

#include "content/prefabs/Humanoid.h"
#include "runtime/animation/AnimationClip.h"
#include "runtime/animation/AnimatorController.h"

namespace ragshot::content {

namespace {

namespace st = enemy_states;

HumanoidPose IdlePose() { return BaseHumanoidPose(poses::kIdle); }

// Replaces the whole rotation of each bone named in `over` and appends bones the pose lacks. The
// pose is taken by value, so the caller's copy is unchanged. The phone pose, for one, keeps the
// idle left arm but takes a new right arm and head.
HumanoidPose With(HumanoidPose pose, const HumanoidPose& over) {
  for (const auto& entry : over) {
    const auto& bone = entry.first;
    auto it =
        std::find_if(pose.begin(), pose.end(), [&](const auto& p) { return p.first == bone; });
    if (it != pose.end())
      it->second = entry.second;
    else
      pose.emplace_back(bone, entry.second);
  }
  return pose;
}

// A bone the pose does not list gets the identity rotation, which is why a pose such as kHoldUp
// can name just two arms.
rt::Quaternion PoseRotation(const HumanoidPose& pose, const char* bone) {
  for (const auto& [name, euler] : pose)
    if (name == bone) return rt::Quaternion::Euler(euler);
  return rt::Quaternion::identity();
}

// A looping two-beat cycle: a, b, back to a.
std::shared_ptr<rt::AnimationClip> CycleClip(const std::string& name, const HumanoidPose& a,
                                             const HumanoidPose& b, float period) {
  auto clip = std::make_shared<rt::AnimationClip>(name, period, true);
  const auto& bones = HumanoidBones();
  // Every bone is keyed, including those neither pose mentions, so the clip sets the whole figure.
  for (size_t i = 0; i < bones.size(); ++i) {
    const std::string path = Humanoid::BonePath(static_cast<int>(i));
    clip->AddRotationKey(path, 0, PoseRotation(a, bones[i].name));
    clip->AddRotationKey(path, period * 0.5f, PoseRotation(b, bones[i].name));
    // Ends on the same rotation it began with, so the loop has no jump. A period of 3.2 has keys
    // at 0, 1.6 and 3.2.
    clip->AddRotationKey(path, period, PoseRotation(a, bones[i].name));
  }
  return clip;
}

// The calm poses breathe: the chest lifts, the shoulders and head follow a little, over a slow
// loop. Only a few degrees, so the figure stays where the level put it.
constexpr float kBreathSeconds = 3.2f;
HumanoidPose Breath(const HumanoidPose& pose) {
  // Offsets in degrees; the arms mirror each other in sign so that both move alike.
  static const std::pair<const char*, rt::Vector3> lift[] = {{"Chest", {-2.5f, 0, 0}},
                                                             {"Head", {1.5f, 0, 0}},
                                                             {"LeftArm", {0, 0, -2}},
                                                             {"RightArm", {0, 0, 2}}};
  HumanoidPose out = pose;
  for (const auto& entry : lift) {
    const char* bone = entry.first;  // a lambda may not capture a structured binding (clang 14)
    // Adds to the bone's angles where With would replace them. For kHandsUp the head goes from 12
    // to 13.5 and the left arm from -70 to -72, while the chest, not listed there, is appended at
    // -2.5.
    auto it = std::find_if(out.begin(), out.end(), [&](const auto& p) { return p.first == bone; });
    if (it != out.end())
      it->second = it->second + entry.second;
    else
      out.emplace_back(bone, entry.second);
  }
  return out;
}
// Of the held poses only kSurprised and kShooting are left out and stay still. A new held pose
// does not breathe until it is named here.
bool Breathes(const std::string& state) {
  return state == st::kIdle || state == st::kPhone || state == st::kGuard ||
         state == st::kLookAround || state == st::kHandsUp || state == st::kHoldUp ||
         state == st::kPistolIdle;
}

// One beat of a gait; the other beat is the same call with `left` flipped. Stride(22, 30, 18, 10,
// 3, true) gives thighs of -22 and 22, knees of 9 and 30, and arms of 18 and -18, each arm
// opposite in sign to the leg on its side.
HumanoidPose Stride(float leg, float knee, float arm, float elbow, float lean, bool left) {
  const float s = left ? 1.0f : -1.0f;
  return {{"Chest", {lean, 0, 0}},
          {"LeftUpLeg", {-leg * s, 0, -2}},
          {"RightUpLeg", {leg * s, 0, 2}},
          {"LeftLeg", {left ? knee * 0.3f : knee, 0, 0}},
          {"RightLeg", {left ? knee : knee * 0.3f, 0, 0}},
          {"LeftArm", {arm * s, 0, 75}},
          {"RightArm", {-arm * s, 0, -75}},
          {"LeftForeArm", {0, elbow, 0}},
          {"RightForeArm", {0, -elbow, 0}}};
}

// Built once, on first use. An entry added here is accepted by IsEnemyState and becomes a state in
// every controller built afterwards.
const std::map<std::string, HumanoidPose>& HeldPoses() {
  static const std::map<std::string, HumanoidPose> poses = {
      {st::kIdle, IdlePose()},
      {st::kPhone,
       With(IdlePose(),
            {{"RightArm", {0, -30, -25}}, {"RightForeArm", {0, -140, 0}}, {"Head", {0, 0, 10}}})},
      {st::kGuard, With(IdlePose(), {{"LeftArm", {0, 70, 60}},
                                     {"RightArm", {0, -70, -60}},
                                     {"LeftForeArm", {0, 60, 0}},
                                     {"RightForeArm", {0, -60, 0}}})},
      {st::kSurprised,
       {{"Chest", {-8, 0, 0}},
        {"Head", {-15, 0, 0}},
        {"LeftArm", {0, 0, -30}},
        {"RightArm", {0, 0, 30}},
        {"LeftForeArm", {0, 50, 0}},
        {"RightForeArm", {0, -50, 0}}}},
      {st::kLookAround, With(IdlePose(), {{"Head", {0, 40, 0}}, {"Chest", {0, 15, 0}}})},
      {st::kPistolIdle,
       {{"LeftArm", {0, 0, 75}}, {"RightArm", {0, -90, 0}}, {"Chest", {0, -10, 0}}}},
      {st::kShooting,
       {{"LeftArm", {0, 0, 75}}, {"RightArm", {0, -90, 14}}, {"Chest", {-5, -10, 0}}}},
      {st::kHandsUp,
       {{"LeftArm", {0, 0, -70}},
        {"RightArm", {0, 0, 70}},
        {"LeftForeArm", {0, 20, 0}},
        {"RightForeArm", {0, -20, 0}},
        {"Head", {12, 0, 0}}}},
      {st::kHoldUp, {{"LeftArm", {0, 0, -86}}, {"RightArm", {0, 0, 86}}}},
  };
  return poses;
}

}  // namespace

// Walk and run are named apart because they are cycles made in EnemyController and have no held
// pose.
bool IsEnemyState(const std::string& state) {
  return HeldPoses().count(state) > 0 || state == st::kWalk || state == st::kRun;
}

std::shared_ptr<rt::AnimatorController> EnemyController(const std::string& defaultState) {
  // An unknown state yields null and never reaches the cache, so callers must check the result.
  if (!IsEnemyState(defaultState)) return nullptr;
  // One controller per starting state, shared by every figure that starts in it.
  static std::map<std::string, std::shared_ptr<rt::AnimatorController>> cache;
  if (auto it = cache.find(defaultState); it != cache.end()) return it->second;
  auto controller = std::make_shared<rt::AnimatorController>("Enemy " + defaultState);
  // Everything below addresses layer 0, so it has to exist first.
  if (controller->layers().empty()) controller->AddLayer("Base Layer");
  for (const auto& [state, pose] : HeldPoses()) {
    if (Breathes(state))
      controller->AddState(0, state, CycleClip(state, pose, Breath(pose), kBreathSeconds));
    else
      AddHumanoidPose(*controller, state, pose);
  }
  // The two strides mirror each other half a second apart; the run does the same in half the time
  // with wider swings.
  controller->AddState(0, st::kWalk,
                       CycleClip(st::kWalk, Stride(22, 30, 18, 10, 3, true),
                                 Stride(22, 30, 18, 10, 3, false), 1.0f));
  controller->AddState(0, st::kRun,
                       CycleClip(st::kRun, Stride(45, 65, 40, 70, 15, true),
                                 Stride(45, 65, 40, 70, 15, false), 0.5f));
  // Names a state that was just added, which the check at the top guarantees.
  controller->layers()[0].defaultState = defaultState;
  controller->AddParameter("Walking", rt::AnimatorControllerParameterType::Trigger);
  // Only the walk is reached by a trigger; no transition to the run is added here.
  rt::AnimatorStateTransition walk;
  walk.to = st::kWalk;
  walk.conditions.push_back({rt::AnimatorConditionMode::If, "Walking", 0});
  walk.duration = 0.2f;
  controller->AddTransition(0, walk);
  // Stored only once complete, so an exception during building leaves no partial controller to be
  // handed out later.
  cache[defaultState] = controller;
  return controller;
}

}  // namespace ragshot::content
