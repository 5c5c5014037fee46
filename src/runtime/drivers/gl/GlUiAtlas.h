#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/render/Texture.h"

namespace ragshot::rt {

// One RGBA texture holding the 2D overlay's small textures side by side (glyph atlas, sprites,
// and a white patch for solid fills), so the overlay draws in one call instead of one per
// texture change: software GL pays per draw and per state change far more than per pixel.
// Each image sits inside a one-texel frame copied from its own edge, so linear filtering at
// its border reads what clamping to its edge would.
class GlUiAtlas {
 public:
  static constexpr int kSize = 2048;

  GlUiAtlas();
  ~GlUiAtlas();
  GlUiAtlas(const GlUiAtlas&) = delete;
  GlUiAtlas& operator=(const GlUiAtlas&) = delete;

  // Whether `t` is of a kind and size the atlas takes (room aside).
  static bool Holds(const Texture& t);
  // Where the image of `t` lies, in the atlas's texture coordinates: u0, v0, u1, v1 (null `t`:
  // a point in the white patch). Places or refreshes it as needed; false when it cannot be held
  // (not held, or no room left).
  bool Place(const TexturePtr& t, float uv[4]);
  // Forgets every placement (when full): what was placed must be placed again.
  void Reset();
  GLuint texture() const { return tex_; }

 private:
  struct Slot {
    std::weak_ptr<Texture> source;
    uint64_t version = 0;
    int x = 0, y = 0;  // the image's corner, inside its frame
  };
  bool Allocate(int w, int h, int& x, int& y);
  // Sends the part `r` (x0, y0, x1, y1 in the image) of `t` placed at (x, y), with the frame
  // texels next to it.
  void Upload(const Texture& t, int x, int y, const int r[4]);

  GLuint tex_ = 0;
  std::unordered_map<const Texture*, Slot> slots_;
  // Shelf packing: rows of images left to right, a new row above the tallest of the last.
  int penX_ = 0, penY_ = 0, rowHeight_ = 0;
  std::vector<uint8_t> scratch_;
};

}  // namespace ragshot::rt
