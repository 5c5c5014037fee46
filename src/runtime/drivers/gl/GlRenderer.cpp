/*
 * Turns a RenderFrame into pixels through OpenGL or OpenGL ES: lit meshes with sun shadows, sky,
 * billboards, the 2D overlay and Dear ImGui. DrawWindowFrame runs the passes in order, with
 * DrawScene calling DrawView per camera and DrawView culling, sorting and batching items for
 * DrawBatches. RenderToTexture sends the same scene path into a texture. GPU meshes are cached by
 * id and version and stamped with frame_, which DrawScene advances and EndFrame uses to drop the
 * idle ones. The passes share GL state, the instance buffer and scratch_, so calls must come one
 * at a time on the thread that owns the context.
 */
#include "runtime/drivers/gl/GlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "runtime/core/Log.h"
#include "runtime/drivers/ImGuiLayer.h"
#include "runtime/drivers/gl/GlOverlay.h"
#include "runtime/drivers/gl/GlShaders.h"
#include "runtime/drivers/gl/GlShadowMap.h"
#include "runtime/drivers/gl/GlSky.h"

namespace ragshot::rt {

namespace {
// Layout in floats: 12 for the top three model rows, 9 for the normal matrix, 4 for colour and
// alpha, 4 for emission and smoothness, 2 flags, 1 unused: 32, or 128 bytes. WriteInstance,
// BindInstanceAttributes and the shader inputs have to agree on it.
constexpr int kInstanceFloats = 32;
constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);

// The lit shader works in gamma 2.0: squares in, square roots out.
float ToLinear(float c) { return std::max(c, 0.0f) * std::max(c, 0.0f); }
Vector3 Linear(const Color& c, float k = 1) {
  return {ToLinear(c.r) * k, ToLinear(c.g) * k, ToLinear(c.b) * k};
}

// glUniform writes to the program in use, so p has to be current here as well as in the two
// helpers below. A name the program does not have gives location -1, which GL ignores, so one set
// of calls serves the lit variants.
void SetVec3(GLuint p, const char* n, const Vector3& v) {
  glUniform3f(glGetUniformLocation(p, n), v.x, v.y, v.z);
}
void SetFloat(GLuint p, const char* n, float v) { glUniform1f(glGetUniformLocation(p, n), v); }
void SetMat(GLuint p, const char* n, const Matrix4& m) {
  glUniformMatrix4fv(glGetUniformLocation(p, n), 1, GL_FALSE, m.data());
}

// Six planes taken from the rows of a view-projection matrix, pointing inwards. Clip space keeps
// -w <= x <= w, so row 3 plus row 0 is the plane where x + w = 0, and row 3 minus row 0 the one
// where w - x = 0; y and z follow the same way.
struct Frustum {
  std::array<std::array<float, 4>, 6> planes;
  explicit Frustum(const Matrix4& m) {
    for (int i = 0; i < 3; ++i)
      for (int s = 0; s < 2; ++s) {
        auto& p = planes[i * 2 + s];
        float sign = s == 0 ? 1.0f : -1.0f;
        for (int c = 0; c < 4; ++c) p[c] = m.at(3, c) + sign * m.at(i, c);
        float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        if (len > 0)
          for (float& v : p) v /= len;
      }
  }
  // Rejects a sphere lying wholly behind one plane. One near a corner may pass though it is out of
  // sight, which costs a draw but does not drop a visible item.
  bool Visible(const Vector3& c, float r) const {
    for (auto& p : planes)
      if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return false;
    return true;
  }
};

void WriteInstance(float* o, const RenderFrame::Item& it) {
  const Matrix4& m = it.model;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) o[r * 4 + c] = m.at(r, c);
  // Normals go through the cofactor matrix, right under any scale; the shader normalises.
  Vector3 a0(m.at(0, 0), m.at(1, 0), m.at(2, 0));
  Vector3 a1(m.at(0, 1), m.at(1, 1), m.at(2, 1));
  Vector3 a2(m.at(0, 2), m.at(1, 2), m.at(2, 2));
  Vector3 c0 = Vector3::Cross(a1, a2), c1 = Vector3::Cross(a2, a0), c2 = Vector3::Cross(a0, a1);
  // The dot product is the determinant. It is negative for a mirrored model, whose cofactors point
  // the wrong way: scale (-1, 1, 1) gives c0 = (1, 0, 0) and c1 = (0, -1, 0), and negating them
  // restores (-1, 0, 0) and (0, 1, 0).
  if (Vector3::Dot(a0, c0) < 0) {
    c0 = -c0;
    c1 = -c1;
    c2 = -c2;
  }
  for (int r = 0; r < 3; ++r) {
    o[12 + r * 3 + 0] = c0[r];
    o[12 + r * 3 + 1] = c1[r];
    o[12 + r * 3 + 2] = c2[r];
  }
  Vector3 col = Linear(it.color);
  o[21] = col.x;
  o[22] = col.y;
  o[23] = col.z;
  o[24] = it.color.a;
  Vector3 em = Linear(it.emission);
  o[25] = em.x;
  o[26] = em.y;
  o[27] = em.z;
  o[28] = it.smoothness;
  o[29] = it.receiveShadows ? 1.0f : 0.0f;
  o[30] = it.unlit ? 1.0f : 0.0f;
  o[31] = 0;
}

