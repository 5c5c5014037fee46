#include "content/prefabs/BasicPrefabs.h"

#include "content/levels/LevelPrefabs.h"
#include "game/character/Enemy.h"
#include "game/character/EnemyInteraction.h"
#include "game/main/level/LevelFailedTrigger.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/CapsuleCollider.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::content {

namespace {

// A box with a mesh child scaled to `size`, so the object's own scale stays free for the file.
rt::GameObject* MakeBox(const char* name, rt::Transform* parent, const rt::Color& color,
                        int layer) {
  rt::GameObject* go = rt::GameObject::Create(name, parent);
  go->SetLayer(layer);
  go->AddComponent<rt::BoxCollider>();
  rt::GameObject* mesh = rt::GameObject::Create("Mesh", go->transform());
  mesh->AddComponent<rt::MeshRenderer>(rt::Mesh::Box(), color);
  return go;
}

void ApplyBox(rt::GameObject* go, const data::AssetReader& o) {
  rt::Vector3 size = o.Vec3("size", rt::Vector3::one());
  if (size.x <= 0 || size.y <= 0 || size.z <= 0) o.Fail("size", "every side must be positive");
  go->GetComponent<rt::BoxCollider>()->SetSize(size);
  rt::Transform* mesh = go->transform()->Find("Mesh");
  mesh->SetLocalScale(size);
  if (o.Has("color"))
    mesh->gameObject()->GetComponent<rt::MeshRenderer>()->material()->SetColor(
        o.ColorValue("color", rt::Color::white()));
  if (o.Has("layer")) {
    int layer = o.Int("layer");
    if (layer < 0 || layer > 31) o.Fail("layer", "must be within 0..31");
    go->SetLayer(layer);
  }
}

rt::GameObject* MakeFigure(const char* name, rt::Transform* parent, bool badGuy) {
  rt::GameObject* go = rt::GameObject::Create(name, parent);
  auto* enemy = go->AddComponent<character::Enemy>();
  enemy->SetBadGuy(badGuy);
  rt::Color color = badGuy ? rt::Color::Hex(0xc0392b) : rt::Color::Hex(0x2e86de);
  rt::GameObject* body = rt::GameObject::Create("Body", go->transform());
  body->SetLayer(6);
  body->transform()->SetLocalPosition({0, 0.9f, 0});
  auto* rb = body->AddComponent<rt::Rigidbody>();
  rb->SetIsKinematic(true);
  rb->SetUseGravity(false);
  auto* capsule = body->AddComponent<rt::CapsuleCollider>();
  capsule->SetRadius(0.3f);
  capsule->SetHeight(1.8f);
  capsule->SetIsTrigger(true);
  auto* interaction = body->AddComponent<EnemyInteraction>();
  interaction->_enemy = enemy;
  interaction->_bodyPart = "Body";
  rt::GameObject* mesh = rt::GameObject::Create("Mesh", body->transform());
  mesh->transform()->SetLocalScale({0.6f, 0.9f, 0.6f});
  mesh->AddComponent<rt::MeshRenderer>(rt::Mesh::Capsule(), color);
  return go;
}

}  // namespace

void RegisterBasicPrefabs() {
  LevelPrefabs::Register(
      "Ground", {[](rt::Transform* p) { return MakeBox("Ground", p, rt::Color::Hex(0x7fb069), 8); },
                 ApplyBox,
                 {},
                 nullptr});
  LevelPrefabs::Register(
      "Block", {[](rt::Transform* p) { return MakeBox("Block", p, rt::Color::Hex(0xb8b8b8), 8); },
                ApplyBox,
                {},
                nullptr});
  LevelPrefabs::Register("Prop", {[](rt::Transform* p) {
                                    rt::GameObject* go =
                                        MakeBox("Prop", p, rt::Color::Hex(0xd4a373), 10);
                                    go->AddComponent<rt::Rigidbody>()->SetMass(2);
                                    return go;
                                  },
                                  [](rt::GameObject* go, const data::AssetReader& o) {
                                    ApplyBox(go, o);
                                    float mass = o.Float("mass", 2);
                                    if (mass <= 0) o.Fail("mass", "must be positive");
                                    go->GetComponent<rt::Rigidbody>()->SetMass(mass);
                                  },
                                  {},
                                  nullptr});
  LevelPrefabs::Register("FailZone", {[](rt::Transform* p) {
                                        rt::GameObject* go = rt::GameObject::Create("FailZone", p);
                                        go->AddComponent<rt::BoxCollider>()->SetIsTrigger(true);
                                        go->AddComponent<LevelFailedTrigger>();
                                        return go;
                                      },
                                      [](rt::GameObject* go, const data::AssetReader& o) {
                                        rt::Vector3 size = o.Vec3("size", rt::Vector3::one());
                                        if (size.x <= 0 || size.y <= 0 || size.z <= 0)
                                          o.Fail("size", "every side must be positive");
                                        go->GetComponent<rt::BoxCollider>()->SetSize(size);
                                      },
                                      {},
                                      nullptr});
  auto applyFigure = [](rt::GameObject* go, const data::AssetReader& o) {
    if (o.Has("badGuy")) go->GetComponent<character::Enemy>()->SetBadGuy(o.Bool("badGuy"));
  };
  LevelPrefabs::Register(
      "Enemy",
      {[](rt::Transform* p) { return MakeFigure("Enemy", p, true); }, applyFigure, {}, nullptr});
  LevelPrefabs::Register(
      "Hostage",
      {[](rt::Transform* p) { return MakeFigure("Hostage", p, false); }, applyFigure, {}, nullptr});
}

}  // namespace ragshot::content
