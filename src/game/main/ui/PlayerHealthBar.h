#pragma once

#include "game/main/ui/Panel.h"
#include "runtime/core/Object.h"

namespace ragshot {
class MainCharacterHealth;
}
namespace ragshot::rt {
class Image;
}

namespace ragshot::main::ui {

// The player's health as a bar that glides down when an enemy bullet lands (a full bar empties
// in one second). The main canvas shows it at the first zoom-in.
class PlayerHealthBar : public Panel {
 public:
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  void SetCurrentValue();

  rt::Image* _healthbar = nullptr;
  float _startValue = 0;
  float _currentValue = 1;
  bool _isChanging = false;

 private:
  rt::Ref<MainCharacterHealth> health_;
  int subscription_ = 0;
};

}  // namespace ragshot::main::ui
