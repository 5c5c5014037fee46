#pragma once

#include <epoxy/gl.h>

#include <array>
#include <unordered_map>
#include <vector>

#include "runtime/render/RenderDevice.h"

namespace ragshot::rt {

// World-space bounding sphere of a frame's item.
void ItemSphere(const RenderFrame::Item& item, Vector3& centre, float& radius);

// The sun's shadow map for one view. Casters that have stood still for a while are drawn once
// into a map of their own, kept while they stay as they are; when the light's frame follows the
// camera sideways the kept map is shifted by whole texels and only the strip coming into view
// is drawn. Each frame copies it and draws only what moves on top, so a level of standing props
// and buildings pays for its few moving figures only.
class GlShadowMap {
 public:
  // `depthProgram` draws world-space positions with a uViewProj uniform; the caller owns it.
  explicit GlShadowMap(GLuint depthProgram);
  ~GlShadowMap();
  GlShadowMap(const GlShadowMap&) = delete;
  GlShadowMap& operator=(const GlShadowMap&) = delete;

  bool ok() const { return kept_[0].fbo != 0; }
  int size() const { return size_; }
  // The map to sample: depth, compared in the sampler.
  GLuint texture() const { return live_[current_].tex; }
  // Brings the map up to date for view `v` of `f` from the items in its culling mask. False when
  // the frame has no shadows; else `viewProj` is the light's world-to-clip matrix.
  bool Update(const RenderFrame& f, const RenderFrame::View& v,
              const std::vector<const RenderFrame::Item*>& items, Matrix4& viewProj);
  // How many times the still casters' map has been drawn whole (tests and benchmarks).
  int stillRebuilds() const { return stillRebuilds_; }

 private:
  struct Caster {
    const RenderFrame::Item* item;
    const Mesh* mesh;
    Vector3 light;  // the bounding sphere's centre in light space
    float radius;
  };
  // A caster drawn in the kept map, by identity, and where it was then.
  struct KeptCaster {
    const void* source;
    const Mesh* mesh;
    Vector3 light;
    float radius;
  };
  // What is known of one renderer's last frames: where it was, and for how many frames.
  struct History {
    const Mesh* mesh = nullptr;
    uint64_t version = 0;
    Matrix4 model;
    int stillFrames = 0;
    int64_t seen = 0;
    // Whether it has ever moved since it was first seen.
    bool moved = false;
  };
  // Where the light's frame stands: its direction, the covered square's half side and centre
  // (light space; z is the middle of the depth range).
  struct Frame {
    Vector3 dir;
    float radius = 0;
    Vector3 centre;
    bool operator==(const Frame& o) const {
      return dir == o.dir && radius == o.radius && centre == o.centre;
    }
  };
  using Rect = std::array<int, 4>;  // x, y, width, height in texels
  // Draws `casters` into `fbo`: the whole map (cleared first if `clear`), or only `strips`,
  // each cleared first.
  void Raster(GLuint fbo, const std::vector<Caster>& casters, const Matrix4& viewProj, bool clear,
              const std::vector<Rect>& strips = {});
  // Brings the kept map to `frame` and the casters that are still now: shifted, with what
  // joined drawn over it and where what left was cleared and drawn again, or drawn whole.
  void UpdateKept(const Frame& frame, const Matrix4& viewProj);
  // The kept map moved by whole texels into the other kept map (`dx`, `dy`: how far the new
  // frame's corner lies from the old one's), drawing the strips that come into view.
  void ShiftKept(int dx, int dy, const Matrix4& viewProj);

  GLuint depth_;
  // About 6 cm a texel over the default shadow distance: filtered, soft enough to hide it.
  int size_ = 768;
  // The kept maps: the current one, and the one a shift draws into.
  struct Kept {
    GLuint fbo = 0, tex = 0;
  };
  Kept kept_[2];
  int keptCurrent_ = 0;
  // Changes with every change of the kept map's content (drawn or shifted).
  int keptVersion_ = 0;
  Frame keptFrame_;
  // Two live maps taken in turn: the one being drawn is never the one the last frame's picture,
  // perhaps still being rasterised, samples (software GL would wait for that picture first).
  struct Live {
    GLuint fbo = 0, tex = 0;
    // Texels (x0, y0, x1, y1) its moving casters may cover, and which version of the kept map
    // it was copied from (0: none yet); outside them it equals that kept map.
    int box[4] = {0, 0, 0, 0};
    int basedOn = 0;
  };
  Live live_[2];
  int current_ = 0;
  // Casters moved into world space on the CPU and drawn at once: software GL pays a fixed
  // price for every instance it draws, more than moving their few vertices costs here.
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  std::vector<Vector3> vertices_;
  std::vector<uint32_t> indices_;
  std::unordered_map<const void*, History> history_;
  int64_t frame_ = 0;
  int stillRebuilds_ = 0;
  std::vector<Rect> strips_;
  // What each map holds (the kept one: its casters' identities; the live one: the moving
  // casters' poses), so a frame where nothing in it has changed reuses it.
  std::vector<uint32_t> stillKey_, liveKey_, keyScratch_;
  std::vector<Caster> still_, moving_, joined_;
  // The casters in the kept map, by identity (sorted), and scratch lists for its updates.
  std::vector<KeptCaster> keptCasters_, next_, added_, removed_;
};

}  // namespace ragshot::rt
