#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/drivers/gl/GlUiAtlas.h"
#include "runtime/render/DrawList2D.h"
#include "runtime/render/Texture.h"

namespace ragshot::rt {

// Draws the game's 2D overlay (menus, HUD, texts) over the frame: commands whose textures sit
// in the UI atlas draw as one call, the rest with their own texture, which it uploads and keeps
// while their images live. Its vertex and index buffers are sent again only when they changed.
class GlOverlay {
 public:
  // `general`: the 2D program with a texture-mode uniform (solid, RGBA, alpha-only);
  // `oneTexture`: the same for RGBA atlas texels only; `white`: a 1x1 white texture. The caller
  // owns all three.
  GlOverlay(GLuint general, GLuint oneTexture, GLuint white);
  ~GlOverlay();
  GlOverlay(const GlOverlay&) = delete;
  GlOverlay& operator=(const GlOverlay&) = delete;

  // Draws `list` in the screen pass the caller has begun; `modeUniform` is the general
  // program's texture-mode uniform.
  void Draw(const DrawList2D& list, GLint modeUniform);
  // Frees the textures of images that are gone.
  void ForgetGoneTextures();

 private:
  struct GpuTexture {
    std::weak_ptr<Texture> source;
    GLuint tex = 0;
    uint64_t version = 0;
  };
  // A stretch of the overlay's indices drawn in one call: from the atlas, or with its own
  // texture (null: solid).
  struct Run {
    bool atlas = false;
    TexturePtr texture;
    uint32_t offset = 0, count = 0;
    int clip[4] = {0, 0, -1, -1};
  };
  enum class AtlasUse { kMapped, kOwn, kFull };
  // Points the command's texture coordinates (in vertices_) into the atlas, or says why not:
  // its texture is drawn on its own, or the atlas has no room left.
  AtlasUse MapToAtlas(const DrawList2D& list, const DrawList2D::Command& c);
  // The texture of `t` on the GPU, sent (or the part that changed) when its version moved.
  GLuint TextureFor(const TexturePtr& t, bool& alphaOnly);

  GLuint general_, oneTexture_, white_;
  std::unique_ptr<GlUiAtlas> atlas_;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  std::vector<DrawList2D::Vertex> vertices_;
  std::vector<Run> runs_;
  // What the buffers hold now.
  std::vector<uint8_t> sentVertices_;
  std::vector<uint32_t> sentIndices_;
  std::unordered_map<const Texture*, GpuTexture> textures_;
};

}  // namespace ragshot::rt
