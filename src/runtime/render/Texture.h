#pragma once

#include <algorithm>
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
  void MarkChanged() {
    ++version_;
    changes_.clear();
  }
  // Call after changing the pixels of one rectangle only: a copy made at an older version can
  // then be brought up to date by sending that part (a glyph added to a font's atlas).
  void MarkChanged(int x, int y, int w, int h) {
    ++version_;
    if (changes_.size() == kKeptChanges) changes_.erase(changes_.begin());
    changes_.push_back({version_, {x, y, x + w, y + h}});
  }
  uint64_t version() const { return version_; }
  // What changed after `version`, as x0, y0, x1, y1 (empty when nothing did); false when that
  // is not known (all of it may have), and the whole image must be sent.
  bool ChangedSince(uint64_t version, int rect[4]) const {
    rect[0] = rect[1] = rect[2] = rect[3] = 0;
    if (version >= version_) return true;
    if (changes_.empty() || changes_.front().version > version + 1) return false;
    bool any = false;
    for (const Change& c : changes_) {
      if (c.version <= version) continue;
      for (int i = 0; i < 4; ++i)
        rect[i] = !any ? c.rect[i]
                       : (i < 2 ? std::min(rect[i], c.rect[i]) : std::max(rect[i], c.rect[i]));
      any = true;
    }
    rect[0] = std::clamp(rect[0], 0, width_);
    rect[1] = std::clamp(rect[1], 0, height_);
    rect[2] = std::clamp(rect[2], rect[0], width_);
    rect[3] = std::clamp(rect[3], rect[1], height_);
    return true;
  }
  // Set by the render driver for textures it renders into (render-to-texture).
  uint32_t gpuHandle = 0;
  bool gpuOnly = false;
  std::string name;

 private:
  int width_, height_;
  Format format_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
  // The latest partial changes, one per version, newest last (none since a whole change).
  struct Change {
    uint64_t version;
    int rect[4];
  };
  static constexpr size_t kKeptChanges = 64;
  std::vector<Change> changes_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace ragshot::rt