Vector3 Column(const Matrix4& m, int c) { return {m.at(0, c), m.at(1, c), m.at(2, c)}; }
}  // namespace

// Builds a program from the shared sources, or logs and returns 0. The #version line has to come
// first in GLSL, so the defines that pick a variant go in right behind it and the sources must not
// carry a version of their own.
GLuint GlRenderer::Program(const char* vs, const char* fs, const char* name, const char* defines) {
  std::string prefix = gles_ ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                             : "#version 330 core\n";
  prefix += defines;
  auto compile = [&](GLenum type, const char* src) -> GLuint {
    GLuint s = glCreateShader(type);
    std::string full = prefix + src;
    const char* p = full.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint okc = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &okc);
    if (!okc) {
      char log[2048];
      glGetShaderInfoLog(s, sizeof log, nullptr, log);
      Log::Error(std::string("Render: shader '") + name + "' failed: " + log);
      glDeleteShader(s);
      return 0;
    }
    return s;
  };
  GLuint v = compile(GL_VERTEX_SHADER, vs), f = compile(GL_FRAGMENT_SHADER, fs);
  if (!v || !f) return 0;
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint okl = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &okl);
  if (!okl) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Log::Error(std::string("Render: program '") + name + "' failed: " + log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

GlRenderer::GlRenderer(bool gles, int samples, int wideSoftShadows) : gles_(gles) {
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::string name = renderer ? renderer : "";
  software_ =
      name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
      name.find("SwiftShader") != std::string::npos || name.find("swrast") != std::string::npos;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Negative asks for the default: none on a software rasteriser, 4 otherwise. The result is held
  // to what the driver offers, so 16 with a limit of 8 becomes 8, and 1 counts as off since it
  // smooths nothing.
  samples_ = std::clamp(samples < 0 ? (software_ ? 0 : 4) : samples, 0, int(maxSamples));
  if (samples_ == 1) samples_ = 0;
  wideSoft_ = wideSoftShadows < 0 ? !software_ : wideSoftShadows > 0;
  lit_ = Program(glsl::kLitVs, glsl::kLitFs, "lit");
  litShadowed_ = Program(glsl::kLitVs, glsl::kLitFs, "lit shadowed", "#define SHADOWS 1\n");
  // Without the wide filter this is the same program under a second name; the destructor checks
  // for that so it is not deleted twice.
  litSoft_ = wideSoft_ ? Program(glsl::kLitVs, glsl::kLitFs, "lit soft shadowed",
                                 "#define SHADOWS 1\n#define WIDE_SOFT 1\n")
                       : litShadowed_;
  depth_ = Program(glsl::kDepthVs, glsl::kDepthFs, "depth");
  skyProgram_ = Program(glsl::kSkyVs, glsl::kSkyFs, "sky");
  ui_ = Program(glsl::kUiVs, glsl::kUiFs, "ui");
  uiOne_ = Program(glsl::kUiVs, glsl::kUiFs, "ui one texture", "#define ONE_TEXTURE 1\n");
  particle_ = Program(glsl::kParticleVs, glsl::kParticleFs, "particle");
  // One missing program turns off drawing altogether: the draw methods test ok_ and return.
  ok_ = lit_ && litShadowed_ && litSoft_ && depth_ && skyProgram_ && ui_ && uiOne_ && particle_;

  glGenBuffers(1, &instanceVbo_);
  glGenVertexArrays(1, &emptyVao_);
  shadow_ = std::make_unique<GlShadowMap>(depth_);
  sky_ = std::make_unique<GlSky>(skyProgram_);

  // Dear ImGui's vertex.
  glGenVertexArrays(1, &imVao_);
  glGenBuffers(1, &imVbo_);
  glGenBuffers(1, &imIbo_);
  glBindVertexArray(imVao_);
  glBindBuffer(GL_ARRAY_BUFFER, imVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, imIbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                        reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                        reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                        reinterpret_cast<void*>(offsetof(ImDrawVert, col)));

  // Particles: one corner quad, instanced.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f,  0.5f,
                           -0.5f, -0.5f, 0.5f, 0.5f,  -0.5f, 0.5f};
  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &quadVbo_);
  glGenBuffers(1, &particleVbo_);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
  // Divisor 1 advances this once per particle, while the corners at location 0 advance per vertex.
  // Each particle is 8 floats: position and size, then colour.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                        reinterpret_cast<void*>(4 * sizeof(float)));
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);

  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTex_);
  glBindTexture(GL_TEXTURE_2D, whiteTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  overlay_ = std::make_unique<GlOverlay>(ui_, uiOne_, whiteTex_);
}

