#pragma once

#include "runtime/core/Vector2.h"
#include "runtime/scene/Component.h"
#include "runtime/ui/LayoutWatch.h"
#include "runtime/ui/UiTypes.h"

namespace ragshot::rt {

class RectTransform;

// A screen-space overlay holding UI elements. Root canvases draw in ascending `sortingOrder`
// (later ones on top); a canvas inside another draws as part of its root. The scaler fields
// size the canvas from a reference resolution: at ScaleWithScreenSize one canvas unit is
// `scaleFactor()` pixels, blending between matching the width (0) and the height (1).
// A root canvas lays out its groups and fitters only when something they read has changed:
// a change below it marks it dirty, and its watch spots fields written past the setters.
class Canvas : public Clonable<Canvas> {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int v) { sortingOrder_ = v; }

  ScaleMode uiScaleMode() const { return scaleMode_; }
  void SetUiScaleMode(ScaleMode m) { scaleMode_ = m; }
  Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 r) { referenceResolution_ = r; }
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m);
  // At ConstantPixelSize: pixels per canvas unit. At ScaleWithScreenSize: the computed factor.
  float scaleFactor() const;
  void SetScaleFactor(float f) { constantScale_ = f > 0 ? f : 1; }

  // Screen size in pixels that the canvas covers (the current window or headless screen).
  Vector2 screenSize() const;
  bool isRootCanvas() const { return parentCanvas() == nullptr; }
  Canvas* parentCanvas() const;
  Canvas* rootCanvas() const;
  // The root rectangle on screen (sets this object's RectTransform to cover the screen).
  RectGeom RootGeom();
  // Order among canvases of the same sorting order (creation order).
  uint64_t serial() const { return serial_; }

  // Something the layout below may read has changed.
  void MarkLayoutDirty() { layout_.s.dirty = true; }
  // Lays the canvas out when it is dirty, when every canvas was marked since its last pass
  // (`epoch` moved), or when its watch sees a change; true when it did.
  bool RebuildLayoutIfStale(uint64_t epoch);
  // Layout passes run so far.
  uint64_t layoutPasses() const { return layout_.s.passes; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int sortingOrder_ = 0;
  ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution_{1080, 1920};
  float match_ = 0;
  float constantScale_ = 1;
  uint64_t serial_ = 0;
  struct LayoutState {
    bool dirty = true;
    uint64_t epoch = 0;
    uint64_t passes = 0;
    LayoutWatch watch;
  };
  // Copies start dirty: the recorded layout belongs to the original.
  struct LayoutCache {
    LayoutState s;
    LayoutCache() = default;
    LayoutCache(const LayoutCache&) {}
    LayoutCache& operator=(const LayoutCache&) {
      s = LayoutState{};
      return *this;
    }
  };
  LayoutCache layout_;
};

}  // namespace ragshot::rt
