#pragma once

#include <epoxy/gl.h>
#include <imgui.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/render/RenderDevice.h"

namespace ragshot::rt {

class GlShadowMap;
class ImGuiLayer;
class GlSky;
class GlOverlay;

// Draws frames with OpenGL, staying inside what OpenGL 3.3 core and OpenGL ES 3.0 share:
// instanced lit meshes with one directional light and a shadow map, a gradient sky, fog,
// particles, the 2D overlay and Dear ImGui's triangles.
class GlRenderer {
 public:
  // `samples`: multisampling of the 3D scene (0 off); `wideSoftShadows`: soft shadow edges
  // from four filtered looks instead of one. Negative picks by the context: on where the GPU
  // draws, off for software GL, where each costs more of the frame than it fits.
  GlRenderer(bool gles, int samples = -1, int wideSoftShadows = -1);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  bool ok() const { return ok_; }
  // Whether the context draws on the CPU (software GL).
  bool software() const { return software_; }
  int samples() const { return samples_; }
  // Every view of the frame into the bound framebuffer `target` of the given size.
  void DrawScene(const RenderFrame& frame, GLuint target, int width, int height, bool flipY);
  void DrawOverlay(const DrawList2D& list, int width, int height);
  void DrawImGui(ImDrawData* data, int width, int height);
  bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba);
  bool RenderToTexture(const RenderFrame& frame, const TexturePtr& target);
  GLuint CreateAlphaTexture(int width, int height, const unsigned char* pixels);
  // Frees buffers of meshes and textures that are gone.
  void EndFrame();
  // A window's whole frame into the default framebuffer: the scene, the UI overlay and the
  // developer GUI, then the end-of-frame cleanup.
  void DrawWindowFrame(const RenderFrame& frame, ImGuiLayer& gui, int width, int height);

 private:
  // The 2D passes (UI overlay, ImGui): straight to the window, blended, no depth; leaves the
  // general 2D program bound and returns the location of its texture-mode uniform.
  GLint BeginScreenPass(int width, int height, bool flipY);
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    uint64_t version = 0;
    int64_t lastUsed = 0;
  };
  struct Instance;
  struct Batch {
    const Mesh* mesh;
    std::vector<const RenderFrame::Item*> items;
  };
  // An item in view with what drawing it needs: the mesh at its on-screen size, and its order.
  struct Drawn {
    const RenderFrame::Item* item;
    const Mesh* mesh;
    float depth;
  };
  struct ShadowInfo {
    bool on = false;
    Matrix4 viewProj;
  };

  GLuint Program(const char* vs, const char* fs, const char* name, const char* defines = "");
  GpuMesh* MeshFor(const Mesh* mesh);
  void DrawView(const RenderFrame& f, const RenderFrame::View& v, GLuint target, int width,
                int height, bool flipY);
  void DrawBatches(const std::vector<Batch>& batches);
  void DrawBillboards(const RenderFrame& f, const RenderFrame::View& v, const Matrix4& viewProj);
  void BindInstanceAttributes(size_t byteOffset);

  // The multisampled target the 3D scene is drawn into before it is resolved to the window.
  bool EnsureMultisampleTarget(int width, int height);

  bool gles_;
  bool ok_ = false;
  bool software_ = false;
  int samples_ = 0;
  bool wideSoft_ = false;
  GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
  int msWidth_ = 0, msHeight_ = 0;
  int64_t frame_ = 0;
  GLuint lit_ = 0, litShadowed_ = 0, litSoft_ = 0, depth_ = 0, skyProgram_ = 0, ui_ = 0, uiOne_ = 0,
         particle_ = 0;
  GLuint instanceVbo_ = 0;
  size_t instanceCapacity_ = 0;
  std::unique_ptr<GlShadowMap> shadow_;
  std::unique_ptr<GlOverlay> overlay_;
  std::unique_ptr<GlSky> sky_;
  GLuint emptyVao_ = 0;
  GLuint imVao_ = 0, imVbo_ = 0, imIbo_ = 0;
  GLuint quadVbo_ = 0, particleVao_ = 0, particleVbo_ = 0;
  GLuint whiteTex_ = 0;
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::vector<std::pair<std::weak_ptr<Texture>, GLuint>> targets_;
  std::vector<GLuint> alphaTextures_;
  std::vector<float> scratch_;
  std::vector<uint8_t> readback_;
};

}  // namespace ragshot::rt
