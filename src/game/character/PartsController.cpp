/*
 * Runs one routine that shrinks all the pieces in step and destroys them near the target scale;
 * scaling_ stops a second start.
 */
#include "game/character/PartsController.h"

#include "runtime/app/Runtime.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::main::objects {

// The designer value is cut to a fifth: the default 0.2 becomes 0.04 per axis.
void PartsController::Start() { targetScale = targetScale * 0.2f; }

void PartsController::StartScaling() {
  if (scaling_) return;
  scaling_ = true;
  StartRoutine(Scaling());
}

rt::Routine PartsController::Scaling() {
  co_await rt::WaitForSecondsRealtime(0);
  while (true) {
    co_await rt::WaitForEndOfFrame();
    rt::Rigidbody* first = _parts.empty() ? nullptr : _parts.front().get();
    if (!first) co_return;
    // The first piece's scale sets everyone's. From scale 1 with the defaults, the pieces go after
    // about 162 frames.
    const rt::Vector3 s =
        rt::Vector3::MoveTowards(first->transform()->localScale(), targetScale, _scalingSpeed);
    const bool done = rt::Vector3::Distance(s, targetScale) <= kDoneDistance;
    for (const rt::Ref<rt::Rigidbody>& ref : _parts) {
      rt::Rigidbody* part = ref.get();
      if (!part) continue;
      if (done) rt::Destroy(part->gameObject());
      part->transform()->SetLocalScale(s);
    }
    if (done) co_return;
  }
}

}  // namespace ragshot::main::objects
