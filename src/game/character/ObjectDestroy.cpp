/*
 * Judges from collisions and trigger overlaps whether a blow is strong enough, then swaps the
 * intact model for a broken one. Both callbacks weigh GetMagnitude against a threshold and end in
 * Destory, which isDestroyed_ keeps from running its swap twice. When two breakables meet, one
 * callback can break both.
 */
#include "game/character/ObjectDestroy.h"

#include <algorithm>

#include "game/character/PartsController.h"
#include "game/engine/AudioPlay.h"
#include "game/engine/SenserInfo.h"
#include "game/metagame/GameStatistics.h"
#include "game/physic/Layers.h"
#include "runtime/core/Random.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Collision.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/scene/GameObject.h"
#include "runtime/services/VibrationSdk.h"

namespace ragshot::main::objects {

// The result is squared, so thresholds are too: the default 5 is passed at about 2.24 units per
// second.
float ObjectDestroy::GetMagnitude() const {
  const rt::Rigidbody* rb = _rigidbody.get();
  if (!rb) return 0;
  // A collision is reported after the solver has already stopped the body: the speed it met
  // the other with is the one at the start of that step.
  return std::max(rb->velocity().sqrMagnitude(), rb->velocityAtStepStart().sqrMagnitude());
}

void ObjectDestroy::OnCollisionEnter(const rt::Collision& collision) {
  rt::GameObject* other = collision.gameObject;
  if (!other) return;
  const int layer = other->layer();
  // This contact only unlocks the body, which may then fall and break on something else.
  if (layer == physic::Layers::Hazard) {
    if (rt::Rigidbody* rb = _rigidbody.get()) rb->SetConstraints(rt::RigidbodyConstraints::None);
  }
  if (layer == physic::Layers::HazardUp) Destory();
  if (layer == physic::Layers::Solid && GetMagnitude() > _breakThreshold) Destory();
  if (layer == physic::Layers::Breakable) {
    IDestroy* them = other->GetComponent<IDestroy>();
    // The breakable may sit on the struck collider's own object instead of the one the collision
    // reports.
    if (!them && collision.collider)
      them = collision.collider->gameObject()->GetComponent<IDestroy>();
    if (!them) return;
    // The squared speeds of both bodies are added: 4 and 2 make 6, which passes a threshold of 5
    // that neither would pass alone.
    if (them->breakThreshold() < GetMagnitude() + them->GetMagnitude()) them->Destory();
    if (_breakThreshold < GetMagnitude() + them->GetMagnitude()) Destory();
  }
}

void ObjectDestroy::OnTriggerEnter(rt::Collider* other) {
  if (!other || other->gameObject()->layer() != physic::Layers::Solid) return;
  if (GetMagnitude() > _breakThreshold) Destory();
}

void ObjectDestroy::Destory() {
  rt::GameObject* origin = _origin.get();
  if (!origin || isDestroyed_) return;
  if (PartsController* parts = _partsController.get()) parts->StartScaling();
  origin->SetActive(false);
  // The intact shape goes with the intact look, so the pieces are not born inside it.
  for (rt::Collider* c : gameObject()->GetComponents<rt::Collider>())
    if (!c->isTrigger()) c->SetEnabled(false);
  // With its solid colliders off, a dynamic body would drop through the ground. A body on another
  // object is left alone.
  if (rt::Rigidbody* rb = _rigidbody.get(); rb && rb->gameObject() == gameObject())
    rb->SetIsKinematic(true);
  std::vector<rt::GameObject*> variants;
  for (const rt::Ref<rt::GameObject>& ref : _destroying)
    if (rt::GameObject* v = ref.get()) variants.push_back(v);
  if (!variants.empty()) {
    rt::GameObject* broken =
        variants[static_cast<size_t>(rt::Random::Range(0, static_cast<int>(variants.size())))];
    // Placed before it is activated, so the pieces start out where the intact model stood.
    broken->transform()->SetPositionAndRotation(origin->transform()->position(),
                                                origin->transform()->rotation());
    broken->SetActive(true);
  }
  isDestroyed_ = true;
  // The parent is detached, not this object, so everything under that parent leaves with it.
  if (rt::Transform* parent = transform()->parent()) parent->SetParent(nullptr, true);
  if (engine::AudioPlay* audio = _audioPlay.get()) audio->Play();
  if (_vibrateSencer && _vibrateSencer->isEnable())
    rt::services::VibrationSdk::Vibrate(kBreakVibration);
  if (_gameStatistics) _gameStatistics->AddValue(kStatisticBroken, 1);
}

}  // namespace ragshot::main::objects
