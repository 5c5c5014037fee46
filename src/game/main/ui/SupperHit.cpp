#include "game/main/ui/SupperHit.h"

#include <string>

#include "game/character/Dummy.h"
#include "game/engine/CoinsData.h"
#include "game/engine/SenserInfo.h"
#include "game/main/level/EnemyCounter.h"
#include "game/main/level/GameSettings.h"
#include "game/main/level/MainGameplayDelegats.h"
#include "game/metagame/Mission.h"
#include "runtime/scene/GameObject.h"
#include "runtime/services/VibrationSdk.h"
#include "runtime/time/Time.h"
#include "runtime/tween/Tweens.h"
#include "runtime/ui/Text.h"

namespace ragshot::main::ui {

namespace {
constexpr float kCounterSeconds = 1.0f;
constexpr int kFirstHitVibration = 100;
constexpr float kPopScale = 1.35f;
constexpr float kPopSeconds = 0.2f;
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
  if (_coinsData) _coinsData->OnHit(hitCost);
  if (_killsInShoot < 2) {
    if (VibrationOn()) rt::services::VibrationSdk::Vibrate(kFirstHitVibration);
    return;
  }
  _timer = 0;
  _isShowingMultiple = true;
  if (_contents) {
    _contents->SetActive(true);
    // A short pop so each new count reads as news, even in slow motion.
    rt::Transform* t = _contents->transform();
    rt::Tweens::KillAll(t);
    t->SetLocalScale(rt::Vector3::one() * kPopScale);
    rt::Tweens::Scale(t, 1.0f, kPopSeconds)->SetUpdate(true);
  }
  if (_text) _text->SetText(std::to_string(_killsInShoot));
  if (_coinsData) _coinsData->OnHitDouble(hitCost);
  if (VibrationOn()) rt::services::VibrationSdk::VibratePop();
  if (_superHitMission) _superHitMission->AddValueToStatistics(1);
  if (_killsInShoot >= 4 && _x4Mission) _x4Mission->AddValueToStatistics(1);
}

void SupperHit::Update() {
  _timer += rt::Time::deltaTime();
  if (_timer >= kCounterSeconds && _isShowingMultiple) {
    if (_contents) _contents->SetActive(false);
    _isShowingMultiple = false;
  }
}

}  // namespace ragshot::main::ui
