/*
 * Builds a jointed human ragdoll from the game's bone table and offers two measures of its state:
 * how far the joints have come apart and whether the bodies have come to rest. Build creates the
 * objects, bodies and colliders in one pass and the joints in a second, and the measures then read
 * the live transforms and bodies. The struct holds plain pointers and destroys nothing itself, so
 * it must not be used once the scene objects are gone.
 */
#pragma once

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/prefabs/HumanoidBones.h"
#include "runtime/core/Vector3.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/CapsuleCollider.h"
#include "runtime/physics/CharacterJoint.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/physics/SphereCollider.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::test {

// The game's own human ragdoll bones (tested here: it holds together and sleeps).
using RagdollBone = content::HumanoidBone;
inline const std::array<RagdollBone, 11>& RagdollBones() { return content::HumanoidBones(); }
inline rt::Vector3 RagdollRestOffset(int bone) { return content::HumanoidRestOffset(bone); }

// The ragdoll built from engine components: bones nested like a character rig under a root.
struct Ragdoll {
  rt::GameObject* root = nullptr;
  std::vector<rt::Rigidbody*> bodies;  // in bone order
  std::vector<rt::CharacterJoint*> joints;

  // Hips placed at `hips`; every body dynamic with gravity.
  static Ragdoll Build(const rt::Vector3& hips, const std::string& name = "Ragdoll",
                       int layer = 0) {
    Ragdoll r;
    r.root = rt::GameObject::Create(name);
    r.root->transform()->SetPosition(hips);
    std::vector<rt::GameObject*> objects;
    for (const RagdollBone& b : RagdollBones()) {
      // Looks the parent up among the objects made so far, so the table must list a parent before
      // its children. A negative index marks a bone that hangs directly from the root.
      rt::Transform* parent =
          b.parent < 0 ? r.root->transform() : objects[static_cast<size_t>(b.parent)]->transform();
      rt::GameObject* go = rt::GameObject::Create(b.name, parent);
      go->SetLayer(layer);
      go->transform()->SetLocalPosition(b.localPos);
      objects.push_back(go);
      auto* rb = go->AddComponent<rt::Rigidbody>();
      rb->SetMass(b.mass);
      r.bodies.push_back(rb);
      switch (b.shape) {
        case RagdollBone::Shape::Box: {
          auto* c = go->AddComponent<rt::BoxCollider>();
          c->SetCenter(b.center);
          c->SetSize(b.size);
          break;
        }
        case RagdollBone::Shape::Sphere: {
          auto* c = go->AddComponent<rt::SphereCollider>();
          c->SetCenter(b.center);
          c->SetRadius(b.radius);
          break;
        }
        case RagdollBone::Shape::Capsule: {
          auto* c = go->AddComponent<rt::CapsuleCollider>();
          c->SetCenter(b.center);
          c->SetRadius(b.radius);
          c->SetHeight(b.height);
          c->SetDirection(b.direction);
          break;
        }
      }
    }
    // Joints wait until every body exists. A bone without a parent gets none, so with one such
    // bone at index 0, joints[i] belongs to bodies[i + 1].
    for (size_t i = 0; i < RagdollBones().size(); ++i) {
      const RagdollBone& b = RagdollBones()[i];
      if (b.parent < 0) continue;
      auto* j = objects[i]->AddComponent<rt::CharacterJoint>();
      j->SetConnectedBody(r.bodies[static_cast<size_t>(b.parent)]);
      j->SetAxis(b.axis);
      j->SetSwingAxis(b.swingAxis);
      j->SetLowTwistLimit({b.lowTwist});
      j->SetHighTwistLimit({b.highTwist});
      j->SetSwing1Limit({b.swing1});
      j->SetSwing2Limit({b.swing2});
      r.joints.push_back(j);
    }
    return r;
  }

  // Largest distance between a joint's two anchor points (0 when every joint holds).
  float MaxJointGap() const {
    float gap = 0;
    for (size_t i = 1; i < bodies.size(); ++i) {
      const RagdollBone& b = RagdollBones()[i];
      rt::Vector3 onParent =
          bodies[static_cast<size_t>(b.parent)]->transform()->TransformPoint(b.localPos);
      gap = std::max(gap, rt::Vector3::Distance(onParent, bodies[i]->transform()->position()));
    }
    return gap;
  }

  // A single waking body makes this false, while a Ragdoll that was never built has no bodies and
  // returns true.
  bool AllSleeping() const {
    for (rt::Rigidbody* rb : bodies)
      if (!rb->IsSleeping()) return false;
    return true;
  }
};

}  // namespace ragshot::test
