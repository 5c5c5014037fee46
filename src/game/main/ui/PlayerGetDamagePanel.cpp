/*
 * Flashes a red overlay and shakes the camera when the player's health reports damage. Start
 * subscribes to the current level's player health, and OnGetDamage restarts the single
 * FlashRoutine, which shares step_ with it.
 */
#include "game/main/ui/PlayerGetDamagePanel.h"

#include "game/character/MainCharacterHealth.h"
#include "game/main/level/Level.h"
#include "game/main/level/LevelsManager.h"
#include "game/main/ui/FxStyle.h"
#include "game/main/ui/ScreenFx.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Image.h"

namespace ragshot::main::ui {

void PlayerGetDamagePanel::Start() {
  if (_redScreen) _redScreen->SetColor(rt::Color(1, 1, 1, 0));
  level::Level* level = level::LevelsManager::gameLevel.level.get();
  MainCharacterHealth* health = level ? level->playerHealth : nullptr;
  if (!health) return;
  health_ = health;
  subscription_ = health->OnGetDamage.Subscribe(this, [this] { OnGetDamage(); });
}

void PlayerGetDamagePanel::OnDestroy() {
  if (MainCharacterHealth* health = health_.get()) health->OnGetDamage.Unsubscribe(subscription_);
}

void PlayerGetDamagePanel::OnGetDamage() {
  ScreenFx::Shake(fx::kDamageShake, fx::kDamageShakeSeconds);
  if (!_redScreen) return;
  _redScreen->SetColor(rt::Color(1, 1, 1, 0.01f));
  // Reset on every hit, since an interrupted flash may have left the step negative.
  step_ = _increaseCoeff;
  // Two routines running at once would both add to the same opacity.
  if (flash_) StopRoutine(flash_);
  flash_ = StartRoutine(FlashRoutine());
}

rt::Routine PlayerGetDamagePanel::FlashRoutine() {
  while (_redScreen) {
    co_await rt::WaitForFixedUpdate();
    rt::Color c = _redScreen->color();
    c.a += step_;
    // With a step of 0.01 the opacity climbs from 0.01 to about 1.00 in 99 physics steps, then the
    // sign flips and it falls until it drops below 0.01.
    if (1 - c.a < 0.005f) step_ = -step_;
    _redScreen->SetColor(c);
    if (c.a < 0.01f) break;
  }
  if (_redScreen) _redScreen->SetColor(rt::Color(1, 1, 1, 0));
  flash_ = {};
}

}  // namespace ragshot::main::ui
