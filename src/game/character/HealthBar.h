#pragma once

#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {
class Image;
}

namespace ragshot {

// An on-screen bar whose fill slides to the health left, one full bar per second.
class HealthBar : public rt::Component {
 public:
  // `value` in 0 .. 1.
  void SetCurrentValue(float value);
  void Update() override;

  float currentValue() const { return _currentValue; }
  bool isChanging() const { return _isChanging; }

  // Designer values.
  rt::Ref<rt::Image> _healthbar;

 private:
  float _currentValue = 1;
  bool _isChanging = false;
};

}  // namespace ragshot
