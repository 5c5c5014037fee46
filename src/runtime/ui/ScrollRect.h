#pragma once

#include "runtime/core/Event.h"
#include "runtime/core/Vector2.h"
#include "runtime/scene/Component.h"
#include "runtime/ui/EventInterfaces.h"

namespace ragshot::rt {

class RectTransform;

// A list that scrolls its content inside a viewport by dragging, with inertia and an elastic
// (or hard) stop at the ends. Put a RectMask2D on the viewport to clip the content.
class ScrollRect : public Clonable<ScrollRect>,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* r) { content_ = r; }
  // The visible area (this object's rectangle when unset).
  RectTransform* viewport() const;
  void SetViewport(RectTransform* r) { viewport_ = r; }
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity left after one second

  Vector2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {0, 0}; }
  // 0 = bottom, 1 = top of the content in view.
  float verticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float v);
  float horizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float v);
  Event<Vector2> onValueChanged;

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void LateUpdate() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  // How far the content must move (viewport units) to be back inside its bounds.
  Vector2 Overshoot();
  Vector2 NormalizedPosition();
  void SetNormalized(int axis, float v);
  float UnitsPerPixel();
  void Move(Vector2 delta);

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  Vector2 velocity_;
  bool dragging_ = false;
};

}  // namespace ragshot::rt
