/*
 * Turns the wheel with an endless tween until Hit gives it to physics. The two sides share isHit_,
 * so a hit that comes before the delayed start keeps the tween from being made at all.
 */
#include "game/props/FerrysWheel.h"

#include "game/character/IDestroy.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/scene/Transform.h"
#include "runtime/tween/Tweens.h"

namespace ragshot {

void FerrysWheel::Start() { StartRoutine(TurnNextFrame()); }

rt::Routine FerrysWheel::TurnNextFrame() {
  co_await rt::NextFrame();
  if (isHit_) co_return;
  rt::Transform* wheel = _target.get();
  if (!wheel) co_return;
  // Linear easing with incremental loops lets each 15-second turn carry on where the last one
  // ended.
  _tween = rt::Tweens::Rotate(wheel, {0, 90, 180}, 15, rt::RotateMode::FastBeyond360)
               ->SetShortestRoute(true)
               ->SetEase(rt::Ease::Linear)
               ->SetLoops(-1, rt::LoopType::Incremental);
}

void FerrysWheel::Hit() {
  isHit_ = true;
  for (const auto& entry : _objectsDestroy)
    if (auto* breakable = dynamic_cast<IDestroy*>(entry.get())) breakable->Destory();
  if (rt::Rigidbody* rb = _rigidbody.get()) {
    rb->SetIsKinematic(false);
    rb->SetUseGravity(true);
    rb->AddForce(rt::Vector3::forward() * 25.0f, rt::ForceMode::VelocityChange);
    rb->SetAngularVelocity({5, 0, 0});
  }
  _tween.Kill();
}

}  // namespace ragshot