GlRenderer::~GlRenderer() {
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [w, t] : targets_) glDeleteTextures(1, &t);
  for (GLuint t : alphaTextures_) glDeleteTextures(1, &t);
  shadow_.reset();
  overlay_.reset();
  sky_.reset();
  GLuint bufs[] = {instanceVbo_, imVbo_, imIbo_, quadVbo_, particleVbo_};
  glDeleteBuffers(5, bufs);
  GLuint vaos[] = {emptyVao_, imVao_, particleVao_};
  glDeleteVertexArrays(3, vaos);
  glDeleteTextures(1, &whiteTex_);
  if (litSoft_ && litSoft_ != litShadowed_) glDeleteProgram(litSoft_);
  for (GLuint p : {lit_, litShadowed_, depth_, skyProgram_, ui_, uiOne_, particle_})
    if (p) glDeleteProgram(p);
  if (msFbo_) glDeleteFramebuffers(1, &msFbo_);
  GLuint rbs[] = {msColor_, msDepth_};
  glDeleteRenderbuffers(2, rbs);
}

// Returns the GPU copy of a mesh, sending it when it is new or its version moved. The VAO is left
// bound only on the sending path, so callers bind it themselves. The lastUsed stamp keeps EndFrame
// from dropping it.
GlRenderer::GpuMesh* GlRenderer::MeshFor(const Mesh* mesh) {
  GpuMesh& g = meshes_[mesh->id()];
  g.lastUsed = frame_;
  if (g.vao && g.version == mesh->version()) return &g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Mesh::Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Mesh::Vertex),
                          reinterpret_cast<void*>(sizeof(Vector3)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    // Locations 2 to 10 carry per-instance data. Their pointers are left unset here, since the
    // place in the instance buffer differs from draw to draw; BindInstanceAttributes has to run
    // before drawing.
    for (GLuint loc = 2; loc <= 10; ++loc) {
      glEnableVertexAttribArray(loc);
      glVertexAttribDivisor(loc, 1);
    }
  } else {
    glBindVertexArray(g.vao);
  }
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, mesh->vertices().size() * sizeof(Mesh::Vertex),
               mesh->vertices().data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh->indices().size() * sizeof(uint32_t),
               mesh->indices().data(), GL_STATIC_DRAW);
  g.indexCount = static_cast<GLsizei>(mesh->indices().size());
  g.version = mesh->version();
  return &g;
}

void GlRenderer::BindInstanceAttributes(size_t byteOffset) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  auto at = [&](size_t floats) {
    return reinterpret_cast<void*>(byteOffset + floats * sizeof(float));
  };
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kInstanceStride, at(0));
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, kInstanceStride, at(4));
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, kInstanceStride, at(8));
  glVertexAttribPointer(5, 3, GL_FLOAT, GL_FALSE, kInstanceStride, at(12));
  glVertexAttribPointer(6, 3, GL_FLOAT, GL_FALSE, kInstanceStride, at(15));
  glVertexAttribPointer(7, 3, GL_FLOAT, GL_FALSE, kInstanceStride, at(18));
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, kInstanceStride, at(21));
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, kInstanceStride, at(25));
  glVertexAttribPointer(10, 2, GL_FLOAT, GL_FALSE, kInstanceStride, at(29));
}

