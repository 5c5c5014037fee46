/*
 * Breaks a string into lines, measures them for layouts and writes glyph quads into a UI mesh.
 * SetText decodes UTF-8 into chars_, and lines are index ranges into that array. Layout does the
 * breaking for both the preferred sizes and drawing, so they wrap by the same rules. Populate
 * picks a font size, keeps the broken lines in cache_ until an input differs, and then places
 * glyphs line by line. Setters that affect measurement mark the layout dirty when the value really
 * changes.
 */
#include "runtime/ui/Text.h"

#include <cmath>

#include "runtime/scene/GameObject.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/UiSystem.h"

namespace ragshot::rt {

namespace {
// Malformed bytes become U+FFFD, so bad text still shows something.
std::u32string DecodeUtf8(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the sequence length: 0xC3 shifted right by 5 is 6, so two
    // bytes. Zero marks a byte that cannot start a character.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Keeps the payload bits of the lead byte. For 0xC3 0xA9 the mask is 0x1F, leaving 3, and the
    // next byte adds 0x29, giving U+00E9.
    char32_t cp = len == 1 ? c : c & (0x7F >> len);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a bad sequence only one byte is skipped, so a valid character right behind it is still
    // decoded.
    i += ok ? len : 1;
  }
  return out;
}
}  // namespace

Text::Text() : font_(Font::Default()) {}

void Text::SetText(const std::string& s) {
  if (s == text_) return;
  text_ = s;
  chars_ = DecodeUtf8(s);
  // Lets Populate notice new text by comparing a number instead of the string.
  ++textVersion_;
  UiSystem::MarkLayoutDirty(this);
}

void Text::SetFont(FontPtr f) {
  if (!f) f = Font::Default();
  if (f == font_) return;
  font_ = std::move(f);
  UiSystem::MarkLayoutDirty(this);
}

void Text::SetFontSize(int s) {
  s = s > 0 ? s : 1;
  if (s == fontSize_) return;
  fontSize_ = s;
  UiSystem::MarkLayoutDirty(this);
}

void Text::SetFontStyle(FontStyle s) {
  if (s == style_) return;
  style_ = s;
  UiSystem::MarkLayoutDirty(this);
}

void Text::SetHorizontalOverflow(HorizontalWrap w) {
  if (w == hWrap_) return;
  hWrap_ = w;
  UiSystem::MarkLayoutDirty(this);
}

void Text::SetLineSpacing(float s) {
  if (s == lineSpacing_) return;
  lineSpacing_ = s;
  UiSystem::MarkLayoutDirty(this);
}

FontPtr Text::activeFont() const {
  if (style_ == FontStyle::Bold && font_ == Font::Default()) return Font::DefaultBold();
  return font_;
}

// Gives half-open ranges that leave out the newline. A negative maxWidth turns wrapping off, and
// the result holds at least one line, even for empty text.
std::vector<Text::Line> Text::Layout(float size, float maxWidth) const {
  std::vector<Line> lines;
  FontPtr f = activeFont();
  Line line;
  size_t lastSpace = std::string::npos;
  float widthAtSpace = 0;
  for (size_t i = 0; i < chars_.size(); ++i) {
    char32_t c = chars_[i];
    if (c == '\n') {
      line.end = i;
      lines.push_back(line);
      line = Line{i + 1, i + 1, 0};
      lastSpace = std::string::npos;
      continue;
    }
    float adv = f->Advance(c, size);
    if (i > line.begin) adv += f->Kerning(chars_[i - 1], c, size);
    // A space never starts a new line, so trailing spaces may run past the edge. Requiring i >
    // line.begin gives each wrapped line at least one character, however narrow the box.
    if (maxWidth >= 0 && line.width + adv > maxWidth + 1e-3f && i > line.begin && c != ' ') {
      if (lastSpace != std::string::npos && lastSpace > line.begin) {
        // Break at the last space; the space itself is dropped.
        Line done{line.begin, lastSpace, widthAtSpace};
        lines.push_back(done);
        line.begin = lastSpace + 1;
        line.width = 0;
        // The characters after the space are measured again because the first one no longer has
        // kerning against a neighbour before it.
        for (size_t k = line.begin; k < i; ++k) {
          line.width += f->Advance(chars_[k], size);
          if (k > line.begin) line.width += f->Kerning(chars_[k - 1], chars_[k], size);
        }
        adv = f->Advance(c, size) + (i > line.begin ? f->Kerning(chars_[i - 1], c, size) : 0);
      } else {
        line.end = i;
        lines.push_back(line);
        line = Line{i, i, 0};
        adv = f->Advance(c, size);
      }
      lastSpace = std::string::npos;
    }
    if (c == ' ') {
      lastSpace = i;
      widthAtSpace = line.width;
    }
    line.width += adv;
  }
  line.end = chars_.size();
  lines.push_back(line);
  return lines;
}

float Text::BlockHeight(size_t lines, float size) const {
  if (lines == 0) return 0;
  float lh = activeFont()->lineHeight(size);
  // Line spacing applies between lines, not to the first: three lines of height 20 at spacing 1.5
  // take 20 + 2 * 30 = 80.
  return lh + static_cast<float>(lines - 1) * lh * lineSpacing_;
}

