#pragma once

#include <string>
#include <vector>

#include "game/InspectorProgramming/ComponentAction.h"
#include "game/InspectorProgramming/ExecuteType.h"
#include "runtime/core/Event.h"
#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot::InspectorProgramming {

// Designer wiring without code: at its moment (start, enable, after a delay, every frame, or a
// contact whose tag passes) it runs its action components and/or its bound callbacks, and may
// remove itself afterwards.
class Executor : public rt::Component {
 public:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const rt::Collision& collision) override;
  void OnCollisionStay(const rt::Collision& collision) override;
  void OnCollisionExit(const rt::Collision& collision) override;
  void OnTriggerEnter(rt::Collider* other) override;
  void OnTriggerStay(rt::Collider* other) override;
  void OnTriggerExit(rt::Collider* other) override;
  // Runs now: the only way to fire an OnCalled executor.
  virtual void Execute();

  // An empty or "Untagged" tag always passes; any other must equal colliderTag.
  bool PassesTag(const std::string& tag) const;

  ExecuteType type = ExecuteType::Events;
  ExecuteMoment moment = ExecuteMoment::OnStarted;
  rt::Event<> action;
  std::vector<rt::Ref<ComponentAction>> components;
  float timeValue = 2;
  std::string colliderTag;
  ColliderMoment colliderMoment = ColliderMoment::Enter;
  bool destroyOnFinished = false;

 private:
  rt::Routine ExecuteAfter(float seconds);
  void Contact(ExecuteMoment kind, ColliderMoment phase, const std::string& tag);
  bool finished_ = false;
};

}  // namespace ragshot::InspectorProgramming
