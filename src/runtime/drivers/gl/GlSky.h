#pragma once

#include <epoxy/gl.h>

#include <array>
#include <vector>

#include "runtime/render/RenderDevice.h"

namespace ragshot::rt {

// The sky: a smooth gradient from the ground colour through the horizon to the zenith, with a
// glow round the sun. Its colours are worked out on the CPU at the corners of a coarse screen
// grid into a tiny texture, and one triangle over the whole screen reads it filtered, drawn
// after the scene so the depth test skips every pixel already covered. (A grid of hundreds of
// small triangles cost software GL more to set up and clip against than the pixels did.)
class GlSky {
 public:
  // `program` draws the screen triangle from gl_VertexID and samples uSky; the caller owns it.
  explicit GlSky(GLuint program);
  ~GlSky();
  GlSky(const GlSky&) = delete;
  GlSky& operator=(const GlSky&) = delete;

  void Draw(const RenderFrame& f, const Matrix4& viewProj);

 private:
  // Cells of about 70 x 20 pixels at 540 x 960: the gradient changes mostly from top to bottom.
  static constexpr int kColumns = 8, kRows = 48;
  void Fill(const RenderFrame& f, const Matrix4& viewProj);

  GLuint program_;
  GLuint tex_ = 0, vao_ = 0;
  std::vector<uint8_t> texels_, sent_;
};

}  // namespace ragshot::rt
