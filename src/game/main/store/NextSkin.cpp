/*
 * Shows the progress towards the next skin after a level. Start reads the saved bar, adds this
 * level's share to it at once and only then starts a delayed animation from the old value to the
 * new one. The animation and CompleteProgress both end in Finish, which sets the final picture.
 * Progress runs as a fraction where 1 is a full bar.
 */
#include "game/main/store/NextSkin.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/engine/SenserInfo.h"
#include "game/engine/store/ProductSO.h"
#include "game/engine/store/Store.h"
#include "game/main/GameData.h"
#include "game/main/level/LevelsData.h"
#include "runtime/scene/GameObject.h"
#include "runtime/services/VibrationSdk.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace ragshot::main::store {

namespace {
// Truncates instead of rounding, so 0.999 shows 99% and does not count as full.
int Percent(float value) { return std::clamp(static_cast<int>(value * 100), 0, 100); }
}  // namespace

int NextSkin::PlayerLevel() const { return _levelData ? _levelData->playerLevel() : 0; }

float NextSkin::GetProgressValue(int playerLevel) {
  const int last = static_cast<int>(values.size()) - 1;
  // Winning the first level raises the player level to 2, which reads entry 0; level 5 reads entry
  // 3, and levels past the table keep its last entry.
  return values[static_cast<size_t>(std::clamp(playerLevel - 2, 0, last))];
}

bool NextSkin::IsFreeSkin() const { return PlayerLevel() <= FreeReward; }

bool NextSkin::SkinIsFilled() {
  // Negative means not read yet. The value from before this level's share is kept, because reading
  // the store after Start would count the share twice. With 0.7 saved and a share of 0.3 the skin
  // is due.
  if (_initSkinPercent < 0) _initSkinPercent = _store ? _store->percentToNextSkin() : 0;
  return GetProgressValue(PlayerLevel()) + _initSkinPercent >= 1;
}

void NextSkin::ShowValue(float value) {
  if (_valueToNextSkin) _valueToNextSkin->SetText(std::to_string(Percent(value)) + "%");
}

// The picture fills with the bar, so the player sees the skin come.
void NextSkin::SetBar(float value) {
  if (_progressToNextSkin) _progressToNextSkin->SetFillAmount(value);
  if (_nextSkin) _nextSkin->SetFillAmount(value);
}

void NextSkin::Start() {
  _product =
      _store ? dynamic_cast<engine::store::ProductSO*>(_store->GetNextClaimProduct()) : nullptr;
  if (!_product) {
    Hide();
    return;
  }
  const float bar = _store->percentToNextSkin();
  if (_backNextSkin && _product->_backSprite) _backNextSkin->SetSprite(_product->_backSprite);
  if (_nextSkin) {
    if (_product->_sprite) _nextSkin->SetSprite(_product->_sprite);
    _nextSkin->SetFillAmount(bar);
  }
  _currentProgress = bar;
  SetBar(bar);
  ShowValue(bar);
  // Taken before AddProgressToNextSkin below changes the saved bar.
  _initSkinPercent = bar;
  // The saved bar takes this level's share at once; the animation only shows it.
  _nextProgress = _store->AddProgressToNextSkin(GetProgressValue(PlayerLevel()));
  StartRoutine(StartProgressAfterTime());
}

rt::Routine NextSkin::StartProgressAfterTime() {
  co_await rt::WaitForSecondsRealtime(kStartDelay);
  // Nothing to animate towards, so the bar is simply shown empty.
  if (_nextProgress == 0) {
    _currentProgress = 0;
    SetBar(0);
    if (_valueToNextSkin) _valueToNextSkin->SetText("0%");
  } else {
    // Dividing by the distance makes short moves run faster. With _speedMove 1 and a gap of 0.25
    // the speed is 4, or 0.02 a tick, and the bar arrives in 13 ticks. The floor avoids a division
    // by zero.
    _speed = _speedMove / std::max(1e-4f, std::fabs(_nextProgress - _currentProgress));
    animation_ = StartRoutine(CountAndProgress());
  }
  if (Percent(_nextProgress) >= 100 && _gameData) _gameData->GiveRewardedImmediately();
}

rt::Routine NextSkin::CountAndProgress() {
  while (true) {
    co_await rt::WaitForSecondsRealtime(kTickSeconds);
    // The cap stops the bar from overshooting and guarantees that the test below ends the loop.
    _currentProgress = std::min(_nextProgress, _currentProgress + _speed * 0.005f);
    SetBar(_currentProgress);
    if (_valueToNextSkin)
      _valueToNextSkin->SetText(std::to_string(static_cast<int>(_currentProgress * 100)) + "%");
    ++_framesOnProgress;
    // Vibrates every second multiple of _soundEveryFrames: a setting of 3 means every 6th tick.
    // The lower limit of 1 keeps the divisor from being zero.
    if (_framesOnProgress % (2 * std::max(1, _soundEveryFrames)) == 0 && _vibrateSenser &&
        _vibrateSenser->isEnable())
      rt::services::VibrationSdk::Vibrate(kTickVibration);
    if (_nextProgress <= _currentProgress) break;
  }
  Finish();
}

void NextSkin::CompleteProgress() {
  // Stopped first, so that no later tick moves the bar after Finish.
  if (animation_.running()) StopRoutine(animation_);
  Finish();
  // A claim within the start delay reloads the level before the delay ends: the skin must be
  // due all the same.
  if (_product && Percent(_nextProgress) >= 100 && _gameData) _gameData->GiveRewardedImmediately();
}

// May run more than once, since it only sets final values from _nextProgress.
void NextSkin::Finish() {
  _currentProgress = _nextProgress;
  SetBar(_nextProgress);
  ShowValue(_nextProgress);
  // Only a full bar swaps the progress view for the received skin; empty references in the lists
  // are skipped.
  if (Percent(_nextProgress) != 100) return;
  for (auto& c : _onReceiveSkin)
    if (rt::Component* component = c.get()) component->SetEnabled(true);
  for (auto& c : _hideOnReceive)
    if (rt::Component* component = c.get()) component->SetEnabled(false);
  if (_backNextSkin) _backNextSkin->SetEnabled(false);
}

}  // namespace ragshot::main::store
