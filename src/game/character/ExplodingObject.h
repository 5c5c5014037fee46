#pragma once

#include <memory>
#include <vector>

#include "game/props/SpecialEvent.h"
#include "runtime/core/Object.h"

namespace ragshot::rt {
class GameObject;
class SphereCollider;
}  // namespace ragshot::rt
namespace ragshot::engine {
class AudioPlay;
class SenserInfo;
}  // namespace ragshot::engine

namespace ragshot {

// An explosive: set off by a strike or by another blast, it opens its blast triggers for a
// moment, knocking down the enemies and breaking the breakables they reach and setting off
// the explosives beside it. A special-event button may set it off too.
class ExplodingObject : public SpecialEvent {
 public:
  void Execute() override {
    SpecialEvent::Execute();
    Explosion();
  }
  static constexpr float kCollidersLife = 0.1f;  // real seconds the blast reaches out
  static constexpr float kDestroyDelay = 1.2f;   // game seconds until the explosive is gone

  // Once; later calls do nothing.
  virtual void Explosion();
  bool isExplode() const { return isExplode_; }

  void OnCollisionEnter(const rt::Collision& collision) override;
  void OnTriggerEnter(rt::Collider* other) override;

  // Designer values.
  std::vector<rt::Ref<rt::SphereCollider>> _explosionCollider;
  rt::Ref<rt::GameObject> _body;
  rt::Ref<rt::GameObject> _expEffect;
  rt::Ref<engine::AudioPlay> _audioPlay;
  std::shared_ptr<engine::SenserInfo> _vibrateSencer;

 private:
  rt::Routine RemoveColliders();
  bool isExplode_ = false;
};

}  // namespace ragshot