// Writes the instances of all batches into one upload, then draws each batch from its stretch of
// it, in the order given. The program and its uniforms have to be set before.
void GlRenderer::DrawBatches(const std::vector<Batch>& batches) {
  size_t total = 0;
  for (auto& b : batches) total += b.items.size();
  if (total == 0) return;
  scratch_.resize(total * kInstanceFloats);
  size_t k = 0;
  for (auto& b : batches)
    for (const auto* it : b.items) WriteInstance(&scratch_[kInstanceFloats * k++], *it);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  size_t bytes = scratch_.size() * sizeof(float);
  if (bytes > instanceCapacity_) {
    // Growing at least twofold keeps reallocations rare: at 1280 bytes, a need for 1408 gives
    // 2560.
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
  } else {
    // Orphan the old storage so the driver need not wait for the last draw.
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, scratch_.data());
  size_t first = 0;
  for (auto& b : batches) {
    if (b.items.empty()) continue;
    GpuMesh* g = MeshFor(b.mesh);
    if (g->indexCount > 0) {
      glBindVertexArray(g->vao);
      BindInstanceAttributes(first * kInstanceStride);
      glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(b.items.size()));
    }
    // Moves on even when the mesh had no indices, because its instances were written to the buffer
    // all the same.
    first += b.items.size();
  }
  glBindVertexArray(0);
}