float Text::preferredWidth() {
  float w = 0;
  for (const Line& l : Layout(static_cast<float>(fontSize_), -1)) w = std::max(w, l.width);
  return w;
}

float Text::preferredHeight() {
  float width = -1;
  if (hWrap_ == HorizontalWrap::Wrap)
    if (RectTransform* rt = rectTransform()) width = rt->rect().width;
  float size = static_cast<float>(fontSize_);
  return BlockHeight(Layout(size, width).size(), size);
}

int Text::FitSize(Vector2 box) const {
  if (!bestFit_) return fontSize_;
  int lo = std::max(1, minSize_), hi = std::max(lo, maxSize_);
  auto fits = [&](int s) {
    float size = static_cast<float>(s);
    bool wrap = hWrap_ == HorizontalWrap::Wrap;
    auto lines = Layout(size, wrap ? box.x : -1);
    if (BlockHeight(lines.size(), size) > box.y + 1e-3f) return false;
    for (auto& l : lines)
      if (l.width > box.x + 1e-3f) return false;
    return true;
  };
  // The smallest size is returned even when it overflows. Above it the search keeps `lo` as a size
  // that fits, relying on larger sizes not fitting once a smaller one fails.
  if (!fits(lo)) return lo;
  while (lo < hi) {
    // Rounding up guarantees progress: with lo 10 and hi 11, mid is 11, whereas rounding down
    // would give 10 and loop forever when it fits.
    int mid = (lo + hi + 1) / 2;
    if (fits(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

void Text::Populate(UiMesh& mesh, const RectGeom& g, const Color& c) {
  FontPtr f = activeFont();
  if (!f->valid() || chars_.empty()) return;
  const Rect& r = g.rect;
  LayoutCache& k = cache_;
  // The key covers what FitSize and Layout depend on; a style change shows through the font that
  // activeFont returns.
  if (!k.valid || k.width != r.width || k.height != r.height || k.fontSize != fontSize_ ||
      k.bestFit != bestFit_ || k.minSize != minSize_ || k.maxSize != maxSize_ || k.wrap != hWrap_ ||
      k.lineSpacing != lineSpacing_ || k.font != f.get() || k.textVersion != textVersion_) {
    k.fit = FitSize(r.size());
    k.lines = Layout(static_cast<float>(k.fit), hWrap_ == HorizontalWrap::Wrap ? r.width : -1);
    k.width = r.width, k.height = r.height, k.fontSize = fontSize_, k.bestFit = bestFit_;
    k.minSize = minSize_, k.maxSize = maxSize_, k.wrap = hWrap_, k.lineSpacing = lineSpacing_;
    k.font = f.get(), k.textVersion = textVersion_, k.valid = true;
  }
  float size = static_cast<float>(k.fit);
  const std::vector<Line>& lines = k.lines;
  // Rasterise at the size the text has on screen, so it stays sharp at any canvas scale.
  float pixelsPerUnit = g.ay.magnitude();
  int pixelSize = static_cast<int>(std::lround(size * pixelsPerUnit));
  if (pixelSize <= 0) return;
  // Glyph boxes come in pixels and are scaled back to canvas units: size 20 at 1.5 pixels per unit
  // is rasterised at 30, and toLocal is 20 / 30.
  float toLocal = size / static_cast<float>(pixelSize);

  float lh = f->lineHeight(size) * lineSpacing_;
  float block = BlockHeight(lines.size(), size);
  float ay = AnchorY(alignment_);
  float top = ay >= 1 ? r.yMax() : ay <= 0 ? r.y + block : r.center().y + block * 0.5f;
  float baseline = top - f->ascent(size);
  mesh.Use(f->atlas());
  // Taken before the first GetGlyph, which may restart the atlas and leave quads already added
  // with outdated texture coordinates.
  uint64_t generation = f->atlasGeneration();
  for (const Line& line : lines) {
    float lineBottom = baseline + f->descent(size);
    // The first line is exempt, so a box too short for one line still shows text.
    if (vWrap_ == VerticalWrap::Truncate && &line != &lines.front() && lineBottom < r.y - 0.5f)
      break;
    float x = r.x + (r.width - line.width) * AnchorX(alignment_);
    for (size_t i = line.begin; i < line.end; ++i) {
      char32_t cp = chars_[i];
      if (i > line.begin) x += f->Kerning(chars_[i - 1], cp, size);
      Font::Glyph gl = f->GetGlyph(cp, pixelSize);
      if (f->atlasGeneration() != generation) return;  // atlas restarted; drawn next frame
      if (gl.visible) {
        Vector2 p0(x + gl.x0 * toLocal, baseline + gl.y0 * toLocal);
        Vector2 p1(x + gl.x1 * toLocal, baseline + gl.y1 * toLocal);
        mesh.Quad(g, p0, p1, {gl.u0, gl.v0}, {gl.u1, gl.v1}, c);
      }
      x += f->Advance(cp, size);
    }
    baseline -= lh;
  }
}

}  // namespace ragshot::rt
