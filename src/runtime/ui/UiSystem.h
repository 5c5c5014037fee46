#pragma once

#include <vector>

#include "runtime/app/Subsystem.h"
#include "runtime/core/Object.h"
#include "runtime/render/DrawList2D.h"

namespace ragshot::rt {

class Canvas;

// Runs the retained UI each frame: lays out every active canvas, routes the pointer through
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
  // Lays out every active canvas now.
  void RebuildLayouts();

  void Update(float dt) override;
  void PostLateUpdate(float dt) override;
  void BuildOverlay(DrawList2D& list, int screenWidth, int screenHeight) override;

  // Draws one canvas (tests and tools).
  static void DrawCanvas(Canvas* canvas, DrawList2D& list);

 private:
  std::vector<Ref<Canvas>> canvases_;
};

}  // namespace ragshot::rt
