/*
 * Releases the spring: the coil parts rotate while the hitting part moves, over the same duration.
 * Coils are tweened as plain transforms, but the hitting part goes through its rigidbody so that
 * physics takes part in the push.
 */
#include "game/props/Spring.h"

#include <memory>

#include "game/props/BodyTweenTarget.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Transform.h"
#include "runtime/tween/Tweens.h"

namespace ragshot {

void Spring::Awake() { _tweens.resize(_springParts.size()); }

void Spring::Execute() {
  SpecialEvent::Execute();
  PlayTween();
}

void Spring::PlayTween() {
  // The part list may have changed since Awake, and _tweens[i] below needs a slot for each part.
  _tweens.resize(_springParts.size());
  rt::Transform* parent = transform()->parent();
  const rt::Vector3 end = parent ? parent->eulerAngles() : rt::Vector3::zero();
  for (size_t i = 0; i < _springParts.size(); ++i) {
    rt::Transform* part = _springParts[i].get();
    // A missing part keeps its slot, so both lists stay matched by index.
    if (!part) continue;
    _tweens[i] = rt::Tweens::Rotate(part, end, _duration, rt::RotateMode::FastBeyond360)
                     ->SetShortestRoute(true)
                     ->SetEase(rt::Ease::OutElastic)
                     ->SetLoops(1, rt::LoopType::Incremental);
  }
  rt::Transform* hitting = _hittingPart.get();
  rt::Transform* destination = _destinationPoint.get();
  if (!hitting || !destination) return;
  rt::Rigidbody* body = hitting->gameObject()->GetComponent<rt::Rigidbody>();
  if (!body) return;
  rt::Tweens::Move(std::make_shared<BodyTweenTarget>(body), destination->position(), _duration)
      ->SetEase(rt::Ease::OutElastic)
      ->SetLoops(1);
}

}  // namespace ragshot
