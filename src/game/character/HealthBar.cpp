/*
 * Stores a clamped target and moves the image's fill towards it frame by frame until they match.
 */
#include "game/character/HealthBar.h"

#include <algorithm>

#include "runtime/core/Mathf.h"
#include "runtime/time/Time.h"
#include "runtime/ui/Image.h"

namespace ragshot {

void HealthBar::SetCurrentValue(float value) {
  _currentValue = std::clamp(value, 0.0f, 1.0f);
  _isChanging = true;
}

void HealthBar::Update() {
  if (!_isChanging) return;
  rt::Image* image = _healthbar.get();
  if (!image) {
    _isChanging = false;
    return;
  }
  const float fill =
      rt::Mathf::MoveTowards(image->fillAmount(), _currentValue, rt::Time::deltaTime());
  image->SetFillAmount(fill);
  // Exact comparison works because MoveTowards returns the target itself once it is within one
  // step.
  if (fill == _currentValue) _isChanging = false;
}

}  // namespace ragshot