// Draws the frame's particles as quads turned to the camera, in list order, without sorting. It
// runs last in a view, tested against the depth already there.
void GlRenderer::DrawBillboards(const RenderFrame& f, const RenderFrame::View& v,
                                const Matrix4& viewProj) {
  if (f.billboards.empty()) return;
  std::vector<float> data;
  data.reserve(f.billboards.size() * 8);
  for (auto& b : f.billboards) {
    data.insert(data.end(), {b.position.x, b.position.y, b.position.z, b.size, b.color.r, b.color.g,
                             b.color.b, b.color.a});
  }
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  glBufferData(GL_ARRAY_BUFFER, data.size() * sizeof(float), data.data(), GL_STREAM_DRAW);
  Matrix4 camToWorld = v.view.inverse();
  glUseProgram(particle_);
  SetMat(particle_, "uViewProj", viewProj);
  SetVec3(particle_, "uRight", Column(camToWorld, 0).normalized());
  SetVec3(particle_, "uUp", Column(camToWorld, 1).normalized());
  glEnable(GL_BLEND);
  // Alpha uses GL_ONE for the source so coverage adds up: 0.5 over 1 stays 1, where GL_SRC_ALPHA
  // would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Depth writes are off so particles do not cut each other out. They are turned on again below,
  // since a later depth clear obeys the mask too.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(particleVao_);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(f.billboards.size()));
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Draws one camera into target: picks and sorts items, updates the shadow map, then draws opaque
// meshes, sky, blended meshes and billboards. flipY mirrors the picture in clip space, which also
// reverses the winding, handled further down.
void GlRenderer::DrawView(const RenderFrame& f, const RenderFrame::View& v, GLuint target,
                          int width, int height, bool flipY) {
  Matrix4 proj = v.projection;
  if (flipY) proj = Matrix4::Scale({1, -1, 1}) * proj;
  Matrix4 viewProj = proj * v.view;
  Frustum frustum(viewProj);

  std::vector<const RenderFrame::Item*> visible;  // for shadows: everything in the mask
  std::vector<Drawn> opaque, transparent;
  // Pixels per unit of radius at clip w = 1: a mesh's on-screen size picks its detail.
  float pixelsPerUnit = std::fabs(proj.at(1, 1)) * 0.5f * float(height);
  for (auto& it : f.items) {
    if (!(it.layerBit & v.cullingMask) || !it.mesh) continue;
    // Taken before the frustum test, since a thing out of view can still throw a shadow into it.
    visible.push_back(&it);
    Vector3 c;
    float r;
    ItemSphere(it, c, r);
    if (!frustum.Visible(c, r)) continue;
    float w = viewProj.at(3, 0) * c.x + viewProj.at(3, 1) * c.y + viewProj.at(3, 2) * c.z +
              viewProj.at(3, 3);
    // Under a perspective projection w is the distance ahead. With r = 1, w = 10 and 750 pixels
    // per unit the mesh is 75 pixels in radius. When the sphere reaches the camera plane the
    // division would blow up, so the item's own mesh is used.
    const Mesh* mesh = w > r ? it.mesh->ForScreenRadius(r * pixelsPerUnit / w) : it.mesh;
    // Ordered by the far side of the bounds: small things by where they are, big ones that
    // everything stands on or in (floors, walls behind) after them, so most of their pixels
    // fail the depth test before they are shaded.
    // Blended ones go back to front by their centres.
    float depth = Vector3::Dot(c - v.position, v.forward);
    if (it.color.a < 0.999f)
      transparent.push_back({&it, mesh, depth});
    else
      opaque.push_back({&it, mesh, depth + r});
  }
  ShadowInfo shadow;
  shadow.on = shadow_->Update(f, v, visible, shadow.viewProj);

  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, width, height);
  // glClear obeys the scissor test and the depth mask, so both are reset before it, whatever an
  // earlier pass left.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  bool sky = v.sky && v.clearColor;
  GLbitfield clear = 0;
  // The sky is drawn wherever nothing else is, so a cleared colour would never show.
  if (v.clearColor && !sky) {
    glClearColor(v.background.r, v.background.g, v.background.b, v.background.a);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  // Stencil goes with depth: clearing both at once is a plain fill, depth alone a masked one.
  if (v.clearDepth) clear |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
  if (clear) glClear(clear);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Meshes are wound for a left-handed world; the view's mirror flips them once more.
  glFrontFace(flipY ? GL_CCW : GL_CW);
  glDisable(GL_BLEND);

  // Front to back, so hidden pixels are rejected before they are shaded.
  std::sort(opaque.begin(), opaque.end(),
            [](const Drawn& a, const Drawn& b) { return a.depth < b.depth; });
  std::vector<Batch> batches;
  std::unordered_map<const Mesh*, size_t> index;
  // One batch per mesh, placed where its first item comes: sorted meshes A, B, A give A with two
  // items, then B. Depth order between batches is then only rough, which costs some overdraw but
  // no errors, as the depth test settles opaque pixels.
  for (const Drawn& d : opaque) {
    auto [pos, added] = index.try_emplace(d.mesh, batches.size());
    if (added) batches.push_back({d.mesh, {}});
    batches[pos->second].items.push_back(d.item);
  }

  GLuint prog = !shadow.on ? lit_ : (f.sun.softShadows ? litSoft_ : litShadowed_);
  glUseProgram(prog);
  SetMat(prog, "uViewProj", viewProj);
  Vector3 sunDir = f.sun.enabled ? -f.sun.direction.normalized() : Vector3::up();
  SetVec3(prog, "uSunDir", sunDir);
  SetVec3(prog, "uSunColor", f.sun.enabled ? Linear(f.sun.color, f.sun.intensity) : Vector3());
  float ai = f.environment.ambientIntensity;
  SetVec3(prog, "uAmbSky", Linear(f.environment.ambientSky, ai));
  SetVec3(prog, "uAmbEquator", Linear(f.environment.ambientEquator, ai));
  SetVec3(prog, "uAmbGround", Linear(f.environment.ambientGround, ai));
  SetVec3(prog, "uCamPos", v.position);
  glUniform3f(glGetUniformLocation(prog, "uFog"), f.environment.fog ? 1.0f : 0.0f,
              f.environment.fogStart, f.environment.fogEnd);
  SetVec3(prog, "uFogColor", Linear(f.environment.fogColor));
  if (shadow.on) {
    // Takes light clip space from -1..1 to the 0..1 of texture coordinates and stored depth; the
    // scale acts first, so -1 becomes -0.5 and then 0.
    Matrix4 bias = Matrix4::Translate({0.5f, 0.5f, 0.5f}) * Matrix4::Scale({0.5f, 0.5f, 0.5f});
    SetMat(prog, "uLightViewProj", bias * shadow.viewProj);
    float radiusTexel = 2.0f / (shadow.viewProj.at(0, 0) * shadow_->size());
    SetFloat(prog, "uNormalBias", radiusTexel * 1.5f);
    SetFloat(prog, "uShadowStrength", f.sun.shadowStrength);
    SetFloat(prog, "uShadowTexel", 1.0f / float(shadow_->size()));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadow_->texture());
    // Hard shadows take one comparison per pixel, soft ones a filtered four.
    GLint filter = f.sun.softShadows ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glUniform1i(glGetUniformLocation(prog, "uShadowMap"), 0);
  }
  DrawBatches(batches);

  // After the opaque meshes, and before the blended ones so that these mix with it.
  if (sky) sky_->Draw(f, viewProj);

  if (!transparent.empty()) {
    std::sort(transparent.begin(), transparent.end(),
              [](const Drawn& a, const Drawn& b) { return a.depth > b.depth; });
    std::vector<Batch> ordered;
    // One batch per item: grouping by mesh would break the back-to-front order that blending
    // needs.
    for (const Drawn& d : transparent) ordered.push_back({d.mesh, {d.item}});
    glUseProgram(prog);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawBatches(ordered);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  DrawBillboards(f, v, viewProj);
}

// Draws all cameras of a frame into target, 0 being the window. frame_ advances here, so it counts
// scenes, those rendered to textures included.
void GlRenderer::DrawScene(const RenderFrame& frame, GLuint target, int width, int height,
                           bool flipY) {
  ++frame_;
  if (!ok_) return;
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  if (frame.views.empty()) {
    // No camera: an empty screen, as a phone shows one.
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  // The window's picture is drawn multisampled and resolved into it; the 2D passes after it
  // draw straight to the window (their edges are smooth already).
  bool resolve = target == 0 && samples_ > 0 && EnsureMultisampleTarget(width, height);
  GLuint into = resolve ? msFbo_ : target;
  for (auto& v : frame.views) DrawView(frame, v, into, width, height, flipY);
  if (resolve) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A blit is cut by the scissor test as well. Resolving multisampled pixels needs equal
    // rectangles on both sides, so there is no scaling here.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target);
}

// Makes the multisampled buffers fit the window, reallocating their storage when the size changed.
// If the driver refuses, samples_ becomes 0, so DrawScene does not ask again and draws straight
// into the window.
bool GlRenderer::EnsureMultisampleTarget(int width, int height) {
  if (msFbo_ && msWidth_ == width && msHeight_ == height) return true;
  if (!msFbo_) {
    glGenFramebuffers(1, &msFbo_);
    glGenRenderbuffers(1, &msColor_);
    glGenRenderbuffers(1, &msDepth_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Log::Warning("Render: no multisampled target of " + std::to_string(samples_) +
                 " samples; drawing without anti-aliasing");
    samples_ = 0;
    return false;
  }
  msWidth_ = width;
  msHeight_ = height;
  return true;
}

// Sets the state and uniforms shared by the overlay and Dear ImGui passes. ui_ comes last in the
// loop, so it stays in use: GlOverlay::Draw assumes that, and the returned uMode location belongs
// to it.
GLint GlRenderer::BeginScreenPass(int width, int height, bool flipY) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (GLuint p : {uiOne_, ui_}) {
    glUseProgram(p);
    glUniform2f(glGetUniformLocation(p, "uScreen"), float(width), float(height));
    SetFloat(p, "uFlipY", flipY ? 1.0f : 0.0f);
    glUniform1i(glGetUniformLocation(p, "uTex"), 0);
  }
  return glGetUniformLocation(ui_, "uMode");
}

void GlRenderer::DrawOverlay(const DrawList2D& list, int width, int height) {
  if (!ok_ || list.commands.empty() || list.indices.empty()) return;
  overlay_->Draw(list, BeginScreenPass(width, height, false));
}

GLuint GlRenderer::CreateAlphaTexture(int width, int height, const unsigned char* pixels) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  // Rows are packed without gaps; at the default of 4 a width of 5 would be read as 8 bytes a row.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  alphaTextures_.push_back(t);
  return t;
}

void GlRenderer::DrawImGui(ImDrawData* data, int width, int height) {
  if (!ok_ || !data || data->CmdListsCount == 0) return;
  GLint mode = BeginScreenPass(width, height, true);
  glEnable(GL_SCISSOR_TEST);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(imVao_);
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* cl = data->CmdLists[n];
    glBindBuffer(GL_ARRAY_BUFFER, imVbo_);
    glBufferData(GL_ARRAY_BUFFER, cl->VtxBuffer.Size * sizeof(ImDrawVert), cl->VtxBuffer.Data,
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, imIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, cl->IdxBuffer.Size * sizeof(ImDrawIdx),
                 cl->IdxBuffer.Data, GL_STREAM_DRAW);
    for (const ImDrawCmd& cmd : cl->CmdBuffer) {
      if (cmd.UserCallback) continue;
      ImVec4 r = cmd.ClipRect;
      if (r.z <= r.x || r.w <= r.y) continue;
      // Dear ImGui measures from the top, glScissor from the bottom: at height 720, a clip from y
      // 100 to 300 starts at 420 and is 200 high.
      glScissor(static_cast<int>(r.x), static_cast<int>(height - r.w), static_cast<int>(r.z - r.x),
                static_cast<int>(r.w - r.y));
      // The texture id is a GL name carried in a pointer; 0 falls back to the white texture.
      GLuint tex = static_cast<GLuint>(reinterpret_cast<uintptr_t>(cmd.GetTexID()));
      bool alpha =
          std::find(alphaTextures_.begin(), alphaTextures_.end(), tex) != alphaTextures_.end();
      glBindTexture(GL_TEXTURE_2D, tex ? tex : whiteTex_);
      glUniform1i(mode, alpha ? 2 : 1);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                     sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)));
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

