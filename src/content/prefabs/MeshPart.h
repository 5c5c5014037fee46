#pragma once

#include "runtime/core/Color.h"
#include "runtime/core/Vector3.h"
#include "runtime/render/Mesh.h"

namespace ragshot::rt {
class MeshRenderer;
class Transform;
}  // namespace ragshot::rt

namespace ragshot::content {

// One piece of a template's look: a mesh on its own child, on the ignore-raycast layer so aim
// rays pass through to the colliders, placed, turned and scaled in its parent's frame.
rt::MeshRenderer* MeshPart(rt::Transform* parent, const char* name, rt::MeshPtr mesh,
                           const rt::Color& color, const rt::Vector3& position,
                           const rt::Vector3& scale, const rt::Vector3& euler = {});

}  // namespace ragshot::content
