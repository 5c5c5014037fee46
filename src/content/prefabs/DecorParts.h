#pragma once

#include "game/data/AssetReader.h"
#include "runtime/core/Color.h"
#include "runtime/core/Vector3.h"
#include "runtime/render/Mesh.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::content::decor {

// The building blocks every environment's decor templates share: a solid box body with a
// "Look" child of painted meshes, rebuilt when a level file changes its shape, and the checks on
// the sizes a level file gives.

// The named colour of the current environment's palette, or `fallback` (0xRRGGBB).
rt::Color Paint(const char* name, unsigned fallback);
rt::Color Shade(const rt::Color& c, float f);

// One shape of a decor's look, under its "Look" child; it never collides.
rt::MeshRenderer* Part(rt::Transform* look, rt::MeshPtr mesh, const rt::Color& color,
                       const rt::Vector3& at, const rt::Vector3& scale,
                       const rt::Vector3& euler = {}, float smoothness = 0.15f);

// Drops the old "Look" child, if any, and returns a fresh empty one.
rt::Transform* FreshLook(rt::GameObject* go);

// A body on `layer` with one box collider, shaped by Box.
rt::GameObject* Solid(const char* name, rt::Transform* parent, int layer);
void Box(rt::GameObject* go, const rt::Vector3& center, const rt::Vector3& size);

// A solid prop on the prop layer with a rigidbody of `mass`, knocked about by the shot and by
// falling bodies; SetMass takes the level file's "mass" instead.
rt::GameObject* Loose(const char* name, rt::Transform* parent, float mass);
void SetMass(rt::GameObject* go, const data::AssetReader& o, float def);

rt::Vector3 PositiveSize(const data::AssetReader& o, const char* field, const rt::Vector3& def);
float PositiveFloat(const data::AssetReader& o, const char* field, float def);

}  // namespace ragshot::content::decor
