#include "runtime/drivers/gl/GlShadowMap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>

#include "runtime/core/Log.h"

namespace ragshot::rt {

namespace {
// Frames a caster must keep its pose before it joins the kept map: a settling ragdoll would
// otherwise rebuild it every few frames. What has not moved since it was first seen (a level's
// buildings and props, just loaded) joins sooner, so a level's first second is not drawn whole.
constexpr int kStillFrames = 30;
constexpr int kFirstStillFrames = 2;
// Metres the light's frame moves at a time (see Update).
constexpr float kStep = 1.0f;
// Metres the depth range reaches past the covered sphere on either side: the range stays put
// while the sphere moves this far along the light, so the kept map can be shifted sideways.
constexpr float kDepthSlack = 8.0f;
// Metres the light's frame is made larger than the covered sphere when that grows (see Update).
constexpr float kRadiusSlack = 2.0f;

Vector3 Column(const Matrix4& m, int c) { return {m.at(0, c), m.at(1, c), m.at(2, c)}; }

void PushFloats(std::vector<uint32_t>& key, const float* v, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    uint32_t bits;
    std::memcpy(&bits, &v[i], sizeof bits);  // (no std::bit_cast in the browser build's libc++)
    key.push_back(bits);
  }
}

void PushPointer(std::vector<uint32_t>& key, const void* p) {
  auto bits = reinterpret_cast<uintptr_t>(p);
  key.push_back(static_cast<uint32_t>(bits));
  key.push_back(static_cast<uint32_t>(static_cast<uint64_t>(bits) >> 32));
}

// A depth texture for the map and a framebuffer that draws into it; false if incomplete.
bool MakeDepthTarget(int size, GLuint& tex, GLuint& fbo) {
  // 16 bits hold the light's depth range to a few millimetres and halve what software GL
  // writes and reads.
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}
}  // namespace

void ItemSphere(const RenderFrame::Item& it, Vector3& centre, float& radius) {
  const Bounds& b = it.mesh->bounds();
  centre = it.model.MultiplyPoint3x4(b.center);
  float sx = Vector3(it.model.at(0, 0), it.model.at(1, 0), it.model.at(2, 0)).magnitude();
  float sy = Vector3(it.model.at(0, 1), it.model.at(1, 1), it.model.at(2, 1)).magnitude();
  float sz = Vector3(it.model.at(0, 2), it.model.at(1, 2), it.model.at(2, 2)).magnitude();
  radius = b.extents.magnitude() * std::max({sx, sy, sz});
}

GlShadowMap::GlShadowMap(GLuint depthProgram) : depth_(depthProgram) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
  glBindVertexArray(0);
  if (!MakeDepthTarget(size_, live_[0].tex, live_[0].fbo) ||
      !MakeDepthTarget(size_, live_[1].tex, live_[1].fbo) ||
      !MakeDepthTarget(size_, kept_[0].tex, kept_[0].fbo) ||
      !MakeDepthTarget(size_, kept_[1].tex, kept_[1].fbo)) {
    Log::Error("Render: the shadow map framebuffer is incomplete; shadows are off");
    for (GLuint* f : {&live_[0].fbo, &live_[1].fbo, &kept_[0].fbo, &kept_[1].fbo}) {
      glDeleteFramebuffers(1, f);
      *f = 0;
    }
  }
}

GlShadowMap::~GlShadowMap() {
  GLuint bufs[] = {vbo_, ibo_};
  glDeleteBuffers(2, bufs);
  glDeleteVertexArrays(1, &vao_);
  GLuint texs[] = {live_[0].tex, live_[1].tex, kept_[0].tex, kept_[1].tex};
  glDeleteTextures(4, texs);
  GLuint fbos[] = {live_[0].fbo, live_[1].fbo, kept_[0].fbo, kept_[1].fbo};
  for (GLuint f : fbos)
    if (f) glDeleteFramebuffers(1, &f);
}

