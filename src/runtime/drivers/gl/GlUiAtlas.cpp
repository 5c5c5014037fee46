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

void GlUiAtlas::Upload(const Texture& t, int x, int y) {
  // The image with a one-texel frame repeating its edge, as RGBA (alpha-only: white).
  const int w = t.width(), h = t.height(), fw = w + 2, fh = h + 2;
  const bool alpha = t.format() == Texture::Format::A8;
  const uint8_t* src = t.pixels().data();
  scratch_.resize(static_cast<size_t>(fw) * fh * 4);
  for (int fy = 0; fy < fh; ++fy) {
    const int sy = std::clamp(fy - 1, 0, h - 1);
    uint8_t* out = &scratch_[static_cast<size_t>(fy) * fw * 4];
    for (int fx = 0; fx < fw; ++fx, out += 4) {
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
  glTexSubImage2D(GL_TEXTURE_2D, 0, x - 1, y - 1, fw, fh, GL_RGBA, GL_UNSIGNED_BYTE,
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
    Upload(*t, s.x, s.y);
    s.version = t->version();
  }
  uv[0] = s.x * kTexel;
  uv[1] = s.y * kTexel;
  uv[2] = (s.x + w) * kTexel;
  uv[3] = (s.y + h) * kTexel;
  return true;
}

}  // namespace ragshot::rt
