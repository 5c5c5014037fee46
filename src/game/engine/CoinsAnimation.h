#pragma once

#include <memory>
#include <vector>

#include "game/engine/CoinsData.h"
#include "runtime/core/Vector2.h"
#include "runtime/scene/Component.h"
#include "runtime/scene/Prefabs.h"

namespace ragshot::engine {

// One flying coin sprite: a scatter leg around the start, then a flight to the end.
struct Coin {
  Coin(rt::Transform* body, rt::Vector2 start, rt::Vector2 end, float radio, float speed);
  void Reinitialize();
  void UpdatePosition(float dt);
  void OnEndMoving();

  bool isStarted = false;
  int countPassed = 0;
  rt::Transform* body = nullptr;
  rt::Vector2 endPosition;
  rt::Vector2 startPosition;
  float speed = 0;
  float radio = 0;
  rt::Vector2 _nextPosition;

 private:
  rt::Vector2 ScatterPoint() const;
};

// Coins that burst out and fly to the balance on every change.
class CoinsAnimation : public rt::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void StartEffects();

  int _totalCoins = 10;
  std::shared_ptr<CoinsData> _coinsManager;
  float _radio = 80;
  float _speed = 6;
  rt::Prefab _coinPrefab;
  rt::Transform* _startPosition = nullptr;
  rt::Transform* _endPosition = nullptr;
  std::vector<Coin> _coinsBodies;

 private:
  int subscription_ = 0;
};

}  // namespace ragshot::engine
