#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/render/Texture.h"

namespace ragshot::rt {

// A TrueType face with a glyph atlas (one A8 texture shared by every size of the face).
// Metrics are in pixels at the size asked for. A face whose file cannot be read logs one line
// and measures with fixed metrics; it draws nothing.
class Font {
 public:
  struct Glyph {
    bool visible = false;
    // Quad relative to the pen on the baseline, y up, in pixels at the rasterised size.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 at the glyph's bottom
  };

  ~Font();
  // A font file: an absolute path, a file under the assets' fonts folder, or a system font
  // file name ("DejaVuSans.ttf"). Faces are shared by path.
  static std::shared_ptr<Font> Load(const std::string& file);
  static std::shared_ptr<Font> Default();      // DejaVuSans
  static std::shared_ptr<Font> DefaultBold();  // DejaVuSans-Bold

  bool valid() const;
  const std::string& name() const;
  float ascent(float size) const;
  float descent(float size) const;  // negative
  float lineHeight(float size) const;
  float Advance(uint32_t codepoint, float size) const;
  float Kerning(uint32_t a, uint32_t b, float size) const;
  // Rasterises on first use; an atlas that fills up starts again (texture version bumps).
  Glyph GetGlyph(uint32_t codepoint, int pixelSize);
  const TexturePtr& atlas() const;
  // Bumped when the atlas was cleared, so cached text meshes know to rebuild.
  uint64_t atlasGeneration() const;

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace ragshot::rt
