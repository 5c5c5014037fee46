#pragma once

#include <vector>

#include "runtime/app/Subsystem.h"
#include "runtime/core/Object.h"
#include "runtime/render/DrawList2D.h"

namespace ragshot::rt {

class Canvas;
class Component;

// Runs the retained UI each frame: lays out every active canvas whose layout is stale (twice:
// before the pointer is routed, and after the scripts' late updates), routes the pointer through
// the current EventSystem, refreshes control tints, and draws the canvases into the overlay
// (sorted by sorting order, then creation) when a renderer asks. Installed on first use.
class UiSystem : public Subsystem, public IOverlayProvider {
 public:
  UiSystem();
  ~UiSystem() override;

  // The running runtime's UI system, installed if missing (null with no runtime).
  static UiSystem* Ensure();
  static UiSystem* Find();

  void AddCanvas(Canvas* c);
  void RemoveCanvas(Canvas* c);
  // Root canvases in draw order (bottom first).
  std::vector<Canvas*> SortedCanvases();
  // Lays out every active canvas whose layout may have changed.
  void RebuildLayouts();
  // Marks the canvases above a changed UI component for a layout pass.
  static void MarkLayoutDirty(const Component* changed);
  // Marks every canvas (a change whose old place is gone, such as a new parent).
  static void MarkAllLayoutsDirty();

  void Update(float dt) override;
  void PostLateUpdate(float dt) override;
  void BuildOverlay(DrawList2D& list, int screenWidth, int screenHeight) override;

  // Draws one canvas (tests and tools).
  static void DrawCanvas(Canvas* canvas, DrawList2D& list);

 private:
  std::vector<Ref<Canvas>> canvases_;
};

}  // namespace ragshot::rt
