/*
 * When executed, swings a rigidbody to this object's own rotation. The tween goes through
 * BodyTweenTarget, so the body turns in the physics step.
 */
#include "game/props/Hummer.h"

#include <memory>

#include "game/props/BodyTweenTarget.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/scene/Transform.h"
#include "runtime/tween/Tweens.h"

namespace ragshot {

void Hummer::Execute() {
  SpecialEvent::Execute();
  PlayTween();
}

void Hummer::PlayTween() {
  rt::Rigidbody* body = _targerRigidbody.get();
  // Without a body nothing swings, though Execute has already marked the event as executed.
  if (!body) return;
  _tween = rt::Tweens::Rotate(std::make_shared<BodyTweenTarget>(body), transform()->eulerAngles(),
                              _duration, rt::RotateMode::FastBeyond360)
               ->SetShortestRoute(false)
               ->SetEase(rt::Ease::OutElastic)
               ->SetLoops(1, rt::LoopType::Incremental);
}

}  // namespace ragshot
