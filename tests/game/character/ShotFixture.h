#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/character/BulletCharacter.h"
#include "game/character/BulletCharacterInteraction.h"
#include "game/character/Enemy.h"
#include "game/character/EnemyInteraction.h"
#include "game/character/HitEffect.h"
#include "game/core/TimeManager.h"
#include "game/main/level/EnemyCounter.h"
#include "game/main/level/Level.h"
#include "game/main/level/LevelsManager.h"
#include "game/metagame/GameStatistics.h"
#include "runtime/animation/AnimatorController.h"
#include "runtime/animation/ParticleSystem.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/CapsuleCollider.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/scene/GameObject.h"
#include "runtime/time/Time.h"
#include "support/RagdollFixture.h"
#include "support/TestWorld.h"

namespace ragshot::test {

// A fired human that notes how far it still had to go at each checkpoint.
struct ProbeBullet : BulletCharacter {
  float halfLeft = -1, closeLeft = -1, missLeft = -1;
  float halfScale = -1;  // time scale right after the half-way checkpoint
  int misses = 0;

  float Left() const { return rt::Vector3::Distance(transform()->position(), targetPos()); }
  float firingDistance() const { return _distance; }

 protected:
  void FlyghtHalf() override {
    halfLeft = Left();
    BulletCharacter::FlyghtHalf();
    halfScale = rt::Time::timeScale();
  }
  void StopCamera() override {
    closeLeft = Left();
    BulletCharacter::StopCamera();
  }
  void MissShoot() override {
    if (misses++ == 0) missLeft = Left();
    BulletCharacter::MissShoot();
  }
};

// An enemy whose going down is only counted; it can be alerted (its calm flags drop).
struct FakeEnemy : character::Enemy {
  int attacks = 0;
  bool counted = false;  // going down is reported to the enemy counter
  FakeEnemy() {
    _atention = std::make_shared<rt::AnimatorController>("Attention");
    _atentionRun = std::make_shared<rt::AnimatorController>("AttentionRun");
  }
  void MakeAttack(const rt::Vector3&) override {
    ++attacks;
    _isDead = true;
    if (counted) EnemyCounter::InvokeOnHitTarget(this);
  }
  void Update() override {}
};

// A headless world with the shot's static state reset: time scale 1, no level, three enemies.
struct ShotScene {
  TestWorld w;
  std::shared_ptr<metagame::GameStatistics> stats =
      std::make_shared<metagame::GameStatistics>(0, 8);
  rt::GameObject* levelObject = nullptr;

  ShotScene() {
    TimeManager::SetTimeScale(1);
    main::level::LevelsManager::gameLevel = {};
    EnemyCounter::Initialize(3);
  }
  ~ShotScene() {
    main::level::LevelsManager::gameLevel = {};
    TimeManager::SetTimeScale(1);
  }

  ProbeBullet* MakeBullet(const rt::Vector3& at = {0, 1, 0}) { return BuildBullet(at, stats); }

  // The fired human of the physics tests' ragdoll, its root at the hips at `at`, facing +z.
  static ProbeBullet* BuildBullet(const rt::Vector3& at,
                                  std::shared_ptr<metagame::GameStatistics> stats) {
    Ragdoll r = Ragdoll::Build(at, "BulletCharacter");
    auto* b = r.root->AddComponent<ProbeBullet>();
    for (rt::Rigidbody* rb : r.bodies) b->_rigidbodies.emplace_back(rb);
    rt::Transform* hips = r.bodies[0]->transform();
    rt::GameObject* trigger = rt::GameObject::Create("Trigger", hips);
    auto* capsule = trigger->AddComponent<rt::CapsuleCollider>();
    capsule->SetIsTrigger(true);
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.5f);
    trigger->AddComponent<BulletCharacterInteraction>()->_bulletCharacter = b;
    rt::GameObject* effect = rt::GameObject::Create("HitEffect", hips);
    auto* ps = effect->AddComponent<rt::ParticleSystem>();
    ps->playOnAwake = false;
    ps->Stop(rt::ParticleSystemStopBehavior::StopEmittingAndClear);
    b->_hitEffect = effect->AddComponent<HitEffect>();
    b->_wave = rt::GameObject::Create("Wave", hips);
    b->_wave->SetActive(false);
    b->_smoke = rt::GameObject::Create("Smoke", hips);
    b->_smoke->SetActive(false);
    b->_gameStatistics = stats;
    b->Initialize(at, "");
    return b;
  }

  // Fires `b` at `target`; `followed` as when the camera chases the shot.
  static void Fire(ProbeBullet* b, const rt::Vector3& target, bool followed) {
    b->SetTarget(target);
    if (followed) b->OnShootTarget();
    b->Shoot();
  }

  // A level holding the given enemies, published as the loaded one.
  main::level::Level* MakeLevel() {
    levelObject = rt::GameObject::Create("Level");
    return levelObject->AddComponent<main::level::Level>();
  }
  void PublishLevel(main::level::Level* level) {
    level->Initialize(nullptr, {});
    main::level::LevelsManager::gameLevel.level = level;
  }

  // An enemy standing at `at` (under the level when there is one) with one body-part trigger.
  FakeEnemy* MakeEnemy(const rt::Vector3& at, const std::string& bodyPart = "Body") {
    return BuildEnemy(at, bodyPart, levelObject ? levelObject->transform() : nullptr);
  }
  static FakeEnemy* BuildEnemy(const rt::Vector3& at, const std::string& bodyPart,
                               rt::Transform* parent) {
    rt::GameObject* go = rt::GameObject::Create("Enemy", parent);
    go->transform()->SetPosition(at);
    auto* enemy = go->AddComponent<FakeEnemy>();
    rt::GameObject* part = rt::GameObject::Create("Part", go->transform());
    part->SetLayer(6);
    auto* rb = part->AddComponent<rt::Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    auto* box = part->AddComponent<rt::BoxCollider>();
    box->SetSize({1, 2, 0.6f});
    box->SetIsTrigger(true);
    auto* interaction = part->AddComponent<EnemyInteraction>();
    interaction->_enemy = enemy;
    interaction->_bodyPart = bodyPart;
    return enemy;
  }

  static rt::GameObject* MakeGround(int layer) {
    rt::GameObject* go = rt::GameObject::Create("Ground");
    go->SetLayer(layer);
    go->transform()->SetPosition({0, -0.5f, 0});
    go->AddComponent<rt::BoxCollider>()->SetSize({60, 1, 60});
    return go;
  }

  // A static wall across the flight on `layer`.
  static rt::GameObject* MakeWall(const rt::Vector3& at, int layer) {
    rt::GameObject* go = rt::GameObject::Create("Wall");
    go->SetLayer(layer);
    go->transform()->SetPosition(at);
    go->AddComponent<rt::BoxCollider>()->SetSize({3, 3, 0.5f});
    return go;
  }
};

}  // namespace ragshot::test
