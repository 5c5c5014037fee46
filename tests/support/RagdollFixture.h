#pragma once

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/core/Vector3.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/CapsuleCollider.h"
#include "runtime/physics/CharacterJoint.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/physics/SphereCollider.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::test {

// An 11-body human ragdoll (hips, chest, head, upper/lower arms, upper/lower legs; 10 joints),
// about 1.8 units tall, as plain data so the benchmark can build the very same bodies on the
// physics library directly.
struct RagdollBone {
  const char* name;
  int parent;            // index of the parent bone, -1 for the hips
  rt::Vector3 localPos;  // rest offset from the parent bone (all rest rotations are identity)
  enum class Shape { Box, Sphere, Capsule } shape;
  rt::Vector3 center;
  rt::Vector3 size;  // box
  float radius, height;
  int direction;
  float mass;
  // Joint to the parent, anchored at this bone's origin.
  rt::Vector3 axis, swingAxis;
  float lowTwist, highTwist, swing1, swing2;
};

inline const std::array<RagdollBone, 11>& RagdollBones() {
  using S = RagdollBone::Shape;
  static const std::array<RagdollBone, 11> bones = {{
      {"Hips",
       -1,
       {0, 0, 0},
       S::Box,
       {0, 0, 0},
       {0.32f, 0.2f, 0.2f},
       0,
       0,
       0,
       3,
       {},
       {},
       0,
       0,
       0,
       0},
      {"Chest",
       0,
       {0, 0.12f, 0},
       S::Box,
       {0, 0.17f, 0},
       {0.34f, 0.32f, 0.2f},
       0,
       0,
       0,
       3,
       {1, 0, 0},
       {0, 0, 1},
       -20,
       20,
       10,
       10},
      {"Head",
       1,
       {0, 0.36f, 0},
       S::Sphere,
       {0, 0.11f, 0},
       {},
       0.11f,
       0,
       0,
       1,
       {1, 0, 0},
       {0, 0, 1},
       -40,
       25,
       25,
       25},
      {"LeftArm",
       1,
       {-0.2f, 0.28f, 0},
       S::Capsule,
       {-0.14f, 0, 0},
       {},
       0.05f,
       0.3f,
       0,
       1,
       {0, 0, 1},
       {0, 1, 0},
       -70,
       10,
       50,
       50},
      {"LeftForeArm",
       3,
       {-0.3f, 0, 0},
       S::Capsule,
       {-0.13f, 0, 0},
       {},
       0.045f,
       0.28f,
       0,
       1,
       {0, 1, 0},
       {0, 0, 1},
       -90,
       0,
       0,
       0},
      {"RightArm",
       1,
       {0.2f, 0.28f, 0},
       S::Capsule,
       {0.14f, 0, 0},
       {},
       0.05f,
       0.3f,
       0,
       1,
       {0, 0, 1},
       {0, 1, 0},
       -10,
       70,
       50,
       50},
      {"RightForeArm",
       5,
       {0.3f, 0, 0},
       S::Capsule,
       {0.13f, 0, 0},
       {},
       0.045f,
       0.28f,
       0,
       1,
       {0, 1, 0},
       {0, 0, 1},
       0,
       90,
       0,
       0},
      {"LeftUpLeg",
       0,
       {-0.1f, -0.1f, 0},
       S::Capsule,
       {0, -0.21f, 0},
       {},
       0.07f,
       0.44f,
       1,
       1.5f,
       {1, 0, 0},
       {0, 0, 1},
       -20,
       70,
       30,
       30},
      {"LeftLeg",
       7,
       {0, -0.44f, 0},
       S::Capsule,
       {0, -0.21f, 0},
       {},
       0.06f,
       0.42f,
       1,
       1.5f,
       {1, 0, 0},
       {0, 0, 1},
       -80,
       0,
       0,
       0},
      {"RightUpLeg",
       0,
       {0.1f, -0.1f, 0},
       S::Capsule,
       {0, -0.21f, 0},
       {},
       0.07f,
       0.44f,
       1,
       1.5f,
       {1, 0, 0},
       {0, 0, 1},
       -20,
       70,
       30,
       30},
      {"RightLeg",
       9,
       {0, -0.44f, 0},
       S::Capsule,
       {0, -0.21f, 0},
       {},
       0.06f,
       0.42f,
       1,
       1.5f,
       {1, 0, 0},
       {0, 0, 1},
       -80,
       0,
       0,
       0},
  }};
  return bones;
}

// Rest position of a bone relative to the hips.
inline rt::Vector3 RagdollRestOffset(int bone) {
  rt::Vector3 p;
  for (int b = bone; b >= 0; b = RagdollBones()[static_cast<size_t>(b)].parent)
    p += RagdollBones()[static_cast<size_t>(b)].localPos;
  return p;
}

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

  bool AllSleeping() const {
    for (rt::Rigidbody* rb : bodies)
      if (!rb->IsSleeping()) return false;
    return true;
  }
};

}  // namespace ragshot::test
