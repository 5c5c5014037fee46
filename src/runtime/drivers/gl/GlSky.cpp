/*
 * Works out a small grid of sky colours on the CPU for the current view and draws it as one screen
 * triangle. Each draw refills the texel buffer from the frame's environment, sun and camera
 * matrix, uploads it only if it differs from the last upload, then issues the triangle. The draw
 * changes depth state and puts back writes on and GL_LESS, but leaves face culling off.
 */
#include "runtime/drivers/gl/GlSky.h"

#include <algorithm>
#include <cmath>

namespace ragshot::rt {

namespace {
float SmoothStep(float edge0, float edge1, float x) {
  float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}
// Clamps first, since the sun's glow can push a channel past 1, then rounds to nearest: 0.5 gives
// 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

GlSky::GlSky(GLuint program) : program_(program) {
  glGenTextures(1, &tex_);
  glBindTexture(GL_TEXTURE_2D, tex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kColumns + 1, kRows + 1, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Holds no attributes, but a core profile context refuses to draw without a bound vertex array.
  glGenVertexArrays(1, &vao_);
}

GlSky::~GlSky() {
  glDeleteTextures(1, &tex_);
  glDeleteVertexArrays(1, &vao_);
}

void GlSky::Fill(const RenderFrame& f, const Matrix4& viewProj) {
  const Matrix4 inv = viewProj.inverse();
  const auto& e = f.environment;
  const Vector3 sunDir = -f.sun.direction.normalized();
  const Color sun = f.sun.color * f.sun.intensity;
  texels_.resize(static_cast<size_t>(kColumns + 1) * (kRows + 1) * 4);
  uint8_t* out = texels_.data();
  for (int row = 0; row <= kRows; ++row)
    for (int col = 0; col <= kColumns; ++col, out += 4) {
      const float x = float(col) / kColumns * 2 - 1, y = float(row) / kRows * 2 - 1;
      // The view ray through this grid corner, from the near to the far plane. Row 0 is the bottom
      // of the screen, matching GL's first texture row.
      Vector3 dir = (inv.MultiplyPoint({x, y, 1}) - inv.MultiplyPoint({x, y, -1})).normalized();
      // Both branches give skyHorizon at dir.y = 0, so no seam shows. The full sky colour is
      // reached near dir.y = 0.32, the ground colour at -0.2.
      Color c = dir.y >= 0 ? Mix(e.skyHorizon, e.sky, SmoothStep(0, 0.45f, std::pow(dir.y, 0.7f)))
                           : Mix(e.skyHorizon, e.skyGround, SmoothStep(0, 0.2f, -dir.y));
      if (f.sun.enabled) {
        float s = std::max(Vector3::Dot(dir, sunDir), 0.0f);
        float s8 = s * s * s * s * s * s * s * s;
        // The 24th power keeps the glow tight: s = 0.9 leaves about 0.014 of the sun's colour,
        // against 0.18 at its centre.
        float glow = s8 * s8 * s8 * 0.18f;
        c = Color(c.r + sun.r * glow, c.g + sun.g * glow, c.b + sun.b * glow, 1);
      }
      out[0] = Byte(c.r);
      out[1] = Byte(c.g);
      out[2] = Byte(c.b);
      out[3] = 255;
    }
}

void GlSky::Draw(const RenderFrame& f, const Matrix4& viewProj) {
  Fill(f, viewProj);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, tex_);
  // sent_ starts empty, so the first draw always uploads.
  if (texels_ != sent_) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kColumns + 1, kRows + 1, GL_RGBA, GL_UNSIGNED_BYTE,
                    texels_.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    sent_ = texels_;
  }
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "uSky"), 0);
  glUniform2f(glGetUniformLocation(program_, "uGrid"), float(kColumns), float(kRows));
  glDepthMask(GL_FALSE);
  // Lets fragments at exactly the cleared far depth pass, which GL_LESS would reject.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace ragshot::rt
