// TrueType faces and their glyph atlas for UI texts.
#include <stb_truetype.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "runtime/core/Application.h"
#include "runtime/core/Log.h"
#include "runtime/ui/Font.h"

namespace ragshot::rt {

namespace {
// Side of the square atlas in pixels; it is also the row stride used when glyphs are rasterised.
constexpr int kAtlasSize = 1024;
constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu/";
}  // namespace

// One face with its parsed tables, glyph atlas and packing state. The pixels, the glyph map and
// the pen describe the same atlas and must be reset together.
struct Font::Impl {
  std::string name;
  // info points into these bytes, so they must stay unchanged and live as long as it does.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  bool ok = false;
  // The starting values serve when no file could be loaded and add up to a line height of 1.0
  // times the size.
  float unitsAscent = 0.8f, unitsDescent = -0.2f, unitsGap = 0.0f;  // per 1 px of size
  TexturePtr atlas = std::make_shared<Texture>(kAtlasSize, kAtlasSize, Texture::Format::A8);
  // Rises when the atlas is wiped, telling holders of old texture coordinates to fetch their
  // glyphs again.
  uint64_t generation = 0;
  // Glyphs fill rows from left to right; starting at 1 and stepping by one extra pixel keeps an
  // empty border between neighbours.
  int penX = 1, penY = 1, rowHeight = 0;
  std::unordered_map<uint64_t, Glyph> glyphs;

  float Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }
  void ClearAtlas() {
    std::fill(atlas->pixels().begin(), atlas->pixels().end(), 0);
    glyphs.clear();
    penX = penY = 1;
    rowHeight = 0;
    ++generation;
    atlas->MarkChanged();
  }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

// Returns an object even when no file loads; valid() tells the difference.
std::shared_ptr<Font> Font::Load(const std::string& file) {
  static std::mutex mutex;
  // Weak pointers let a face go once its last user drops it, while concurrent users share one
  // atlas.
  static std::map<std::string, std::weak_ptr<Font>> faces;
  std::lock_guard<std::mutex> lock(mutex);
  if (auto f = faces[file].lock()) return f;

  std::vector<std::string> candidates;
  if (!file.empty() && file[0] == '/') {
    candidates.push_back(file);
  } else {
    candidates.push_back(Application::assetsPath() + "/fonts/" + file);
    candidates.push_back(std::string(kSystemFonts) + file);
  }
  auto impl = std::make_unique<Impl>();
  impl->name = file;
  impl->atlas->name = "font:" + file;
  for (const auto& path : candidates) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    std::ifstream in(path, std::ios::binary);
    // Replaces whatever a failed earlier candidate left behind.
    impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!impl->data.empty() &&
        stbtt_InitFont(&impl->info, impl->data.data(),
                       stbtt_GetFontOffsetForIndex(impl->data.data(), 0)) != 0) {
      impl->ok = true;
      break;
    }
  }
  if (impl->ok) {
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(&impl->info, &a, &d, &g);
    // Scale at one pixel per em, so the metrics only need multiplying by a size later: an ascent
    // of 1900 in a 2048-unit em becomes about 0.93.
    float s = impl->Scale(1.0f);
    impl->unitsAscent = a * s;
    impl->unitsDescent = d * s;
    impl->unitsGap = g * s;
  } else {
    Log::Error("Font not found: " + file +
               " (texts are measured with fixed metrics and not drawn)");
  }
  std::shared_ptr<Font> f(new Font(std::move(impl)));
  faces[file] = f;
  return f;
}

std::shared_ptr<Font> Font::Default() {
  // The static keeps a strong reference, so this face stays cached until the program ends.
  static std::shared_ptr<Font> f = Load("DejaVuSans.ttf");
  return f;
}

std::shared_ptr<Font> Font::DefaultBold() {
  static std::shared_ptr<Font> f = Load("DejaVuSans-Bold.ttf");
  return f;
}

