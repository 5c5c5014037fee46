#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ragshot::rt {

// A CPU-side image. The render driver uploads it on first use and again whenever `version`
// changes; headless runs never upload anything. Row 0 of `pixels` is the image's top and is
// sampled at v = 0 (render-to-texture pictures follow the same rule).
class Texture {
 public:
  enum class Format { RGBA8, A8 };

  Texture(int width, int height, Format format = Format::RGBA8)
      : width_(width),
        height_(height),
        format_(format),
        pixels_(static_cast<size_t>(width) * height * (format == Format::RGBA8 ? 4 : 1), 0) {}

  int width() const { return width_; }
  int height() const { return height_; }
  Format format() const { return format_; }
  std::vector<uint8_t>& pixels() { return pixels_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Call after changing pixels.
  void MarkChanged() { ++version_; }
  uint64_t version() const { return version_; }
  // Set by the render driver for textures it renders into (render-to-texture).
  uint32_t gpuHandle = 0;
  bool gpuOnly = false;
  std::string name;

 private:
  int width_, height_;
  Format format_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace ragshot::rt
