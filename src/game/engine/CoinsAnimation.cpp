/*
 * Flies a pool of coin sprites from a start point to an end point whenever the coin balance
 * reports a change. Enabling the component builds the pool and subscribes; each event restarts
 * every coin, and the per-frame update then moves those that are started. A coin first eases to a
 * random point near the start, then to the end, where it hides until the next restart.
 */
#include "game/engine/CoinsAnimation.h"

#include "runtime/app/Runtime.h"
#include "runtime/core/Random.h"
#include "runtime/scene/GameObject.h"
#include "runtime/time/Time.h"

namespace ragshot::engine {

Coin::Coin(rt::Transform* b, rt::Vector2 start, rt::Vector2 end, float r, float s)
    : body(b), endPosition(end), startPosition(start), speed(s), radio(r) {
  if (body) {
    body->SetPosition({start.x, start.y, 0});
    body->gameObject()->SetActive(false);
  }
  _nextPosition = ScatterPoint();
}

rt::Vector2 Coin::ScatterPoint() const {
  return startPosition + rt::Random::insideUnitCircle() * radio;
}

// Also restarts a coin in mid-flight: it jumps back to the start with a new scatter point.
void Coin::Reinitialize() {
  countPassed = 0;
  isStarted = true;
  if (body) {
    body->gameObject()->SetActive(true);
    body->SetPosition({startPosition.x, startPosition.y, 0});
  }
  _nextPosition = ScatterPoint();
}

void Coin::UpdatePosition(float dt) {
  if (!isStarted || !body) return;
  // The share of the remaining distance covered this frame: speed 6 at 0.02 s gives 0.12. The cap
  // at 1 keeps a long frame from overshooting the target.
  float t = rt::Mathf::Clamp(speed * dt, 0.0f, 1.0f);
  rt::Vector3 p = body->position();
  rt::Vector3 target{_nextPosition.x, _nextPosition.y, 0};
  p = p + (target - p) * t;
  body->SetPosition(p);
  rt::Vector2 d = _nextPosition - rt::Vector2{p.x, p.y};
  // Easing only closes in on the target, so arrival is a squared distance of 0.5 or less, about
  // 0.7 units. The first arrival turns the coin towards the end, the second finishes the flight.
  if (d.sqrMagnitude() <= 0.5f) {
    if (countPassed == 0) {
      countPassed = 1;
      _nextPosition = endPosition;
    } else {
      ++countPassed;
      OnEndMoving();
    }
  }
}

void Coin::OnEndMoving() {
  isStarted = false;
  if (body) body->gameObject()->SetActive(false);
}

void CoinsAnimation::OnEnable() {
  // Every enable rebuilds the pool, so changed counts, positions or speeds take effect; bodies
  // already destroyed elsewhere are skipped.
  for (Coin& c : _coinsBodies)
    if (c.body && c.body->IsAlive()) rt::Destroy(c.body->gameObject());
  _coinsBodies.clear();
  if (_coinPrefab && _startPosition && _endPosition) {
    rt::Vector3 s = _startPosition->position(), e = _endPosition->position();
    for (int i = 0; i < _totalCoins; ++i) {
      rt::GameObject* go = rt::Instantiate(_coinPrefab, transform());
      if (!go) break;
      _coinsBodies.emplace_back(go->transform(), rt::Vector2{s.x, s.y}, rt::Vector2{e.x, e.y},
                                _radio, _speed);
    }
  }
  if (_coinsManager)
    subscription_ = _coinsManager->onUpdate().Subscribe(
        this, [this](const ParametersUpdate&) { StartEffects(); });
}

void CoinsAnimation::OnDisable() {
  if (_coinsManager) _coinsManager->onUpdate().Unsubscribe(subscription_);
}

void CoinsAnimation::StartEffects() {
  for (Coin& c : _coinsBodies) c.Reinitialize();
}

void CoinsAnimation::Update() {
  float dt = rt::Time::deltaTime();
  for (Coin& c : _coinsBodies) c.UpdatePosition(dt);
}

}  // namespace ragshot::engine