bool GlRenderer::ReadPixels(int width, int height, std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Kept between calls: a fresh 2 MB every frame costs page faults.
  size_t row = static_cast<size_t>(width) * 4;
  readback_.resize(row * height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, readback_.data());
  // glGetError also reports an error left by an earlier call, so a failure here need not come from
  // the read itself.
  if (glGetError() != GL_NO_ERROR) return false;
  rgba.resize(readback_.size());
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = &readback_[(height - 1 - y) * row];
    uint8_t* dst = &rgba[y * row];
    std::copy_n(src, row, dst);
    for (size_t x = 3; x < row; x += 4) dst[x] = 255;  // a screen is opaque
  }
  return true;
}

// Renders the frame into a new texture and hands its GL name to target. The framebuffer and depth
// buffer live for this call alone; the colour texture stays, tracked in targets_ until target dies
// or is rendered again.
bool GlRenderer::RenderToTexture(const RenderFrame& frame, const TexturePtr& target) {
  if (!ok_ || !target) return false;
  int w = target->width(), h = target->height();
  GLuint tex = 0, depth = 0, fbo = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete) {
    // Drawn upside down, so row 0 is the top as in every CPU texture.
    DrawScene(frame, fbo, w, h, true);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fbo);
  glDeleteRenderbuffers(1, &depth);
  if (!complete) {
    glDeleteTextures(1, &tex);
    return false;
  }
  // The previous picture goes after the new one is finished, so a failed attempt leaves target as
  // it was. Handles not listed in targets_ are not deleted here.
  if (target->gpuOnly && target->gpuHandle) {
    for (auto it = targets_.begin(); it != targets_.end(); ++it)
      if (it->second == target->gpuHandle) {
        glDeleteTextures(1, &it->second);
        targets_.erase(it);
        break;
      }
  }
  target->gpuOnly = true;
  target->gpuHandle = tex;
  targets_.emplace_back(target, tex);
  return true;
}