bool Font::valid() const { return impl_->ok; }
const std::string& Font::name() const { return impl_->name; }
float Font::ascent(float size) const { return impl_->unitsAscent * size; }
float Font::descent(float size) const { return impl_->unitsDescent * size; }
float Font::lineHeight(float size) const {
  // Descent is negative below the baseline, so subtracting it adds its height.
  return (impl_->unitsAscent - impl_->unitsDescent + impl_->unitsGap) * size;
}

float Font::Advance(uint32_t cp, float size) const {
  // Without a face each character counts as 0.6 of the size, so ten characters at size 20 measure
  // 120.
  if (!impl_->ok) return cp == '\n' ? 0 : 0.6f * size;
  int adv = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(cp), &adv, &lsb);
  return adv * impl_->Scale(size);
}

float Font::Kerning(uint32_t a, uint32_t b, float size) const {
  if (!impl_->ok) return 0;
  return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b)) *
         impl_->Scale(size);
}

Font::Glyph Font::GetGlyph(uint32_t cp, int pixelSize) {
  Glyph none;
  if (!impl_->ok || pixelSize <= 0 || pixelSize > 512) return none;
  // Size in the high half, code point in the low half, so one character at two sizes gets two
  // entries.
  uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | cp;
  auto it = impl_->glyphs.find(key);
  if (it != impl_->glyphs.end()) return it->second;

  float scale = impl_->Scale(static_cast<float>(pixelSize));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBitmapBox(&impl_->info, static_cast<int>(cp), scale, scale, &x0, &y0, &x1, &y1);
  int w = x1 - x0, h = y1 - y0;
  Glyph g;
  if (w <= 0 || h <= 0) {
    // Blank characters such as a space are cached too, but take no atlas room and are not marked
    // visible.
    impl_->glyphs[key] = g;
    return g;
  }
  // Must match the fit tests below for an empty atlas. A larger glyph would fail again after each
  // wipe, and the retry would recurse without end.
  if (w + 2 > kAtlasSize || h + 2 > kAtlasSize) return none;
  // Starts a new row below the tallest glyph of this one: at penX 1000 a width of 30 needs 1031
  // pixels.
  if (impl_->penX + w + 1 > kAtlasSize) {
    impl_->penX = 1;
    impl_->penY += impl_->rowHeight + 1;
    impl_->rowHeight = 0;
  }
  if (impl_->penY + h + 1 > kAtlasSize) {
    impl_->ClearAtlas();
    // The pen is back at the corner and the size was checked above, so the second attempt fits.
    return GetGlyph(cp, pixelSize);
  }
  int px = impl_->penX, py = impl_->penY;
  stbtt_MakeCodepointBitmap(&impl_->info, impl_->atlas->pixels().data() + py * kAtlasSize + px, w,
                            h, kAtlasSize, scale, scale, static_cast<int>(cp));
  impl_->atlas->MarkChanged(px, py, w, h);
  impl_->penX += w + 1;
  impl_->rowHeight = std::max(impl_->rowHeight, h);

  float inv = 1.0f / kAtlasSize;
  g.visible = true;
  // stb's box has y down from the baseline; ours goes up.
  g.x0 = static_cast<float>(x0);
  g.x1 = static_cast<float>(x1);
  // Negating swaps the edges: a box from -12 to 3 becomes y0 = -3 and y1 = 12.
  g.y0 = static_cast<float>(-y1);
  g.y1 = static_cast<float>(-y0);
  g.u0 = px * inv;
  g.u1 = (px + w) * inv;
  g.v0 = (py + h) * inv;  // bottom row of the glyph
  g.v1 = py * inv;
  impl_->glyphs[key] = g;
  return g;
}

const TexturePtr& Font::atlas() const { return impl_->atlas; }
uint64_t Font::atlasGeneration() const { return impl_->generation; }

}  // namespace ragshot::rt
