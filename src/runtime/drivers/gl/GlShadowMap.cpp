#include "runtime/drivers/gl/GlShadowMap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/core/Log.h"

namespace ragshot::rt {

namespace {
// Frames a caster must keep its pose before it joins the kept map: a settling ragdoll would
// otherwise rebuild it every few frames.
constexpr int kStillFrames = 30;
// Metres the light's frame moves at a time (see Update).
constexpr float kStep = 1.0f;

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
      !MakeDepthTarget(size_, stillTex_, stillFbo_)) {
    Log::Error("Render: the shadow map framebuffer is incomplete; shadows are off");
    for (GLuint* f : {&live_[0].fbo, &live_[1].fbo, &stillFbo_}) {
      glDeleteFramebuffers(1, f);
      *f = 0;
    }
  }
}

GlShadowMap::~GlShadowMap() {
  GLuint bufs[] = {vbo_, ibo_};
  glDeleteBuffers(2, bufs);
  glDeleteVertexArrays(1, &vao_);
  GLuint texs[] = {live_[0].tex, live_[1].tex, stillTex_};
  glDeleteTextures(3, texs);
  GLuint fbos[] = {live_[0].fbo, live_[1].fbo, stillFbo_};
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
  // little keeps the same light frame, and the still casters' map with it.
  Vector3 c = lightView.MultiplyPoint3x4(centre);
  radius += kStep;
  float texel = 2 * radius / size_;
  float step = std::max(texel, std::floor(kStep / texel) * texel);
  c.x = std::floor(c.x / step) * step;
  c.y = std::floor(c.y / step) * step;
  c.z = std::floor(c.z / step) * step;
  const float behind = 60;  // casters between the sun and the covered sphere
  Matrix4 proj = Matrix4::Orthographic(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                       -c.z - radius - behind, -c.z + radius);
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
    if (-l.z + sr < -c.z - radius - behind || -l.z - sr > -c.z + radius) continue;
    const Mesh* mesh = it->mesh->shadowProxy() ? it->mesh->shadowProxy().get() : it->mesh;
    bool still = false;
    if (it->source) {
      History& h = history_[it->source];
      const float* a = h.model.data();
      const float* b = it->model.data();
      if (h.mesh == mesh && h.version == mesh->version() && std::equal(a, a + 16, b)) {
        ++h.stillFrames;
      } else {
        h.mesh = mesh;
        h.version = mesh->version();
        h.model = it->model;
        h.stillFrames = 0;
      }
      h.seen = frame_;
      still = h.stillFrames >= kStillFrames;
    }
    (still ? still_ : moving_).push_back({it, mesh});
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
  PushFloats(key, viewProj.data(), 16);
  for (const Caster& s : still_) {
    PushPointer(key, s.item->source);
    PushPointer(key, s.mesh);
  }
  bool rebuilt = key != stillKey_;
  if (rebuilt) {
    stillKey_.swap(key);
    Raster(stillFbo_, still_, viewProj, true);
    ++stillRebuilds_;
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
  if (next.basedOn == stillRebuilds_) {
    const int* a = empty(next.box) ? box : next.box;
    const int* b = empty(box) ? next.box : box;
    copy[0] = std::min(a[0], b[0]);
    copy[1] = std::min(a[1], b[1]);
    copy[2] = std::max(a[2], b[2]);
    copy[3] = std::max(a[3], b[3]);
  }
  std::copy(box, box + 4, next.box);
  next.basedOn = stillRebuilds_;
  if (!empty(copy)) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFbo_);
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

void GlShadowMap::Raster(GLuint fbo, const std::vector<Caster>& casters, const Matrix4& viewProj,
                         bool clear) {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(0, 0, size_, size_);
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  if (clear) glClear(GL_DEPTH_BUFFER_BIT);
  if (casters.empty()) return;
  // The outermost texels stay clear, so lookups outside the map (clamped to its edge) are lit.
  glEnable(GL_SCISSOR_TEST);
  glScissor(1, 1, size_ - 2, size_ - 2);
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
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace ragshot::rt
