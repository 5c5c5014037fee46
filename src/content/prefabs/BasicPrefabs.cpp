/*
 * Registers the simple level templates as pairs of a builder and an apply function. The builder
 * makes a usable object with default values, and the apply function then checks the file's
 * overrides and writes them onto the same components. Ground, Block and Prop share MakeBox and
 * ApplyBox, while FailZone has a trigger collider and a marker drawn by MarkFailZone. None of them
 * refers to other objects, so their reference lists are empty and their link functions null.
 */
#include "content/prefabs/BasicPrefabs.h"

#include <algorithm>

#include "content/levels/LevelPrefabs.h"
#include "game/main/level/LevelFailedTrigger.h"
#include "runtime/app/Runtime.h"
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
  // ApplyBox finds this child by name, so "Mesh" must stay the same in both places.
  rt::GameObject* mesh = rt::GameObject::Create("Mesh", go->transform());
  mesh->AddComponent<rt::MeshRenderer>(rt::Mesh::Box(), color);
  return go;
}

// The size goes to the collider and to the mesh child's scale together, which keeps the visible
// box and the physical one equal. A missing size counts as 1 on every side, while a missing colour
// or layer leaves the builder's choice.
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

// The fail zone drawn on the ground: a red translucent floor with bright edges, so a player sees
// where a runner must not get to. Rebuilt when the zone's size changes.
void MarkFailZone(rt::GameObject* zone, const rt::Vector3& size, bool marked) {
  if (rt::Transform* old = zone->transform()->Find("Marker")) {
    // Detaching the old marker first takes it out of the zone's children, so a lookup by name
    // finds only the new one.
    old->SetParent(nullptr, false);
    rt::DestroyImmediate(old->gameObject());
  }
  // The old marker is already gone at this point, so a call with false also serves to remove it.
  if (!marked) return;
  rt::GameObject* marker = rt::GameObject::Create("Marker", zone->transform());
  // The zone is centred on its origin, so its bottom lies at minus half the height. The extra 0.03
  // lifts the 0.02 thick floor clear of the ground: in a zone 2 high its centre is at -0.97.
  marker->transform()->SetLocalPosition({0, -size.y / 2 + 0.03f, 0});
  auto part = [&](const char* name, const rt::Vector3& at, const rt::Vector3& scale,
                  const rt::Color& color) {
    rt::GameObject* go = rt::GameObject::Create(name, marker->transform());
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(scale);
    auto* r = go->AddComponent<rt::MeshRenderer>(rt::Mesh::Box(), color);
    // Unlit parts keep their warning colour in shadow.
    r->material()->SetUnlit(true);
  };
  part("Floor", {0, 0, 0}, {size.x, 0.02f, size.z}, rt::Color(1, 0.18f, 0.18f, 0.38f));
  // Shallow zones get thinner edges so the two strips never cover more than half the depth: a
  // depth of 0.2 gives 0.05, a depth of 1 gives 0.08. In the latter the strips are centred at 0.46
  // either side, flush with the zone's border.
  const float edge = std::min(0.08f, size.z / 4);
  for (float side : {-1.0f, 1.0f})
    part("Edge", {0, 0.01f, side * (size.z / 2 - edge / 2)}, {size.x, 0.025f, edge},
         rt::Color(1, 0.32f, 0.25f, 0.9f));
}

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
                                    // An object without overrides never reaches the apply
                                    // function, so the builder sets the mass too. Keep this value
                                    // equal to the default read there.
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
                                        // As a trigger, the collider reports what enters without
                                        // blocking it.
                                        go->AddComponent<rt::BoxCollider>()->SetIsTrigger(true);
                                        go->AddComponent<LevelFailedTrigger>();
                                        // This marks the zone at unit size for files that give no
                                        // overrides; the apply function replaces the marker once
                                        // the real size is known.
                                        MarkFailZone(go, rt::Vector3::one(), true);
                                        return go;
                                      },
                                      [](rt::GameObject* go, const data::AssetReader& o) {
                                        rt::Vector3 size = o.Vec3("size", rt::Vector3::one());
                                        if (size.x <= 0 || size.y <= 0 || size.z <= 0)
                                          o.Fail("size", "every side must be positive");
                                        go->GetComponent<rt::BoxCollider>()->SetSize(size);
                                        // "marked": false hides the zone from the player.
                                        MarkFailZone(go, size, o.Bool("marked", true));
                                      },
                                      {},
                                      nullptr});
}

}  // namespace ragshot::content
