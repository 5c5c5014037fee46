/*
 * Builds a decor body in two separate halves: a box collider on the body itself, and painted
 * meshes under a child that can be thrown away and made again. Solid or Loose creates the body
 * once; Box and FreshLook can then run on it repeatedly, with Part filling the new look. The
 * Positive checks and SetMass turn down level values that are not above zero.
 */
#include "content/prefabs/DecorParts.h"

#include "content/prefabs/DecorPrefabs.h"
#include "game/physic/Layers.h"
#include "runtime/app/Runtime.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/render/MeshRenderer.h"

namespace ragshot::content::decor {

namespace {
constexpr const char* kLook = "Look";
}  // namespace

// The palette is read at the moment of the call, so a mesh painted earlier keeps its colour when
// the look changes.
rt::Color Paint(const char* name, unsigned fallback) {
  return DecorLook().Paint(name, rt::Color::Hex(fallback));
}

rt::Color Shade(const rt::Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

rt::MeshRenderer* Part(rt::Transform* look, rt::MeshPtr mesh, const rt::Color& color,
                       const rt::Vector3& at, const rt::Vector3& scale, const rt::Vector3& euler,
                       float smoothness) {
  rt::GameObject* go = rt::GameObject::Create("Mesh", look);
  go->SetLayer(physic::Layers::IgnoreRaycast);
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalEulerAngles(euler);
  go->transform()->SetLocalScale(scale);
  auto* renderer = go->AddComponent<rt::MeshRenderer>(std::move(mesh), color);
  renderer->material()->SetSmoothness(smoothness);
  return renderer;
}

rt::Transform* FreshLook(rt::GameObject* go) {
  if (rt::Transform* old = go->transform()->Find(kLook)) {
    // Detached first, so the body no longer lists the old look when the new one is added.
    old->SetParent(nullptr, false);
    rt::DestroyImmediate(old->gameObject());
  }
  return rt::GameObject::Create(kLook, go->transform())->transform();
}

rt::Vector3 PositiveSize(const data::AssetReader& o, const char* field, const rt::Vector3& def) {
  rt::Vector3 size = o.Vec3(field, def);
  if (size.x <= 0 || size.y <= 0 || size.z <= 0) o.Fail(field, "every side must be positive");
  return size;
}

float PositiveFloat(const data::AssetReader& o, const char* field, float def) {
  float v = o.Float(field, def);
  // Written as a negation so that NaN, for which v > 0 is false, is rejected too.
  if (!(v > 0)) o.Fail(field, "must be positive");
  return v;
}

rt::GameObject* Solid(const char* name, rt::Transform* parent, int layer) {
  rt::GameObject* go = rt::GameObject::Create(name, parent);
  go->SetLayer(layer);
  go->AddComponent<rt::BoxCollider>();
  return go;
}

// Needs the collider that Solid adds; a second call reshapes it instead of adding another.
void Box(rt::GameObject* go, const rt::Vector3& center, const rt::Vector3& size) {
  auto* box = go->GetComponent<rt::BoxCollider>();
  box->SetCenter(center);
  box->SetSize(size);
}

rt::GameObject* Loose(const char* name, rt::Transform* parent, float mass) {
  rt::GameObject* go = Solid(name, parent, physic::Layers::Prop);
  go->AddComponent<rt::Rigidbody>()->SetMass(mass);
  return go;
}

// Needs the rigidbody that Loose adds.
void SetMass(rt::GameObject* go, const data::AssetReader& o, float def) {
  go->GetComponent<rt::Rigidbody>()->SetMass(PositiveFloat(o, "mass", def));
}

}  // namespace ragshot::content::decor
