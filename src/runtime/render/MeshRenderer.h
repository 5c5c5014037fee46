#pragma once

#include <vector>

#include "runtime/physics/Bounds.h"
#include "runtime/render/Material.h"
#include "runtime/render/Mesh.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {

// Draws a mesh with a material at its object's transform.
class MeshRenderer : public Clonable<MeshRenderer> {
 public:
  explicit MeshRenderer(MeshPtr mesh = nullptr, const Color& color = Color::white());
  MeshRenderer(const MeshRenderer& o);

  const MeshPtr& mesh() const { return mesh_; }
  void SetMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

  // This renderer's own material: the first call copies a shared one, so changing it
  // touches no other renderer.
  Material* material();
  const MaterialPtr& sharedMaterial() const { return material_; }
  void SetSharedMaterial(MaterialPtr m);
  void SetMaterial(MaterialPtr m) { SetSharedMaterial(std::move(m)); }

  bool castShadows() const { return castShadows_; }
  void SetCastShadows(bool v) { castShadows_ = v; }
  bool receiveShadows() const { return receiveShadows_; }
  void SetReceiveShadows(bool v) { receiveShadows_ = v; }
  // World-space box around the mesh.
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;

  // Renderers that are enabled on active objects, in the order they were enabled.
  static const std::vector<MeshRenderer*>& enabledRenderers();

 private:
  MeshPtr mesh_;
  MaterialPtr material_;
  bool ownsMaterial_ = true;
  bool castShadows_ = true;
  bool receiveShadows_ = true;
  bool listed_ = false;
};

}  // namespace ragshot::rt
