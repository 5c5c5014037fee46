/*
 * Turns engine callbacks into calls of Execute when they match the configured moment. Enable and
 * start fire directly, delayed and per-frame moments go through the ExecuteAfter coroutine, and
 * contacts pass through Contact, which also checks phase and tag. Execute then runs the
 * components, the event or both, and may end the executor for good.
 */
#include "game/InspectorProgramming/Executor.h"

#include "runtime/app/Runtime.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Collision.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::InspectorProgramming {

void Executor::OnEnable() {
  // Fires on every enabling, whereas the OnStarted moment belongs to Start.
  if (moment == ExecuteMoment::OnEnable) Execute();
}

void Executor::Start() {
  if (moment == ExecuteMoment::OnStarted) Execute();
  if (moment == ExecuteMoment::AfterTime) StartRoutine(ExecuteAfter(timeValue));
}

// A new wait every frame: after the first delay it runs every frame.
void Executor::Update() {
  // Waits overlap: with timeValue 2, each frame's run comes due about two seconds after that
  // frame.
  if (moment == ExecuteMoment::OnUpdate) StartRoutine(ExecuteAfter(timeValue));
}

rt::Routine Executor::ExecuteAfter(float seconds) {
  co_await rt::WaitForSeconds(seconds);
  Execute();
}

bool Executor::PassesTag(const std::string& tag) const {
  // The tag is the other object's, so an untagged object passes even when colliderTag is set.
  return tag.empty() || tag == "Untagged" || tag == colliderTag;
}

void Executor::Contact(ExecuteMoment kind, ColliderMoment phase, const std::string& tag) {
  if (moment == kind && colliderMoment == phase && PassesTag(tag)) Execute();
}

void Executor::OnCollisionEnter(const rt::Collision& c) {
  // A contact without a game object has no tag to test and is ignored.
  if (c.gameObject) Contact(ExecuteMoment::Collision, ColliderMoment::Enter, c.gameObject->tag());
}
void Executor::OnCollisionStay(const rt::Collision& c) {
  if (c.gameObject) Contact(ExecuteMoment::Collision, ColliderMoment::Stay, c.gameObject->tag());
}
void Executor::OnCollisionExit(const rt::Collision& c) {
  if (c.gameObject) Contact(ExecuteMoment::Collision, ColliderMoment::Exit, c.gameObject->tag());
}
void Executor::OnTriggerEnter(rt::Collider* other) {
  if (other) Contact(ExecuteMoment::Trigger, ColliderMoment::Enter, other->tag());
}
void Executor::OnTriggerStay(rt::Collider* other) {
  if (other) Contact(ExecuteMoment::Trigger, ColliderMoment::Stay, other->tag());
}
void Executor::OnTriggerExit(rt::Collider* other) {
  if (other) Contact(ExecuteMoment::Trigger, ColliderMoment::Exit, other->tag());
}

void Executor::Execute() {
  // Once it has asked to go, waits that come due in the same frame do nothing.
  if (finished_) return;
  if (type == ExecuteType::Components || type == ExecuteType::Both) {
    // Components run in list order, before the event; references that no longer resolve are
    // skipped.
    for (const auto& entry : components)
      if (ComponentAction* c = entry.get()) c->Invoke();
  }
  if (type == ExecuteType::Events || type == ExecuteType::Both) action.Invoke();
  if (destroyOnFinished) {
    // Set before asking for removal, so a pending wait or a direct call finds the executor already
    // spent.
    finished_ = true;
    rt::Destroy(this);
  }
}

}  // namespace ragshot::InspectorProgramming
