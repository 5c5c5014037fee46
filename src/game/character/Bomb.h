#pragma once

#include <vector>

#include "game/character/ShootingObject.h"
#include "runtime/core/Object.h"

namespace ragshot::rt {
class AudioClip;
class BoxCollider;
class Collider;
class GameObject;
}  // namespace ragshot::rt

namespace ragshot {

class BombCharacter;

// What bomb levels fire: a capsule of ragdoll passengers that bursts half-way (or on its first
// contact) and flings them at the target. Older bombs put their settled passengers to rest, one
// per frame, so that they stop costing physics time.
class Bomb : public ShootingObject {
 public:
  static constexpr float kForwardPush = 3;
  static constexpr float kFollowedDistance = 190;  // below it the aiming ray struck something
  static constexpr float kMissTimeScale = 0.2f;
  static constexpr float kBurstSlowDelay = 0.35f;  // real seconds
  static constexpr float kBurstTimeScale = 0.15f;
  static constexpr float kReturnMin = 15, kReturnMax = 199;

  void Initialize(const rt::Vector3& positionForSpawn, const std::string& poseName) override;
  void Shoot() override;
  void Update() override;
  void OnTriggerEnter(rt::Collider* other) override;

  // Starts the put-to-rest walk over the passengers still in the list.
  void DisablePhysics();
  bool IsPhysicsDisabled() const { return isPhysicsDisabled; }
  const rt::Vector3& prevPosition() const { return _prevPosition; }
  // Bursts if it has not yet.
  void MakeExplosion() { Hit(); }
  bool isBurst() const { return isRagdoll; }
  size_t passengersAwake() const { return _bombCharactersList.size(); }

  // Designer values.
  std::vector<rt::Ref<BombCharacter>> _bombCharacters;
  std::vector<rt::Ref<BombCharacter>> _bombCharactersList;
  std::shared_ptr<rt::AudioClip> _explosionSound;
  std::vector<rt::Ref<rt::BoxCollider>> _boxCollider;
  // Hidden at the burst (the shell) and shown there (the flash); either may be empty.
  rt::Ref<rt::GameObject> _shell;
  rt::Ref<rt::GameObject> _burstEffect;
  bool isDistributeOnFly = true;

  int _charactersCounter = 0;
  bool isRagdoll = false;
  bool isHitTarget = false;
  bool isPhysicsDisabled = false;

 protected:
  void FlyghtHalf() override;
  void MissShoot() override;

 private:
  void Hit();
  void Explosion();
  void SetPassengerColliders(bool on);
  rt::Routine SlowMotion();
  rt::Routine PutToRest();

  rt::RoutineHandle walk_;
};

}  // namespace ragshot
