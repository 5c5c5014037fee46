#pragma once

#include "runtime/scene/Component.h"

namespace ragshot::rt {

// Clips the children of its object to its rectangle (screen-aligned bounds); the object's own
// graphic is drawn only when `showMaskGraphic`. Hits outside the rectangle miss the children.
class Mask : public Clonable<Mask> {
 public:
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }

 private:
  bool showMaskGraphic_ = true;
};

// The same clip with no graphic of its own.
class RectMask2D : public Clonable<RectMask2D> {};

}  // namespace ragshot::rt
