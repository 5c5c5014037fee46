#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/prefabs/HumanoidBones.h"
#include "runtime/core/Color.h"
#include "runtime/core/Vector3.h"

namespace ragshot::rt {
class Animator;
class AnimatorController;
class CharacterJoint;
class GameObject;
class MeshRenderer;
class Rigidbody;
class Transform;
}  // namespace ragshot::rt

namespace ragshot::character {
class Character;
}

namespace ragshot::content {

// Who the figure is; it decides the colours.
enum class HumanoidRole { Fired, Enemy, Hostage, Boss, Passenger };

struct HumanoidLook {
  rt::Color skin, shirt, pants, shoes, hair;
  static HumanoidLook Of(HumanoidRole role);
};

// A held pose: local rotations (Euler degrees) of bones by name ("LeftArm"); bones not named
// stay at rest (the T-pose the figure is built in).
using HumanoidPose = std::vector<std::pair<std::string, rt::Vector3>>;

// The poses every figure's controller starts with, as animator states on layer 0.
namespace poses {
inline constexpr const char* kIdle = "Idle";                // standing, arms down
inline constexpr const char* kFlySuperman = "FlySuperman";  // lying along the flight, arms ahead
inline constexpr const char* kFlyCannonball = "FlyCannonball";  // tucked up
inline constexpr const char* kFlyStar = "FlyStar";              // lying, arms and legs spread
}  // namespace poses

struct HumanoidOptions {
  HumanoidRole role = HumanoidRole::Enemy;
  // Layer of every bone (its colliders); the meshes follow.
  int layer = 0;
  // Bodies kinematic without gravity (posed by the animator) until the figure goes ragdoll.
  bool kinematic = true;
  // The animator's controller; null: a fresh one with the base poses (see HumanoidController).
  std::shared_ptr<rt::AnimatorController> controller;
  // Colours; unset: the role's.
  const HumanoidLook* look = nullptr;
};

// An 11-body human ragdoll figure with meshes and an animator, built from HumanoidBones().
//
//   root (name given; the Animator sits here; its origin is at the hips, the soles are
//   kSoleDepth below)
//     Hips (body 0) / Chest (1) / Head (2), Chest / LeftArm (3) / LeftForeArm (4),
//     Chest / RightArm (5) / RightForeArm (6), Hips / LeftUpLeg (7) / LeftLeg (8),
//     Hips / RightUpLeg (9) / RightLeg (10)
//
// Every bone holds a Rigidbody, its collider and (but the hips) a CharacterJoint to its parent;
// its look sits on child objects named "Mesh..." (no colliders), so the bone objects stay free
// for the game's components. Bodies come in bone order, which is the order
// `Character::_rigidbodies` wants (element 0, the hips, is the main body).
struct Humanoid {
  static constexpr float kSoleDepth = 0.995f;

  rt::GameObject* root = nullptr;
  std::vector<rt::Transform*> bones;        // bone order
  std::vector<rt::Rigidbody*> bodies;       // bone order
  std::vector<rt::CharacterJoint*> joints;  // bone order from the chest (bone i at i - 1)
  rt::Animator* animator = nullptr;
  std::shared_ptr<rt::AnimatorController> controller;
  // The chest's shirt (what the gray-out watches) and every other part of the look.
  rt::MeshRenderer* mainRenderer = nullptr;
  std::vector<rt::MeshRenderer*> otherRenderers;

  // A bone by name ("Head"), null for an unknown name.
  rt::Transform* Bone(const std::string& name) const;
  rt::Rigidbody* Body(const std::string& name) const;
  // Index of a bone name in HumanoidBones(), -1 when unknown.
  static int BoneIndex(const std::string& name);
  // Path of a bone below the root, as the animator names it: "Hips/Chest/Head".
  static std::string BonePath(int bone);

  // Hands the figure to a character: its bodies, its renderers.
  void FillCharacter(character::Character& character) const;
};

// Builds the figure under `parent` (null: scene root) at the parent's origin.
Humanoid BuildHumanoid(rt::Transform* parent, const std::string& name,
                       const HumanoidOptions& options = {});

// A controller holding the base poses (Idle first, so it is the default state).
std::shared_ptr<rt::AnimatorController> HumanoidController(const std::string& name = "Humanoid");
// Adds a held pose as state `state` of `layer` (created when missing); one state per name.
void AddHumanoidPose(rt::AnimatorController& controller, const std::string& state,
                     const HumanoidPose& pose, int layer = 0);
// The base poses by name; empty for an unknown one.
HumanoidPose BaseHumanoidPose(const std::string& state);

}  // namespace ragshot::content
