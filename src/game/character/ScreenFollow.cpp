/*
 * Projects a world point to the screen each frame, after the regular updates, and places the
 * element there in canvas units.
 */
#include "game/character/ScreenFollow.h"

#include "runtime/render/Camera.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/RectTransform.h"

namespace ragshot {

void ScreenFollow::LateUpdate() {
  rt::Transform* target = _target.get();
  rt::Camera* camera = rt::Camera::main();
  auto* rect = GetComponent<rt::RectTransform>();
  if (!target || !camera || !rect) return;
  rt::Canvas* canvas = rect->rootCanvas();
  const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
  const rt::Vector3 screen = camera->WorldToScreenPoint(target->position() + _offset);
  // Anchored to the bottom left corner, the origin of the screen point.
  rect->SetAnchors({0, 0}, {0, 0});
  // Behind the camera: parked off screen rather than mirrored onto it.
  if (screen.z <= 0) {
    rect->SetAnchoredPosition({-10000, -10000});
    return;
  }
  // Screen pixels become canvas units: at a scale factor of 2, pixel 800 lands at 400.
  rect->SetAnchoredPosition({screen.x / scale, screen.y / scale});
}

}  // namespace ragshot
