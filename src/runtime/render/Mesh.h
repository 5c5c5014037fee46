#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/Vector3.h"
#include "runtime/physics/Bounds.h"

namespace ragshot::rt {

// Triangles with per-vertex normals, in the object's local space. The render driver uploads a
// mesh once and again whenever its version changes. Renderers that share a mesh are drawn
// together in one instanced call, so the built-in shapes are shared instances.
class Mesh {
 public:
  struct Vertex {
    Vector3 position;
    Vector3 normal;
  };

  Mesh();
  std::vector<Vertex>& vertices() { return vertices_; }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  std::vector<uint32_t>& indices() { return indices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  // Call after editing vertices or indices.
  void MarkChanged();
  uint64_t version() const { return version_; }
  // Unique for the process; drivers key their buffers on it.
  uint64_t id() const { return id_; }
  const Bounds& bounds() const { return bounds_; }
  // A coarser stand-in drawn into the shadow map (shadows are soft; the vertices are not free).
  const std::shared_ptr<Mesh>& shadowProxy() const { return shadowProxy_; }
  void SetShadowProxy(std::shared_ptr<Mesh> m) { shadowProxy_ = std::move(m); }
  // Coarser stand-ins for when the mesh is small on screen: the renderer draws the coarsest one
  // whose limit is above the mesh's projected bounding radius, in pixels. A limb a few pixels
  // wide needs no hundred triangles, and software GL pays for each one.
  struct Lod {
    std::shared_ptr<Mesh> mesh;
    float belowPixels = 0;
  };
  const std::vector<Lod>& lods() const { return lods_; }
  // Kept ordered from the largest limit to the smallest.
  void AddLod(std::shared_ptr<Mesh> m, float belowPixels);
  // The mesh to draw when the bounding radius covers `pixels` on screen: this one or a stand-in.
  const Mesh* ForScreenRadius(float pixels) const;

  // Shared unit shapes, centred on the origin, as the usual primitives are sized: a 1 x 1 x 1
  // box, a sphere of diameter 1, a capsule and a cylinder 2 high and 1 wide along y, a 10 x 10
  // plane facing up, and a 1 x 1 quad facing -z.
  static std::shared_ptr<Mesh> Box();
  static std::shared_ptr<Mesh> Sphere();
  static std::shared_ptr<Mesh> Capsule();
  static std::shared_ptr<Mesh> Cylinder();
  static std::shared_ptr<Mesh> Plane();
  static std::shared_ptr<Mesh> Quad();
  // A capsule along y with its own proportions (scaling the unit one would squash its caps).
  // Shared per (radius, height), so figures built from the same parts batch together.
  static std::shared_ptr<Mesh> Capsule(float radius, float height);

  static std::shared_ptr<Mesh> CreateBox(const Vector3& size);
  static std::shared_ptr<Mesh> CreateSphere(float radius, int segments = 12, int rings = 8);
  static std::shared_ptr<Mesh> CreateCapsule(float radius, float height, int segments = 12,
                                             int capRings = 2);
  static std::shared_ptr<Mesh> CreateCylinder(float radius, float height, int segments = 24);
  static std::shared_ptr<Mesh> CreatePlane(float width, float depth, int cells = 10);

 private:
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  uint64_t version_ = 1;
  uint64_t id_;
  Bounds bounds_;
  std::shared_ptr<Mesh> shadowProxy_;
  std::vector<Lod> lods_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace ragshot::rt
