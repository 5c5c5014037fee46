#include "runtime/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <utility>

#include "runtime/core/Mathf.h"

namespace ragshot::rt {

namespace {
// Atomic, so meshes constructed on different threads still get distinct ids.
std::atomic<uint64_t> g_nextId{1};

using V = Mesh::Vertex;

// Orients every triangle so its front (the side its vertex normals face) is the one drawn,
// whatever order the builder wrote its corners in.
// Triangles of no area (where a grid row meets at a pole) are dropped: invisible, but every
// one still costs the rasteriser its setup.
void Finish(Mesh& m) {
  auto& v = m.vertices();
  auto& ix = m.indices();
  // Compacts the index list in place: kept never passes t, and a triangle's three indices are read
  // before anything is written over them.
  size_t kept = 0;
  for (size_t t = 0; t + 2 < ix.size(); t += 3) {
    uint32_t i0 = ix[t], i1 = ix[t + 1], i2 = ix[t + 2];
    const Vector3& a = v[i0].position;
    const Vector3& b = v[i1].position;
    const Vector3& c = v[i2].position;
    Vector3 cross = Vector3::Cross(b - a, c - a);
    // The cross product is twice the triangle's area long, so this squared limit drops areas below
    // about 5e-8.
    if (cross.sqrMagnitude() < 1e-14f) continue;
    Vector3 n = v[i0].normal + v[i1].normal + v[i2].normal;
    // Swapping two corners reverses the cross product, which turns the triangle to the side of its
    // summed normals.
    if (Vector3::Dot(cross, n) < 0) std::swap(i1, i2);
    ix[kept++] = i0;
    ix[kept++] = i1;
    ix[kept++] = i2;
  }
  ix.resize(kept);
  m.MarkChanged();
}

// Corners go around the quad's edge; it is split along the a-c diagonal. Winding does not matter
// here, since Finish corrects it.
void AddQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  for (uint32_t i : {a, b, c, a, c, d}) m.indices().push_back(i);
}

// A grid of (rows + 1) x (cols + 1) vertices given by f(row, col) -> vertex, joined as quads.
template <class F>
void Grid(Mesh& m, int rows, int cols, F&& f) {
  // Offsets the indices so a grid can be appended to a mesh that already has vertices.
  uint32_t base = static_cast<uint32_t>(m.vertices().size());
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= cols; ++c) m.vertices().push_back(f(r, c));
  // Rows are cols + 1 long: with 24 columns, row 1 starts at base + 25. On round shapes the extra
  // column repeats the first one's position to close the seam.
  auto at = [&](int r, int c) { return base + static_cast<uint32_t>(r * (cols + 1) + c); };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      AddQuad(m, at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c));
}

// Adds a cap as a fan around a centre vertex. It has its own rim vertices because their normals
// point along y, unlike those of the side they meet.
void Disc(Mesh& m, float radius, float y, float ny, int segments) {
  uint32_t centre = static_cast<uint32_t>(m.vertices().size());
  m.vertices().push_back({{0, y, 0}, {0, ny, 0}});
  for (int s = 0; s <= segments; ++s) {
    float a = 2 * Mathf::PI * s / segments;
    m.vertices().push_back({{std::cos(a) * radius, y, std::sin(a) * radius}, {0, ny, 0}});
  }
  for (int s = 0; s < segments; ++s) {
    for (uint32_t i : {centre, centre + 1 + s, centre + 2 + s}) m.indices().push_back(i);
  }
}

// Limits are chosen for the round part's radius on screen (a polygon of n sides strays from its
// circle by r (1 - cos(pi / n)): about a pixel at these sizes); the renderer measures the
// bounding radius, so convert.
void AddRoundLod(Mesh& m, MeshPtr lod, float radius, float belowPixels) {
  // For the unit sphere the half extents are 0.5 each, so bound is about 0.866 and a limit of 14
  // pixels becomes about 24.2.
  float bound = m.bounds().extents.magnitude();
  m.AddLod(std::move(lod), belowPixels * bound / std::max(radius, 1e-6f));
}
}  // namespace

Mesh::Mesh() : id_(g_nextId++) {}

void Mesh::MarkChanged() {
  ++version_;
  // Without vertices there is no first position to start from, so the bounds return to their
  // default.
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  Vector3 lo = vertices_[0].position, hi = lo;
  for (auto& v : vertices_) {
    lo = Vector3::Min(lo, v.position);
    hi = Vector3::Max(hi, v.position);
  }
  bounds_ = Bounds((lo + hi) * 0.5f, hi - lo);
}

void Mesh::AddLod(std::shared_ptr<Mesh> m, float belowPixels) {
  if (!m || m.get() == this) return;
  lods_.push_back({std::move(m), belowPixels});
  std::stable_sort(lods_.begin(), lods_.end(),
                   [](const Lod& a, const Lod& b) { return a.belowPixels > b.belowPixels; });
}

const Mesh* Mesh::ForScreenRadius(float pixels) const {
  const Mesh* best = this;
  for (const Lod& l : lods_)
    if (pixels < l.belowPixels) best = l.mesh.get();
  return best;
}