bool GlShadowMap::Update(const RenderFrame& f, const RenderFrame::View& v,
                         const std::vector<const RenderFrame::Item*>& items, Matrix4& viewProj) {
  if (!ok() || !f.sun.enabled || !f.sun.shadows || f.sun.shadowStrength <= 0) return false;
  ++frame_;
  // A sphere around the part of the view that gets shadows; the shadow map covers it.
  Matrix4 camToWorld = v.view.inverse();
  Vector3 right = Column(camToWorld, 0).normalized(), up = Column(camToWorld, 1).normalized();
  Vector3 fwd = v.forward.normalized();
  float farD = std::min(v.farPlane, f.environment.shadowDistance);
  float tanHalf = std::tan(v.fieldOfView * Mathf::Deg2Rad * 0.5f);
  float aspect = float(v.width) / std::max(1, v.height);
  Vector3 corners[8];
  int n = 0;
  for (float d : {v.nearPlane, farD})
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f})
        corners[n++] =
            v.position + fwd * d + right * (sx * d * tanHalf * aspect) + up * (sy * d * tanHalf);
  Vector3 centre;
  for (auto& c : corners) centre += c;
  centre /= 8.0f;
  float radius = 0;
  for (auto& c : corners) radius = std::max(radius, Vector3::Distance(c, centre));
  radius = std::ceil(radius);

  Vector3 dir = f.sun.direction.normalized();
  Vector3 lightUp = std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up();
  Matrix4 lightView =
      Matrix4::Scale({1, 1, -1}) *
      Matrix4::TRS(Vector3::zero(), Quaternion::LookRotation(dir, lightUp), Vector3::one())
          .inverse();
  // The covered square moves in whole steps of kStep (a whole number of texels, so shadow
  // edges never crawl), grown by one step to still hold the sphere: a camera that moves a
  // little keeps the same light frame, and the still casters' map with it. The depth range
  // stays while the sphere is inside it (kDepthSlack), so a move across the light is a shift
  // of the kept map by whole texels.
  Vector3 c = lightView.MultiplyPoint3x4(centre);
  radius += kStep;
  // A zooming or turning camera's sphere grows and shrinks by a few metres: the frame is made
  // a little larger than needed when it grows, and kept while it holds the sphere and is not
  // much larger (a texel then covers up to about an eighth more).
  if (keptFrame_.dir == dir && keptFrame_.radius >= radius &&
      keptFrame_.radius <= radius + 2 * kRadiusSlack)
    radius = keptFrame_.radius;
  else if (keptFrame_.dir == dir && keptFrame_.radius < radius)
    radius += kRadiusSlack;
  float texel = 2 * radius / size_;
  float step = std::max(texel, std::floor(kStep / texel) * texel);
  c.x = std::floor(c.x / step) * step;
  c.y = std::floor(c.y / step) * step;
  c.z = std::floor(c.z / step) * step;
  if (keptFrame_.dir == dir && keptFrame_.radius == radius &&
      std::fabs(c.z - keptFrame_.centre.z) <= kDepthSlack)
    c.z = keptFrame_.centre.z;
  const Frame frame{dir, radius, c};
  const float behind = 60;  // casters between the sun and the covered sphere
  const float nearZ = -c.z - radius - behind - kDepthSlack, farZ = -c.z + radius + kDepthSlack;
  Matrix4 proj =
      Matrix4::Orthographic(c.x - radius, c.x + radius, c.y - radius, c.y + radius, nearZ, farZ);
  viewProj = proj * lightView;

  still_.clear();
  moving_.clear();
  // Texels the moving casters cover, grown by a few for the filter and the polygon offset.
  float moved[4] = {1e9f, 1e9f, -1e9f, -1e9f};  // x0, y0, x1, y1
  const float texelsPerMetre = size_ / (2 * radius);
  Vector3 lc = lightView.MultiplyPoint3x4(centre);
  for (const auto* it : items) {
    if (!it->castShadows || it->unlit || it->color.a < 0.5f) continue;
    // A flat mesh (a floor) shades nothing under it worth a full-map raster.
    if (it->mesh->bounds().extents.y < 1e-4f) continue;
    Vector3 sc;
    float sr;
    ItemSphere(*it, sc, sr);
    Vector3 l = lightView.MultiplyPoint3x4(sc);
    if (std::fabs(l.x - lc.x) > radius + sr || std::fabs(l.y - lc.y) > radius + sr) continue;
    // Wholly nearer the light or farther than the map reaches: it would be clipped away.
    if (-l.z + sr < nearZ || -l.z - sr > farZ) continue;
    const Mesh* mesh = it->mesh->shadowProxy() ? it->mesh->shadowProxy().get() : it->mesh;
    bool still = false;
    if (it->source) {
      History& h = history_[it->source];
      const float* a = h.model.data();
      const float* b = it->model.data();
      if (h.mesh == mesh && h.version == mesh->version() && std::equal(a, a + 16, b)) {
        ++h.stillFrames;
      } else {
        h.moved = h.mesh != nullptr;
        h.mesh = mesh;
        h.version = mesh->version();
        h.model = it->model;
        h.stillFrames = 0;
      }
      h.seen = frame_;
      still = h.stillFrames >= (h.moved ? kStillFrames : kFirstStillFrames);
    }
    (still ? still_ : moving_).push_back({it, mesh, l, sr});
    if (!still) {
      float x = (l.x - (c.x - radius)) * texelsPerMetre,
            y = (l.y - (c.y - radius)) * texelsPerMetre;
      float r = sr * texelsPerMetre + 3;
      moved[0] = std::min(moved[0], x - r);
      moved[1] = std::min(moved[1], y - r);
      moved[2] = std::max(moved[2], x + r);
      moved[3] = std::max(moved[3], y + r);
    }
  }
  if (frame_ % 120 == 0)
    std::erase_if(history_, [&](const auto& e) { return frame_ - e.second.seen > 60; });

  // The kept map: what stands still, by identity (a still caster has not moved).
  std::vector<uint32_t>& key = keyScratch_;
  key.clear();
  for (const Caster& s : still_) {
    PushPointer(key, s.item->source);
    PushPointer(key, s.mesh);
  }
  const bool rebuilt = key != stillKey_ || !(frame == keptFrame_) || keptVersion_ == 0;
  if (rebuilt) {
    UpdateKept(frame, viewProj);
    stillKey_.swap(key);
  }

  // The live map: the kept one with the moving casters on top, by pose.
  key.clear();
  for (const Caster& m : moving_) {
    PushPointer(key, m.mesh);
    key.push_back(static_cast<uint32_t>(m.mesh->version()));
    PushFloats(key, m.item->model.data(), 16);
  }
  if (!rebuilt && key == liveKey_) return true;
  liveKey_.swap(key);
  // The other live map differs from the kept one only where its moving casters were: the copy
  // is the size of that and of where they are now, not of the map (a full copy costs software
  // GL a screenful of pixels).
  Live& next = live_[1 - current_];
  int box[4] = {0, 0, 0, 0};
  if (!moving_.empty()) {
    box[0] = std::clamp(static_cast<int>(std::floor(moved[0])), 0, size_);
    box[1] = std::clamp(static_cast<int>(std::floor(moved[1])), 0, size_);
    box[2] = std::clamp(static_cast<int>(std::ceil(moved[2])), 0, size_);
    box[3] = std::clamp(static_cast<int>(std::ceil(moved[3])), 0, size_);
  }
  auto empty = [](const int* b) { return b[2] <= b[0] || b[3] <= b[1]; };
  int copy[4] = {0, 0, size_, size_};
  if (next.basedOn == keptVersion_) {
    const int* a = empty(next.box) ? box : next.box;
    const int* b = empty(box) ? next.box : box;
    copy[0] = std::min(a[0], b[0]);
    copy[1] = std::min(a[1], b[1]);
    copy[2] = std::max(a[2], b[2]);
    copy[3] = std::max(a[3], b[3]);
  }
  std::copy(box, box + 4, next.box);
  next.basedOn = keptVersion_;
  if (!empty(copy)) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, kept_[keptCurrent_].fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, next.fbo);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(copy[0], copy[1], copy[2], copy[3], copy[0], copy[1], copy[2], copy[3],
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  Raster(next.fbo, moving_, viewProj, false);
  current_ = 1 - current_;
  return true;
}

