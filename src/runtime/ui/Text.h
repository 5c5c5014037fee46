#pragma once

#include <string>
#include <vector>

#include "runtime/ui/Font.h"
#include "runtime/ui/Graphic.h"

namespace ragshot::rt {

// A label: UTF-8 text in a font, aligned inside its rectangle, wrapped at its width unless
// horizontal overflow is allowed, optionally shrunk to fit (best fit). Setters of what shapes
// its preferred size mark the layout around it.
class Text : public Clonable<Text, Graphic> {
 public:
  enum class FontStyle { Normal, Bold };
  enum class HorizontalWrap { Wrap, Overflow };
  enum class VerticalWrap { Truncate, Overflow };
  struct Line {
    size_t begin = 0, end = 0;  // code points [begin, end)
    float width = 0;
  };

  Text();

  const std::string& text() const { return text_; }
  void SetText(const std::string& s);
  const FontPtr& font() const { return font_; }
  void SetFont(FontPtr f);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int s);
  FontStyle fontStyle() const { return style_; }
  void SetFontStyle(FontStyle s);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  HorizontalWrap horizontalOverflow() const { return hWrap_; }
  void SetHorizontalOverflow(HorizontalWrap w);
  VerticalWrap verticalOverflow() const { return vWrap_; }
  void SetVerticalOverflow(VerticalWrap w) { vWrap_ = w; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s);
  bool resizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool v) { bestFit_ = v; }
  int resizeTextMinSize() const { return minSize_; }
  void SetResizeTextMinSize(int v) { minSize_ = v; }
  int resizeTextMaxSize() const { return maxSize_; }
  void SetResizeTextMaxSize(int v) { maxSize_ = v; }

  // The face drawn (the bold face of the default font when bold is asked for).
  FontPtr activeFont() const;
  // Size of the unwrapped text at the font size (canvas units).
  float preferredWidth() override;
  // Height of the text wrapped at the current width.
  float preferredHeight() override;
  // The size used after best fit in a rectangle of `size`.
  int FitSize(Vector2 size) const;
  // Lines at a font size wrapped at `maxWidth` (negative: no wrapping).
  std::vector<Line> Layout(float size, float maxWidth) const;
  float BlockHeight(size_t lines, float size) const;

  void Populate(UiMesh& mesh, const RectGeom& g, const Color& c) override;

 private:
  std::string text_;
  std::u32string chars_;
  FontPtr font_;
  int fontSize_ = 14;
  FontStyle style_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrap hWrap_ = HorizontalWrap::Wrap;
  VerticalWrap vWrap_ = VerticalWrap::Truncate;
  float lineSpacing_ = 1;
  bool bestFit_ = false;
  int minSize_ = 10;
  int maxSize_ = 40;
  // The last drawn layout, reused while nothing that shapes it changes.
  struct LayoutCache {
    bool valid = false;
    float width = 0, height = 0, lineSpacing = 0;
    int fontSize = 0, minSize = 0, maxSize = 0, fit = 0;
    bool bestFit = false;
    HorizontalWrap wrap = HorizontalWrap::Wrap;
    const Font* font = nullptr;
    uint64_t textVersion = 0;
    std::vector<Line> lines;
  };
  LayoutCache cache_;
  uint64_t textVersion_ = 0;
};

}  // namespace ragshot::rt