MeshPtr Mesh::CreateBox(const Vector3& size) {
  auto m = std::make_shared<Mesh>();
  Vector3 h = size * 0.5f;
  // Each face: normal, and two axes spanning it.
  const Vector3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  // Faces share no vertices, since each corner needs a different normal per face; that makes 24 in
  // all.
  for (auto& f : faces) {
    Vector3 n = f[0], u = f[1], w = f[2];
    auto corner = [&](float su, float sw) {
      // A corner of the cube from -1 to 1, scaled by the half size: for size (2, 4, 6), (1, -1,
      // -1) becomes (1, -2, -3).
      Vector3 p = n + u * su + w * sw;
      return V{Vector3::Scale(p, h), n};
    };
    uint32_t base = static_cast<uint32_t>(m->vertices_.size());
    m->vertices_.push_back(corner(-1, -1));
    m->vertices_.push_back(corner(1, -1));
    m->vertices_.push_back(corner(1, 1));
    m->vertices_.push_back(corner(-1, 1));
    AddQuad(*m, base, base + 1, base + 2, base + 3);
  }
  Finish(*m);
  return m;
}

MeshPtr Mesh::CreateSphere(float radius, int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  // Row 0 is the top pole and the last row the bottom one. Each pole is a whole row of coincident
  // vertices, and Finish removes the empty triangles this leaves.
  Grid(*m, rings, segments, [&](int r, int c) {
    float theta = Mathf::PI * r / rings;
    float phi = 2 * Mathf::PI * c / segments;
    Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    return V{n * radius, n};
  });
  Finish(*m);
  return m;
}

MeshPtr Mesh::CreateCapsule(float radius, float height, int segments, int capRings) {
  auto m = std::make_shared<Mesh>();
  // Half the straight part: radius 0.5 and height 2 give 0.5. A height below the diameter gives 0,
  // hence a sphere.
  float half = std::max(0.0f, height * 0.5f - radius);
  // Rings from the top pole to the bottom pole; the two middle rings repeat the equator, one
  // for each cap, so the straight part joins them.
  int rows = capRings * 2 + 1;
  // With capRings 2, r runs from 0 to 5; rows 2 and 3 both have theta at pi / 2, one at +half and
  // one at -half.
  Grid(*m, rows, segments, [&](int r, int c) {
    float phi = 2 * Mathf::PI * c / segments;
    float theta;
    float offset;
    if (r <= capRings) {
      theta = 0.5f * Mathf::PI * r / capRings;
      offset = half;
    } else {
      theta = 0.5f * Mathf::PI + 0.5f * Mathf::PI * (r - capRings - 1) / capRings;
      offset = -half;
    }
    Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    return V{n * radius + Vector3(0, offset, 0), n};
  });
  Finish(*m);
  return m;
}

MeshPtr Mesh::CreateCylinder(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  float h = height * 0.5f;
  Grid(*m, 1, segments, [&](int r, int c) {
    float a = 2 * Mathf::PI * c / segments;
    Vector3 n{std::cos(a), 0, std::sin(a)};
    return V{Vector3(n.x * radius, r == 0 ? h : -h, n.z * radius), n};
  });
  Disc(*m, radius, h, 1, segments);
  Disc(*m, radius, -h, -1, segments);
  Finish(*m);
  return m;
}

MeshPtr Mesh::CreatePlane(float width, float depth, int cells) {
  auto m = std::make_shared<Mesh>();
  // At least one cell, as the count is a divisor below.
  cells = std::max(1, cells);
  Grid(*m, cells, cells, [&](int r, int c) {
    return V{{(c / float(cells) - 0.5f) * width, 0, (r / float(cells) - 0.5f) * depth}, {0, 1, 0}};
  });
  Finish(*m);
  return m;
}

MeshPtr Mesh::Box() {
  static MeshPtr m = CreateBox(Vector3::one());
  return m;
}
MeshPtr Mesh::Sphere() {
  static MeshPtr m = [] {
    MeshPtr s = CreateSphere(0.5f);
    s->SetShadowProxy(CreateSphere(0.5f, 8, 4));
    AddRoundLod(*s, CreateSphere(0.5f, 8, 6), 0.5f, 14);
    AddRoundLod(*s, CreateSphere(0.5f, 6, 4), 0.5f, 6);
    return s;
  }();
  return m;
}
MeshPtr Mesh::Capsule() { return Capsule(0.5f, 2.0f); }
MeshPtr Mesh::Cylinder() {
  static MeshPtr m = [] {
    MeshPtr c = CreateCylinder(0.5f, 2.0f);
    c->SetShadowProxy(CreateCylinder(0.5f, 2.0f, 8));
    AddRoundLod(*c, CreateCylinder(0.5f, 2.0f, 12), 0.5f, 30);
    AddRoundLod(*c, CreateCylinder(0.5f, 2.0f, 8), 0.5f, 12);
    return c;
  }();
  return m;
}
MeshPtr Mesh::Plane() {
  static MeshPtr m = CreatePlane(10, 10);
  return m;
}
MeshPtr Mesh::Quad() {
  static MeshPtr m = [] {
    auto q = std::make_shared<Mesh>();
    for (auto [x, y] : {std::pair{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}})
      q->vertices_.push_back({{x, y, 0}, {0, 0, -1}});
    AddQuad(*q, 0, 1, 2, 3);
    Finish(*q);
    return q;
  }();
  return m;
}

MeshPtr Mesh::Capsule(float radius, float height) {
  // Keyed on the exact float values, so radii that differ by rounding get separate meshes. The
  // cache keeps its meshes alive after their users let go.
  static std::map<std::pair<float, float>, MeshPtr> cache;
  auto& slot = cache[{radius, height}];
  if (!slot) {
    slot = CreateCapsule(radius, height);
    MeshPtr coarse = CreateCapsule(radius, height, 6, 1);
    slot->SetShadowProxy(coarse);
    AddRoundLod(*slot, CreateCapsule(radius, height, 8, 2), radius, 14);
    AddRoundLod(*slot, CreateCapsule(radius, height, 6, 2), radius, 7);
    AddRoundLod(*slot, coarse, radius, 4);
  }
  return slot;
}

}  // namespace ragshot::rt
