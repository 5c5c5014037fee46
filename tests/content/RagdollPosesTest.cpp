#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/ContentWorld.h"
#include "content/levels/LevelPrefabs.h"
#include "content/prefabs/PlayerPrefabs.h"
#include "content/prefabs/ShotPrefabs.h"
#include "game/character/Character.h"
#include "game/character/Enemy.h"
#include "game/physic/Layers.h"
#include "runtime/animation/Animator.h"
#include "runtime/animation/AnimatorController.h"
#include "runtime/core/Mathf.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/CharacterJoint.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/scene/GameObject.h"

namespace ragshot {
namespace {

bool Finite(const rt::Transform* t) {
  rt::Vector3 p = t->position();
  rt::Quaternion q = t->rotation();
  for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w})
    if (!std::isfinite(v)) return false;
  return true;
}

// A joint's angles as the physics library reads them (degrees): the rotation of the joint's
// body relative to the connected one, in the joint frame (x twist, y swing1, z swing2), split
// x then y then z. The middle one, y, is singular at 90 degrees.
rt::Vector3 JointAngles(const rt::CharacterJoint* j) {
  rt::Vector3 x = j->axis().normalized();
  rt::Vector3 y = (j->swingAxis() - x * rt::Vector3::Dot(x, j->swingAxis())).normalized();
  rt::Quaternion frame = rt::Quaternion::LookRotation(rt::Vector3::Cross(x, y), y);
  rt::Quaternion local = rt::Quaternion::Inverse(j->connectedBody()->transform()->rotation()) *
                         j->transform()->rotation();
  rt::Quaternion m = rt::Quaternion::Inverse(frame) * local * frame;
  // Row 0 and the last column of the rotation matrix.
  rt::Vector3 ex = m * rt::Vector3::right(), ey = m * rt::Vector3::up(),
              ez = m * rt::Vector3::forward();
  const float deg = rt::Mathf::Rad2Deg;
  return {std::atan2(-ez.y, ez.z) * deg, std::asin(std::clamp(ez.x, -1.0f, 1.0f)) * deg,
          std::atan2(-ey.x, ex.x) * deg};
}

// No held pose comes near a joint's singular angle, where the library's joint breaks.
void ExpectClearOfSingularAngle(const rt::GameObject* figure, const std::string& what) {
  for (rt::CharacterJoint* j : figure->GetComponentsInChildren<rt::CharacterJoint>(true)) {
    if (!j->connectedBody()) continue;
    EXPECT_LE(std::fabs(JointAngles(j).y), 85.0f) << what << ", " << j->gameObject()->name();
  }
}

// A held pose lies within its joints' limits, so nothing snaps when the figure goes limp.
void ExpectWithinLimits(const rt::GameObject* figure, const std::string& what) {
  constexpr float kSlack = 3;  // degrees: the angle split and the motors' settling
  for (rt::CharacterJoint* j : figure->GetComponentsInChildren<rt::CharacterJoint>(true)) {
    if (!j->connectedBody()) continue;
    const rt::Vector3 a = JointAngles(j);
    const std::string where = what + ", " + j->gameObject()->name();
    EXPECT_GE(a.x, j->lowTwistLimit().limit - kSlack) << where << " twist";
    EXPECT_LE(a.x, j->highTwistLimit().limit + kSlack) << where << " twist";
    EXPECT_LE(std::fabs(a.y), j->swing1Limit().limit + kSlack) << where << " swing1";
    EXPECT_LE(std::fabs(a.z), j->swing2Limit().limit + kSlack) << where << " swing2";
  }
}

