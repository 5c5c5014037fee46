#pragma once

#include "runtime/ui/Graphic.h"
#include "runtime/ui/Sprite.h"

namespace ragshot::rt {

// A sprite (or a plain colour when it has none) drawn over its rectangle: whole, sliced by the
// sprite's borders, or partly filled (bars, radial timers). A new sprite or type marks the layout
// around it only when the preferred size moves.
class Image : public Clonable<Image, Graphic> {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Fill origins: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1;
  // Radial360 Bottom 0, Right 1, Top 2, Left 3.
  enum Origin { kLeft = 0, kRight = 1, kBottom = 0, kTop = 1 };
  enum RadialOrigin { kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3 };

  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr s);
  Type type() const { return type_; }
  void SetType(Type t);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int o) { fillOrigin_ = o; }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float v);
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool v) { fillClockwise_ = v; }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool v) { preserveAspect_ = v; }
  // Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();

  void Populate(UiMesh& mesh, const RectGeom& g, const Color& c) override;
  float preferredWidth() override;
  float preferredHeight() override;

 private:
  // Marks the layout when the preferred size differs from `before`.
  void Resized(Vector2 before);
  Rect DrawRect(const Rect& r) const;
  void PopulateSliced(UiMesh& mesh, const RectGeom& g, const Rect& r, const Color& c);
  void PopulateFilled(UiMesh& mesh, const RectGeom& g, const Rect& r, const Color& c);

  SpritePtr sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  float fillAmount_ = 1;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

}  // namespace ragshot::rt
