#pragma once

#include <memory>
#include <vector>

#include "game/character/IDestroy.h"
#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {
class GameObject;
class Rigidbody;
}  // namespace ragshot::rt
namespace ragshot::engine {
class AudioPlay;
class SenserInfo;
}  // namespace ragshot::engine
namespace ragshot::metagame {
class GameStatistics;
}

namespace ragshot::main::objects {

class PartsController;

// A breakable object: swaps its intact model for one of its broken variants when it is struck
// hard enough, once. Sits on the object that holds its body and its intact collider.
class ObjectDestroy : public rt::Component, public IDestroy {
 public:
  static constexpr int kStatisticBroken = 1;   // mission counter of broken objects
  static constexpr int kBreakVibration = 100;  // ms

  float breakThreshold() const override { return _breakThreshold; }
  void Destory() override;
  // Squared speed of the body (as it was before the last step's contacts, when faster); 0
  // without one.
  float GetMagnitude() const override;
  bool isDestroyed() const { return isDestroyed_; }

  void OnCollisionEnter(const rt::Collision& collision) override;
  void OnTriggerEnter(rt::Collider* other) override;

  // Designer values.
  rt::Ref<rt::GameObject> _origin;
  std::vector<rt::Ref<rt::GameObject>> _destroying;
  rt::Ref<rt::Rigidbody> _rigidbody;
  float _breakThreshold = 5;
  rt::Ref<PartsController> _partsController;
  std::shared_ptr<metagame::GameStatistics> _gameStatistics;
  rt::Ref<engine::AudioPlay> _audioPlay;
  std::shared_ptr<engine::SenserInfo> _vibrateSencer;

 private:
  bool isDestroyed_ = false;
};

}  // namespace ragshot::main::objects
