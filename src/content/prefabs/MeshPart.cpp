/*
 * Creates a child object under the given parent, sets its layer and local transform, then adds a
 * mesh renderer and returns that renderer, not the object.
 */
#include "content/prefabs/MeshPart.h"

#include <utility>

#include "game/physic/Layers.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Transform.h"

namespace ragshot::content {

rt::MeshRenderer* MeshPart(rt::Transform* parent, const char* name, rt::MeshPtr mesh,
                           const rt::Color& color, const rt::Vector3& position,
                           const rt::Vector3& scale, const rt::Vector3& euler) {
  rt::GameObject* go = rt::GameObject::Create(name, parent);
  go->SetLayer(physic::Layers::IgnoreRaycast);
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalEulerAngles(euler);
  go->transform()->SetLocalScale(scale);
  // `mesh` is this call's own by-value parameter, so it can be moved on here, its last use.
  return go->AddComponent<rt::MeshRenderer>(std::move(mesh), color);
}

}  // namespace ragshot::content