// Later passes cover earlier ones: scene, overlay, then Dear ImGui on top. EndFrame comes last,
// once nothing in this frame needs the cached objects any more.
void GlRenderer::DrawWindowFrame(const RenderFrame& frame, ImGuiLayer& gui, int width, int height) {
  DrawScene(frame, 0, width, height, false);
  if (frame.overlay) DrawOverlay(*frame.overlay, width, height);
  static const std::vector<GUICommand> none;
  DrawImGui(gui.Build(frame.gui ? *frame.gui : none, width, height), width, height);
  EndFrame();
}

// Sweeps the caches when the scene count is a multiple of 120. A mesh last drawn at 100 is 500
// scenes idle at 600 and goes at 720, 620 idle; MeshFor uploads it again if it returns.
void GlRenderer::EndFrame() {
  if (frame_ % 120 != 0) return;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame_ - it->second.lastUsed > 600) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  overlay_->ForgetGoneTextures();
  // targets_ holds weak references, so an image nobody keeps is noticed here and its texture
  // freed. std::erase_if calls the predicate once per entry, so each texture is deleted once.
  std::erase_if(targets_, [](auto& t) {
    if (!t.first.expired()) return false;
    glDeleteTextures(1, &t.second);
    return true;
  });
}

}  // namespace ragshot::rt
