#include "runtime/drivers/gl/GlUiAtlas.h"

#include <algorithm>

namespace ragshot::rt {

namespace {
// Bigger images would crowd out the rest; they keep their own texture.
constexpr int kMaxSide = GlUiAtlas::kSize / 2;
constexpr int kWhite = 4;  // side of the white patch
}  // namespace

GlUiAtlas::GlUiAtlas() {
  glGenTextures(1, &tex_);
  glBindTexture(GL_TEXTURE_2D, tex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  std::vector<uint8_t> white(kWhite * kWhite * 4, 255);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWhite, kWhite, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
  Reset();
}

GlUiAtlas::~GlUiAtlas() { glDeleteTextures(1, &tex_); }

void GlUiAtlas::Reset() {
  slots_.clear();
  penX_ = kWhite;
  penY_ = 0;
  rowHeight_ = kWhite;
}

bool GlUiAtlas::Allocate(int w, int h, int& x, int& y) {
  if (penX_ + w > kSize) {
    penX_ = 0;
    penY_ += rowHeight_;
    rowHeight_ = 0;
  }
  if (penY_ + h > kSize) return false;
  x = penX_;
  y = penY_;
  penX_ += w;
  rowHeight_ = std::max(rowHeight_, h);
  return true;
}

void GlUiAtlas::Upload(const Texture& t, int x, int y, const int r[4]) {
  // The image with a one-texel frame repeating its edge, as RGBA (alpha-only: white). In frame
  // coordinates the part runs from fx0 to fx1, out to the frame where it meets the image's edge.
  const int w = t.width(), h = t.height();
  const int fx0 = r[0] == 0 ? 0 : r[0] + 1, fx1 = r[2] == w ? w + 2 : r[2] + 1;
  const int fy0 = r[1] == 0 ? 0 : r[1] + 1, fy1 = r[3] == h ? h + 2 : r[3] + 1;
  const int pw = fx1 - fx0, ph = fy1 - fy0;
  if (pw <= 0 || ph <= 0) return;
  const bool alpha = t.format() == Texture::Format::A8;
  const uint8_t* src = t.pixels().data();
  scratch_.resize(static_cast<size_t>(pw) * ph * 4);
  for (int fy = fy0; fy < fy1; ++fy) {
    const int sy = std::clamp(fy - 1, 0, h - 1);
    uint8_t* out = &scratch_[static_cast<size_t>(fy - fy0) * pw * 4];
    for (int fx = fx0; fx < fx1; ++fx, out += 4) {
      const size_t i = static_cast<size_t>(sy) * w + std::clamp(fx - 1, 0, w - 1);
      if (alpha) {
        out[0] = out[1] = out[2] = 255;
        out[3] = src[i];
      } else {
        std::copy_n(src + i * 4, 4, out);
      }
    }
  }
  glBindTexture(GL_TEXTURE_2D, tex_);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x - 1 + fx0, y - 1 + fy0, pw, ph, GL_RGBA, GL_UNSIGNED_BYTE,
                  scratch_.data());
}

bool GlUiAtlas::Holds(const Texture& t) {
  const int w = t.width(), h = t.height();
  const size_t texel = t.format() == Texture::Format::A8 ? 1 : 4;
  return !t.gpuOnly && w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide &&
         t.pixels().size() == static_cast<size_t>(w) * h * texel;
}

bool GlUiAtlas::Place(const TexturePtr& t, float uv[4]) {
  constexpr float kTexel = 1.0f / kSize;
  if (!t) {
    uv[0] = uv[2] = uv[1] = uv[3] = kWhite * 0.5f * kTexel;
    return true;
  }
  if (!Holds(*t)) return false;
  const int w = t->width(), h = t->height();
  auto found = slots_.find(t.get());
  // A slot of a texture that is gone, now at the same address, is not reused: sizes differ.
  if (found != slots_.end() && found->second.source.lock() != t) {
    slots_.erase(found);
    found = slots_.end();
  }
  if (found == slots_.end()) {
    int x = 0, y = 0;
    if (!Allocate(w + 2, h + 2, x, y)) return false;
    Slot s;
    s.source = t;
    s.x = x + 1;
    s.y = y + 1;
    found = slots_.emplace(t.get(), s).first;
  }
  Slot& s = found->second;
  if (s.version != t->version()) {
    // A slot new or from before a whole change takes all of it; else the part that changed.
    int part[4];
    if (s.version == 0 || !t->ChangedSince(s.version, part)) {
      part[0] = part[1] = 0;
      part[2] = w;
      part[3] = h;
    }
    Upload(*t, s.x, s.y, part);
    s.version = t->version();
  }
  uv[0] = s.x * kTexel;
  uv[1] = s.y * kTexel;
  uv[2] = (s.x + w) * kTexel;
  uv[3] = (s.y + h) * kTexel;
  return true;
}

}  // namespace ragshot::rt
