/*
 * Moves a fill image towards the player's remaining share of health. Damage events only set the
 * target and raise _isChanging; Update does the moving and lowers the flag on arrival, so it does
 * nothing between hits.
 */
#include "game/main/ui/PlayerHealthBar.h"

#include <algorithm>

#include "game/character/MainCharacterHealth.h"
#include "game/main/level/Level.h"
#include "game/main/level/LevelsManager.h"
#include "runtime/core/Log.h"
#include "runtime/time/Time.h"
#include "runtime/ui/Image.h"

namespace ragshot::main::ui {

void PlayerHealthBar::Start() {
  level::Level* level = level::LevelsManager::gameLevel.level.get();
  MainCharacterHealth* health = level ? level->playerHealth : nullptr;
  if (!health) return;
  health_ = health;
  subscription_ = health->OnGetDamage.Subscribe(this, [this] { SetCurrentValue(); });
  // Whatever health the player has at this moment counts as a full bar: a start of 100 and a later
  // 75 give a target of 0.75.
  _startValue = health->Health();
}

void PlayerHealthBar::OnDestroy() {
  if (MainCharacterHealth* health = health_.get()) health->OnGetDamage.Unsubscribe(subscription_);
}

void PlayerHealthBar::SetCurrentValue() {
  rt::Log::Info("SetCurrentValue");
  MainCharacterHealth* health = health_.get();
  if (!health) return;
  _currentValue = _startValue > 0 ? health->Health() / _startValue : 0;
  _isChanging = true;
}

void PlayerHealthBar::Update() {
  if (!_isChanging || !_healthbar) return;
  const float fill = _healthbar->fillAmount();
  const float step = rt::Time::deltaTime();
  const float target = std::clamp(_currentValue, 0.0f, 1.0f);
  // Snapping within one frame's step stops the bar from overshooting and swinging around the
  // target.
  if (std::abs(target - fill) <= step) {
    _healthbar->SetFillAmount(target);
    _isChanging = false;
  } else {
    _healthbar->SetFillAmount(fill + (target > fill ? step : -step));
  }
}

}  // namespace ragshot::main::ui
