#pragma once

#include "runtime/core/Color.h"
#include "runtime/render/DrawList2D.h"
#include "runtime/scene/Component.h"
#include "runtime/ui/UiTypes.h"

namespace ragshot::rt {

class RectTransform;

// Writes a graphic's triangles into the overlay list, in screen pixels, under the current clip.
class UiMesh {
 public:
  explicit UiMesh(DrawList2D& list) : list_(list) {}
  // Clip rectangle in screen pixels; `none` clears it.
  void SetClip(const Rect& clip, bool none);
  // Starts (or continues) a batch with this texture and the current clip.
  void Use(const TexturePtr& texture);
  // A quad given in local units of `g` (corners p0 bottom-left, p1 top-right).
  void Quad(const RectGeom& g, Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1, const Color& c);
  void Triangle(const RectGeom& g, Vector2 a, Vector2 b, Vector2 c, Vector2 uva, Vector2 uvb,
                Vector2 uvc, const Color& color);
  DrawList2D& list() { return list_; }

 private:
  DrawList2D& list_;
  int clip_[4] = {0, 0, -1, -1};
};

// Base of everything a canvas draws: a colour, whether it takes UI ray casts, and the
// renderer-side tint that transitions (button states, toggle marks, fades) apply on top.
class Graphic : public Component {
 public:
  Graphic() = default;
  Graphic(const Graphic& o) : Component(o), color_(o.color_), raycastTarget_(o.raycastTarget_) {}

  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v) { raycastTarget_ = v; }
  // Multiplies the colour when drawn (button transitions).
  const Color& canvasTint() const { return tint_; }
  void SetCanvasTint(const Color& c) { tint_ = c; }
  // Multiplies the alpha when drawn (toggle marks, fades); set at once.
  float canvasAlpha() const { return alpha_; }
  void CrossFadeAlpha(float alpha, float /*duration*/ = 0, bool /*ignoreTimeScale*/ = true) {
    alpha_ = alpha;
  }
  RectTransform* rectTransform() const;

  // Triangles for the rectangle `g` in final colour `c` (colour x tint x group alpha).
  virtual void Populate(UiMesh& mesh, const RectGeom& g, const Color& c) = 0;
  // Whether a screen point hits this graphic, given that it lies within the rectangle.
  virtual bool HitTest(Vector2 /*local*/) const { return true; }
  // Size it would like in a layout (canvas units; 0 = none).
  virtual float preferredWidth() { return 0; }
  virtual float preferredHeight() { return 0; }

  // A graphic's preferred size feeds the layout around it.
  void OnEnable() override;
  void OnDisable() override;

 private:
  Color color_ = Color::white();
  bool raycastTarget_ = true;
  Color tint_ = Color::white();
  float alpha_ = 1;
};

}  // namespace ragshot::rt