void GlShadowMap::UpdateKept(const Frame& frame, const Matrix4& viewProj) {
  // The casters drawn in the kept map against those that are still now, both by identity.
  next_.clear();
  for (const Caster& s : still_) next_.push_back({s.item->source, s.mesh, s.light, s.radius});
  auto byId = [](const KeptCaster& a, const KeptCaster& b) {
    return a.source != b.source ? std::less<>()(a.source, b.source) : std::less<>()(a.mesh, b.mesh);
  };
  std::sort(next_.begin(), next_.end(), byId);
  added_.clear();
  removed_.clear();
  std::set_difference(next_.begin(), next_.end(), keptCasters_.begin(), keptCasters_.end(),
                      std::back_inserter(added_), byId);
  std::set_difference(keptCasters_.begin(), keptCasters_.end(), next_.begin(), next_.end(),
                      std::back_inserter(removed_), byId);
  keptCasters_.swap(next_);

  // Where casters that went covered the map: cleared and drawn again from the rest.
  const float perMetre = size_ / (2 * frame.radius);
  const float left = frame.centre.x - frame.radius, bottom = frame.centre.y - frame.radius;
  float gone[4] = {1e9f, 1e9f, -1e9f, -1e9f};
  for (const KeptCaster& k : removed_) {
    const float x = (k.light.x - left) * perMetre, y = (k.light.y - bottom) * perMetre;
    const float r = k.radius * perMetre + 3;
    gone[0] = std::min(gone[0], x - r);
    gone[1] = std::min(gone[1], y - r);
    gone[2] = std::max(gone[2], x + r);
    gone[3] = std::max(gone[3], y + r);
  }
  const int g0 = std::clamp(static_cast<int>(std::floor(gone[0])), 1, size_ - 1);
  const int g1 = std::clamp(static_cast<int>(std::floor(gone[1])), 1, size_ - 1);
  const int g2 = std::clamp(static_cast<int>(std::ceil(gone[2])), 1, size_ - 1);
  const int g3 = std::clamp(static_cast<int>(std::ceil(gone[3])), 1, size_ - 1);
  const bool anyGone = g2 > g0 && g3 > g1;

  // The same light and depth range moved sideways by whole texels: the map shifted. Anything
  // else that moved the frame, or casters gone from most of the map: drawn whole.
  const float texel = 2 * frame.radius / size_;
  const int dx = static_cast<int>(std::lround((frame.centre.x - keptFrame_.centre.x) / texel));
  const int dy = static_cast<int>(std::lround((frame.centre.y - keptFrame_.centre.y) / texel));
  const bool sameRange =
      keptVersion_ > 0 && frame.dir == keptFrame_.dir && frame.radius == keptFrame_.radius &&
      frame.centre.z == keptFrame_.centre.z && std::abs(dx) < size_ / 2 && std::abs(dy) < size_ / 2;
  const bool smallGone = !anyGone || (g2 - g0) * (g3 - g1) < size_ * size_ / 3;

  keptFrame_ = frame;
  ++keptVersion_;
  if (!sameRange || !smallGone) {
    Raster(kept_[keptCurrent_].fbo, still_, viewProj, true);
    ++stillRebuilds_;
    return;
  }
  if (dx != 0 || dy != 0) {
    ShiftKept(dx, dy, viewProj);
  }
  // Casters that joined are drawn over what is there (the map keeps the nearest depth).
  if (!added_.empty()) {
    joined_.clear();
    for (const Caster& s : still_)
      if (std::binary_search(added_.begin(), added_.end(),
                             KeptCaster{s.item->source, s.mesh, {}, 0}, byId))
        joined_.push_back(s);
    Raster(kept_[keptCurrent_].fbo, joined_, viewProj, false);
  }
  if (anyGone) {
    strips_.assign(1, {g0, g1, g2 - g0, g3 - g1});
    Raster(kept_[keptCurrent_].fbo, still_, viewProj, true, strips_);
  }
}

