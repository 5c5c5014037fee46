#include "content/prefabs/BasicPrefabs.h"

#include "content/levels/LevelPrefabs.h"
#include "game/main/level/LevelFailedTrigger.h"
#include "runtime/physics/BoxCollider.h"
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
}

}  // namespace ragshot::content
