#include "game/main/ui/SupperHit.h"

#include <string>

#include "game/character/Dummy.h"
#include "game/engine/CoinsData.h"
#include "game/engine/SenserInfo.h"
#include "game/main/level/EnemyCounter.h"
#include "game/main/level/GameSettings.h"
#include "game/main/level/MainGameplayDelegats.h"
#include "game/main/ui/FxStyle.h"
#include "game/main/ui/ScreenFx.h"
#include "game/metagame/Mission.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/scene/GameObject.h"
#include "runtime/services/VibrationSdk.h"
#include "runtime/time/Time.h"
#include "runtime/tween/Tweens.h"
#include "runtime/ui/Text.h"

namespace ragshot::main::ui {

namespace {
constexpr int kFirstHitVibration = 100;

// Where the coins of a hit pop up: over the figure's chest when it has a body.
rt::Vector3 HitPoint(character::Dummy* enemy) {
  if (rt::Rigidbody* hips = enemy->hipsRigidbody())
    return hips->position() + rt::Vector3(0, 0.6f, 0);
  return enemy->transform()->position() + rt::Vector3(0, 1.6f, 0);
}

// The feel of a knock-down: a jolt, a light flash, and the coins it earned rising from it.
void KnockDownFeedback(character::Dummy* enemy, int coins) {
  ScreenFx::Shake(fx::kHitShake, fx::kHitShakeSeconds);
  ScreenFx* screen = ScreenFx::Current();
  if (!screen) return;
  screen->Flash(rt::Color(1, 1, 1, fx::kHitFlashAlpha), fx::kHitFlashSeconds);
  if (coins > 0) screen->FloatAt(HitPoint(enemy), "+" + std::to_string(coins), fx::kGold);
}
}  // namespace

void SupperHit::OnEnable() {
  _killsInShoot = 0;
  hitSubscription_ = EnemyCounter::onHitTarget().Subscribe(
      this, [this](character::Dummy* enemy) { OnHitEnemy(enemy); });
  shootSubscription_ =
      MainGameplayDelegats::onShoot.Subscribe(this, [this] { ResetCalculation(); });
}

void SupperHit::OnDisable() {
  EnemyCounter::onHitTarget().Unsubscribe(hitSubscription_);
  MainGameplayDelegats::onShoot.Unsubscribe(shootSubscription_);
}

bool SupperHit::VibrationOn() const { return _vibrationSencer && _vibrationSencer->isEnable(); }

void SupperHit::OnHitEnemy(character::Dummy* enemy) {
  if (!rt::IsLive(enemy)) return;
  ++_killsInShoot;
  const float hitCost = _settings ? _settings->hitCost : 0;
  const int before = _coinsData ? _coinsData->collectedCoins() + _coinsData->collectedBonus() : 0;
  if (_coinsData) _coinsData->OnHit(hitCost);
  if (_killsInShoot >= 2 && _coinsData) _coinsData->OnHitDouble(hitCost);
  const int after = _coinsData ? _coinsData->collectedCoins() + _coinsData->collectedBonus() : 0;
  KnockDownFeedback(enemy, after - before);
  if (_killsInShoot < 2) {
    if (VibrationOn()) rt::services::VibrationSdk::Vibrate(kFirstHitVibration);
    return;
  }
  _timer = 0;
  _isShowingMultiple = true;
  if (_contents) {
    _contents->SetActive(true);
    // A short pop so each new count reads as news, even in slow motion.
    ScreenFx::PopIn(_contents->transform(), fx::kPopScale);
  }
  if (_text) _text->SetText(std::to_string(_killsInShoot));
  if (VibrationOn()) rt::services::VibrationSdk::VibratePop();
  if (_superHitMission) _superHitMission->AddValueToStatistics(1);
  if (_killsInShoot >= 4 && _x4Mission) _x4Mission->AddValueToStatistics(1);
}

void SupperHit::Update() {
  // Real time: under slow motion the badge would otherwise cover the next aim for seconds.
  _timer += rt::Time::unscaledDeltaTime();
  if (_timer >= fx::kBadgeSeconds && _isShowingMultiple) {
    if (_contents) _contents->SetActive(false);
    _isShowingMultiple = false;
  }
}

}  // namespace ragshot::main::ui