void GlShadowMap::ShiftKept(int dx, int dy, const Matrix4& viewProj) {
  // Texel i of the new map is texel i + d of the old one. The outermost texels stay clear in
  // both, so only the inside is copied, and what the old map did not hold is drawn.
  const int lo = 1, hi = size_ - 1;
  const int x0 = std::max(lo, lo - dx), x1 = std::min(hi, hi - dx);
  const int y0 = std::max(lo, lo - dy), y1 = std::min(hi, hi - dy);
  const Kept& from = kept_[keptCurrent_];
  keptCurrent_ = 1 - keptCurrent_;
  const Kept& to = kept_[keptCurrent_];
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.fbo);
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(x0 + dx, y0 + dy, x1 + dx, y1 + dy, x0, y0, x1, y1, GL_DEPTH_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  strips_.clear();
  if (x0 > lo) strips_.push_back({lo, lo, x0 - lo, hi - lo});
  if (x1 < hi) strips_.push_back({x1, lo, hi - x1, hi - lo});
  if (y0 > lo) strips_.push_back({x0, lo, x1 - x0, y0 - lo});
  if (y1 < hi) strips_.push_back({x0, y1, x1 - x0, hi - y1});
  Raster(to.fbo, still_, viewProj, true, strips_);
}

void GlShadowMap::Raster(GLuint fbo, const std::vector<Caster>& casters, const Matrix4& viewProj,
                         bool clear, const std::vector<Rect>& strips) {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(0, 0, size_, size_);
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  if (clear && strips.empty()) glClear(GL_DEPTH_BUFFER_BIT);
  if (casters.empty() && strips.empty()) return;
  // The outermost texels stay clear, so lookups outside the map (clamped to its edge) are lit.
  glEnable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Faces toward the light only: the nearest depth is all the map keeps, so the faces behind
  // are half the triangles for nothing. (Keeping the far faces instead would let light leak
  // under boxes where they meet the ground.)
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  vertices_.clear();
  indices_.clear();
  for (const Caster& cs : casters) {
    const auto& verts = cs.mesh->vertices();
    const auto& ix = cs.mesh->indices();
    auto base = static_cast<uint32_t>(vertices_.size());
    for (const auto& vtx : verts)
      vertices_.push_back(cs.item->model.MultiplyPoint3x4(vtx.position));
    for (uint32_t i : ix) indices_.push_back(base + i);
  }
  glUseProgram(depth_);
  glUniformMatrix4fv(glGetUniformLocation(depth_, "uViewProj"), 1, GL_FALSE, viewProj.data());
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, vertices_.size() * sizeof(Vector3), vertices_.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices_.size() * sizeof(uint32_t), indices_.data(),
               GL_STREAM_DRAW);
  const auto count = static_cast<GLsizei>(indices_.size());
  if (strips.empty()) {
    glScissor(1, 1, size_ - 2, size_ - 2);
    if (count > 0) glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
  }
  for (const Rect& r : strips) {
    glScissor(r[0], r[1], r[2], r[3]);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
    if (count > 0) glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
  }
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace ragshot::rt