// Every template's figure, held in each pose its controller has and then let go as a ragdoll,
// falls without any body turning non-finite (a pose at a joint's singular angle once did).
TEST(RagdollPoses, EveryPoseOfEveryTemplateGoesLimpSafely) {
  test::ContentWorld world;
  world.WriteGameData({"forest"});
  world.Write("data/CoinsData.json", R"({"_id": 0, "initCoins": 0})");
  world.Write("data/SoundInfo.json", R"({"_id": 0})");
  content::RegisterPlayerPrefabs();
  content::RegisterShotPrefabs();
  auto* ground = rt::GameObject::Create("Ground");
  ground->SetLayer(physic::Layers::Solid);
  ground->transform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<rt::BoxCollider>()->SetSize({400, 1, 400});

  int figures = 0, poses = 0;
  for (const std::string& name : content::LevelPrefabs::names()) {
    SCOPED_TRACE(name);
    // One copy per state, side by side, each held in its state until all go limp together.
    rt::GameObject* probe = rt::Instantiate(rt::Prefab(name));
    if (!probe) continue;
    auto* animator = probe->GetComponentInChildren<rt::Animator>(true);
    const bool jointed = !probe->GetComponentsInChildren<rt::CharacterJoint>(true).empty();
    std::vector<std::pair<int, std::string>> states;
    if (animator && jointed && animator->runtimeAnimatorController())
      for (size_t l = 0; l < animator->runtimeAnimatorController()->layers().size(); ++l)
        for (const auto& s : animator->runtimeAnimatorController()->layers()[l].states)
          states.emplace_back(static_cast<int>(l), s.name);
    rt::Destroy(probe);
    if (states.empty()) continue;
    ++figures;
    // Facing several ways: the rounding of a turned pose once hit the singular angle exactly.
    for (float yaw : {0.0f, 180.0f}) {
      std::vector<rt::GameObject*> copies;
      for (size_t i = 0; i < states.size(); ++i) {
        rt::GameObject* copy = rt::Instantiate(rt::Prefab(name));
        copy->transform()->SetPosition({static_cast<float>(i) * 3.0f - 40, 0, 0});
        copy->transform()->SetRotation(rt::Quaternion::Euler(0, yaw, 0));
        // Enemies hold a pistol, which rides on the right forearm.
        if (auto* enemy = copy->GetComponent<character::Enemy>())
          enemy->_itemType = EnemyCaring::Pistol;
        copies.push_back(copy);
      }
      world.w.Step();
      for (size_t i = 0; i < states.size(); ++i)
        copies[i]->GetComponentInChildren<rt::Animator>(true)->Play(states[i].second,
                                                                    states[i].first);
      world.w.StepSeconds(0.5);
      if (yaw == 0)
        for (size_t i = 0; i < states.size(); ++i) {
          ExpectClearOfSingularAngle(copies[i], name + " " + states[i].second);
          ExpectWithinLimits(copies[i], name + " " + states[i].second);
        }
      // Let go as the game does when a figure is knocked down, else body by body.
      for (rt::GameObject* copy : copies) {
        if (auto* character = copy->GetComponentInChildren<character::Character>(true)) {
          character->MakeRagdoll({0, 1, 4}, 1);
          continue;
        }
        for (rt::Rigidbody* rb : copy->GetComponentsInChildren<rt::Rigidbody>(true)) {
          rb->SetUseGravity(true);
          rb->SetIsKinematic(false);
          rb->AddForce({0, 1, 4}, rt::ForceMode::VelocityChange);
        }
      }
      world.w.StepSeconds(1.0);
      for (size_t i = 0; i < copies.size(); ++i) {
        ++poses;
        for (rt::Transform* t : copies[i]->GetComponentsInChildren<rt::Transform>(true))
          EXPECT_TRUE(Finite(t)) << states[i].second << " facing " << yaw << ": "
                                 << t->gameObject()->name();
        rt::Destroy(copies[i]);
      }
      world.w.Step();
    }
  }
  EXPECT_GE(figures, 4) << "enemies, hostages, the player and the fired human";
  EXPECT_GT(poses, 20);
  EXPECT_EQ(world.w.CountLogged("non-finite"), 0);
}

}  // namespace
}  // namespace ragshot
