#include "content/prefabs/PlayerPrefabs.h"

#include <exception>
#include <memory>

#include "content/data/DataAssets.h"
#include "content/levels/LevelPrefabs.h"
#include "content/prefabs/Humanoid.h"
#include "game/character/MainCharacter.h"
#include "game/character/MainCharacterHealth.h"
#include "game/data/AssetDatabase.h"
#include "game/main/level/GameSettings.h"
#include "game/physic/Layers.h"
#include "runtime/animation/AnimatorController.h"
#include "runtime/core/Log.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::content {

namespace {

constexpr const char* kAimPose = "Aim";

// The aim pivot sits at the gun's height; the figure stands behind it, so the loaded human lies
// along the pistol's line and not inside the player.
constexpr float kPivotHeight = 1.3f;
constexpr float kFigureBack = 1.6f;

// What the aiming ray may strike: environment, breakables, explosives, enemy aim colliders,
// boss parts, buttons, attention zones. Not the player (25), not the loaded human (0), not
// enemy body-part triggers (6).
rt::LayerMask AimMask() {
  uint32_t mask = 0;
  for (int layer : {8, 9, 10, 11, 12, 13, 16, 19, 21}) mask |= 1u << layer;
  return mask;
}

std::shared_ptr<GameSettings> Settings() {
  try {
    return data::AssetDatabase::Get<GameSettings>(assets::kGameSettings);
  } catch (const std::exception& e) {
    rt::Log::Error(std::string("Player: ") + e.what());
    return nullptr;
  }
}

HumanoidLook PlayerLook() {
  return {rt::Color::Hex(0xe0ac69), rt::Color::Hex(0x1f2a38), rt::Color::Hex(0x141a22),
          rt::Color::Hex(0x0d0d0d), rt::Color::Hex(0x1a1a1a)};
}

// Both arms forward, holding the pistol.
HumanoidPose AimPose() {
  return {{"LeftArm", {0, 100, 0}},
          {"RightArm", {0, -100, 0}},
          {"LeftForeArm", {0, 10, 0}},
          {"RightForeArm", {0, -10, 0}}};
}

void MakeFigure(rt::Transform* pivot) {
  auto controller = HumanoidController("Player");
  AddHumanoidPose(*controller, kAimPose, AimPose());
  controller->layers()[0].defaultState = kAimPose;
  HumanoidOptions options;
  options.layer = physic::Layers::IgnoreRaycast;
  options.controller = controller;
  HumanoidLook look = PlayerLook();
  options.look = &look;
  Humanoid figure = BuildHumanoid(pivot, "Figure", options);
  figure.root->transform()->SetLocalPosition(
      {0, Humanoid::kSoleDepth - kPivotHeight, -kFigureBack});
  // The figure is only looks: one capsule stands for the body, so neither the shot leaving the
  // gun nor the enemies' bullets catch on its limbs.
  for (rt::Collider* c : figure.root->GetComponentsInChildren<rt::Collider>(true))
    c->SetEnabled(false);

  // Enemies aim at the pivot: the body reaches from the figure to the gun. A trigger, so the
  // shot leaving the gun does not bounce off it.
  rt::GameObject* body = rt::GameObject::Create("Body", pivot);
  body->SetLayer(physic::Layers::PlayerBody);
  body->transform()->SetLocalPosition({0, 0.9f - kPivotHeight, -kFigureBack / 2});
  auto* box = body->AddComponent<rt::BoxCollider>();
  box->SetSize({0.8f, 1.8f, kFigureBack + 0.6f});
  box->SetIsTrigger(true);
  body->AddComponent<MainCharacterHealth>();
}

void MakePistol(rt::Transform* pivot) {
  rt::GameObject* pistol = rt::GameObject::Create("Pistol", pivot);
  pistol->transform()->SetLocalPosition({0, 0.12f, -kFigureBack + 0.72f});
  rt::GameObject* barrel = rt::GameObject::Create("MeshBarrel", pistol->transform());
  barrel->transform()->SetLocalScale({0.07f, 0.09f, 0.3f});
  barrel->AddComponent<rt::MeshRenderer>(rt::Mesh::Box(), rt::Color::Hex(0x2d2d2d));
  rt::GameObject* grip = rt::GameObject::Create("MeshGrip", pistol->transform());
  grip->transform()->SetLocalPosition({0, -0.09f, -0.1f});
  grip->transform()->SetLocalEulerAngles({-15, 0, 0});
  grip->transform()->SetLocalScale({0.06f, 0.14f, 0.07f});
  grip->AddComponent<rt::MeshRenderer>(rt::Mesh::Box(), rt::Color::Hex(0x4a3b2a));
}

// The root is the aim pivot: the level places it at the gun's height, facing the level's +z
// (its rest direction; the drag turns it within the level's limits around that).
rt::GameObject* BuildPlayer(rt::Transform* parent) {
  rt::GameObject* go = rt::GameObject::Create("Player", parent);
  auto* player = go->AddComponent<MainCharacter>();
  player->_bulletPrefab = rt::Prefab("BulletCharacter");
  player->_gameSettings = Settings();
  player->_raycastMask = AimMask();
  MakeFigure(go->transform());
  MakePistol(go->transform());
  return go;
}

void ApplyPlayer(rt::GameObject* go, const data::AssetReader& o) {
  if (o.Has("health")) {
    float health = o.Float("health");
    if (health <= 0) o.Fail("health", "must be positive");
    go->GetComponentInChildren<MainCharacterHealth>(true)->_health = health;
  }
  if (o.Has("bulletPrefab")) {
    std::string name = o.String("bulletPrefab");
    if (!rt::Prefabs::Has(name)) o.Fail("bulletPrefab", "unknown template '" + name + "'");
    go->GetComponent<MainCharacter>()->_bulletPrefab = rt::Prefab(name);
  }
}

}  // namespace

void RegisterPlayerPrefabs() {
  LevelPrefabs::Register("Player", {BuildPlayer, ApplyPlayer, {}, nullptr});
}

}  // namespace ragshot::content
