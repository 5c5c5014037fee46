/*
 * Keeps the list of enabled mesh renderers and manages whether each one owns its material or
 * shares it. A shared material is copied only when material() is asked for a private one.
 */
#include "runtime/render/MeshRenderer.h"

#include <algorithm>

#include "runtime/scene/Transform.h"

namespace ragshot::rt {

namespace {
std::vector<MeshRenderer*>& Enabled() {
  static std::vector<MeshRenderer*> list;
  return list;
}
}  // namespace

MeshRenderer::MeshRenderer(MeshPtr mesh, const Color& color)
    : mesh_(std::move(mesh)), material_(std::make_shared<Material>(color)) {}

// An owned material is duplicated so the two renderers stay independent; a shared one stays
// shared. listed_ keeps its default of false, because the copy is not in the list and OnEnable
// would otherwise skip adding it.
MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : Clonable<MeshRenderer>(o),
      mesh_(o.mesh_),
      material_(o.ownsMaterial_ ? std::make_shared<Material>(*o.material_) : o.material_),
      ownsMaterial_(o.ownsMaterial_),
      castShadows_(o.castShadows_),
      receiveShadows_(o.receiveShadows_) {}

Material* MeshRenderer::material() {
  if (!material_) material_ = std::make_shared<Material>();
  if (!ownsMaterial_) {
    material_ = std::make_shared<Material>(*material_);
    ownsMaterial_ = true;
  }
  return material_.get();
}

void MeshRenderer::SetSharedMaterial(MaterialPtr m) {
  // Null is replaced by a default material, so the renderer is not left without one.
  material_ = m ? std::move(m) : std::make_shared<Material>();
  ownsMaterial_ = false;
}

Bounds MeshRenderer::bounds() const {
  if (!mesh_) return Bounds(transform()->position(), Vector3::zero());
  Matrix4 m = transform()->localToWorldMatrix();
  const Bounds& b = mesh_->bounds();
  Vector3 c = m.MultiplyPoint3x4(b.center);
  // Extents of a transformed box: sum of the absolute columns times the local extents.
  Vector3 e;
  // Absolute values stop negative matrix entries from cancelling: a quarter turn about z swaps the
  // x and y extents.
  for (int row = 0; row < 3; ++row)
    e[row] = std::fabs(m.at(row, 0)) * b.extents.x + std::fabs(m.at(row, 1)) * b.extents.y +
             std::fabs(m.at(row, 2)) * b.extents.z;
  return Bounds(c, e * 2.0f);
}

void MeshRenderer::OnEnable() {
  if (!listed_) Enabled().push_back(this);
  listed_ = true;
}

void MeshRenderer::OnDisable() {
  if (listed_) std::erase(Enabled(), this);
  listed_ = false;
}

const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() { return Enabled(); }

}  // namespace ragshot::rt
