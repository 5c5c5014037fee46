/*
 * Draws a frame's 2D list with as few GL calls as its textures allow. Draw copies the list's
 * vertices, has MapToAtlas point commands at the shared atlas and gathers them into runs_; it then
 * sends the buffers that changed and issues one draw per run. Commands the atlas does not take
 * fall back to TextureFor, which keeps a GPU copy per image, refreshed by version. Draw expects
 * the caller to have set blending and the screen uniforms and left the general program in use.
 * ForgetGoneTextures has to be called now and then, or copies of dead images pile up until
 * destruction.
 */
#include "runtime/drivers/gl/GlOverlay.h"

#include <algorithm>
#include <cstddef>

namespace ragshot::rt {

GlOverlay::GlOverlay(GLuint general, GLuint oneTexture, GLuint white)
    : general_(general), oneTexture_(oneTexture), white_(white) {
  atlas_ = std::make_unique<GlUiAtlas>();
  // The engine's DrawList2D vertex as is.
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The VAO remembers this index buffer binding, so Draw can upload indices with nothing but vao_
  // bound. The GL_ARRAY_BUFFER binding is not part of it, which is why Draw binds vbo_ again
  // before sending vertices.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  using V2 = DrawList2D::Vertex;
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(V2),
                        reinterpret_cast<void*>(offsetof(V2, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V2),
                        reinterpret_cast<void*>(offsetof(V2, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(V2),
                        reinterpret_cast<void*>(offsetof(V2, color)));
  glBindVertexArray(0);
}

GlOverlay::~GlOverlay() {
  for (auto& [p, t] : textures_) glDeleteTextures(1, &t.tex);
  GLuint bufs[] = {vbo_, ibo_};
  glDeleteBuffers(2, bufs);
  glDeleteVertexArrays(1, &vao_);
}

GLuint GlOverlay::TextureFor(const TexturePtr& t, bool& alphaOnly) {
  alphaOnly = false;
  if (!t) return white_;
  if (t->gpuOnly) return t->gpuHandle ? t->gpuHandle : white_;
  // Keyed by address, which a later image can reuse; the weak pointer in the entry tells the two
  // apart.
  GpuTexture& g = textures_[t.get()];
  if (g.tex && g.source.lock() != t) {
    // A new texture at the address of one that is gone.
    g.version = 0;
  }
  alphaOnly = t->format() == Texture::Format::A8;
  if (!g.tex) glGenTextures(1, &g.tex);
  glBindTexture(GL_TEXTURE_2D, g.tex);
  int part[4];
  // Needs an earlier full upload of this same image, hence the test against 0. With part = {2, 3,
  // 10, 8} an 8 by 5 rectangle is sent, read from texel 3 * width + 2.
  if (g.version != 0 && g.version != t->version() && t->ChangedSince(g.version, part)) {
    // Only a part changed (a glyph added): that part is sent.
    g.version = t->version();
    const int texel = alphaOnly ? 1 : 4;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows of the rectangle lie a full image width apart in memory. Both unpack settings are
    // global GL state, so they go back to their defaults for later uploads.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, t->width());
    if (part[2] > part[0] && part[3] > part[1])
      glTexSubImage2D(
          GL_TEXTURE_2D, 0, part[0], part[1], part[2] - part[0], part[3] - part[1],
          alphaOnly ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
          t->pixels().data() + (static_cast<size_t>(part[1]) * t->width() + part[0]) * texel);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  } else if (g.version != t->version()) {
    g.source = t;
    g.version = t->version();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (alphaOnly)
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t->width(), t->height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                   t->pixels().data());
    else
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, t->pixels().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  return g.tex;
}

GlOverlay::AtlasUse GlOverlay::MapToAtlas(const DrawList2D& list, const DrawList2D::Command& c) {
  using V2 = DrawList2D::Vertex;
  const uint32_t* ix = list.indices.data() + c.indexOffset;
  const bool solid = !c.texture;
  // Texture coordinates outside the image would clamp per pixel on its own texture but read
  // the neighbours in the atlas.
  if (!solid) {
    if (!GlUiAtlas::Holds(*c.texture)) return AtlasUse::kOwn;
    for (uint32_t i = 0; i < c.indexCount; ++i) {
      const Vector2& uv = list.vertices[ix[i]].uv;
      if (uv.x < -1e-4f || uv.x > 1 + 1e-4f || uv.y < -1e-4f || uv.y > 1 + 1e-4f)
        return AtlasUse::kOwn;
    }
  }
  float r[4];
  if (!atlas_->Place(c.texture, r)) return AtlasUse::kFull;
  // Reads the list's coordinates and writes the copy, so a vertex named by several indices is not
  // mapped again from its own result. With r = {0.25, 0, 0.75, 0.5}, uv (0.5, 0.5) becomes (0.5,
  // 0.25).
  for (uint32_t i = 0; i < c.indexCount; ++i) {
    V2& v = vertices_[ix[i]];
    const Vector2& uv = list.vertices[ix[i]].uv;
    float u = std::clamp(uv.x, 0.0f, 1.0f), w = std::clamp(uv.y, 0.0f, 1.0f);
    v.uv = {r[0] + u * (r[2] - r[0]), r[1] + w * (r[3] - r[1])};
  }
  return AtlasUse::kMapped;
}

void GlOverlay::Draw(const DrawList2D& list, GLint modeUniform) {
  // Commands whose textures sit in the atlas, one after the other under the same clip, draw as
  // one; the rest keep their own texture. When the atlas fills up it starts over once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    bool restart = false;
    vertices_ = list.vertices;
    runs_.clear();
    for (const auto& c : list.commands) {
      if (c.indexCount == 0) continue;
      AtlasUse use = MapToAtlas(list, c);
      if (use == AtlasUse::kFull && attempt == 0) {
        // Commands mapped so far point at places the reset gives up, so the whole list is mapped
        // again from fresh vertices. On the second pass a full atlas just means the command draws
        // on its own.
        atlas_->Reset();
        restart = true;
        break;
      }
      const bool mapped = use == AtlasUse::kMapped;
      Run* last = runs_.empty() ? nullptr : &runs_.back();
      // One draw call covers one unbroken index range, so a command joins the last run when it
      // starts where that run ends: offset 0, count 6 plus a command at 6 with 6 indices gives
      // count 12.
      if (mapped && last && last->atlas && std::equal(c.clip, c.clip + 4, last->clip) &&
          last->offset + last->count == c.indexOffset) {
        last->count += c.indexCount;
        continue;
      }
      Run run;
      run.atlas = mapped;
      run.texture = mapped ? nullptr : c.texture;
      run.offset = c.indexOffset;
      run.count = c.indexCount;
      std::copy(c.clip, c.clip + 4, run.clip);
      runs_.push_back(run);
    }
    if (!restart) break;
  }

  glBindVertexArray(vao_);
  // The overlay mostly stays the same from frame to frame: sent again only when it changed.
  const size_t vBytes = vertices_.size() * sizeof(DrawList2D::Vertex);
  const size_t iBytes = list.indices.size() * sizeof(uint32_t);
  if (vBytes != sentVertices_.size() ||
      !std::equal(sentVertices_.begin(), sentVertices_.end(),
                  reinterpret_cast<const uint8_t*>(vertices_.data()))) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, vBytes, vertices_.data(), GL_STREAM_DRAW);
    const auto* bytes = reinterpret_cast<const uint8_t*>(vertices_.data());
    sentVertices_.assign(bytes, bytes + vBytes);
  }
  if (list.indices != sentIndices_) {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, iBytes, list.indices.data(), GL_STREAM_DRAW);
    sentIndices_ = list.indices;
  }
  glActiveTexture(GL_TEXTURE0);
  // general_ has to be the program in use already; only changes from it are issued.
  GLuint bound = general_;
  for (const Run& run : runs_) {
    if (GLuint want = run.atlas ? oneTexture_ : general_; want != bound) glUseProgram(bound = want);
    bool alpha = false;
    GLuint tex = run.atlas ? atlas_->texture() : TextureFor(run.texture, alpha);
    glBindTexture(GL_TEXTURE_2D, tex);
    if (!run.atlas) glUniform1i(modeUniform, !run.texture ? 0 : (alpha ? 2 : 1));
    // A negative width means no clipping. A negative height would be a GL error, so it becomes 0
    // and hides the run.
    if (run.clip[2] >= 0) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(run.clip[0], run.clip[1], run.clip[2], std::max(0, run.clip[3]));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(run.offset) * 4));
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

void GlOverlay::ForgetGoneTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.tex);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace ragshot::rt
