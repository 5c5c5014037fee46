#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/core/Object.h"
#include "runtime/routine/Routine.h"

namespace ragshot::rt {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Old object -> its copy, for Instantiate of a live hierarchy.
using CloneMap = std::unordered_map<const Object*, Object*>;

// Base of every behaviour attached to a GameObject. The frame loop calls the lifecycle hooks:
// Awake on creation, OnEnable, Start before the first Update, Update / FixedUpdate /
// LateUpdate, OnDisable, OnDestroy.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Routines belong to this component and stop when it is disabled, deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // Reaching one of these marks the component as one whose class never does it, so the frame
  // stops calling it (most components have none of the three).
  virtual void Update() { idleHooks_ |= kIdleUpdate; }
  virtual void FixedUpdate() { idleHooks_ |= kIdleFixedUpdate; }
  virtual void LateUpdate() { idleHooks_ |= kIdleLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Immediate-mode drawing, once per rendered frame. Reaching this one marks the component as
  // one that never draws, so the frame stops asking it.
  virtual void OnGUI() { drawsGUI_ = false; }
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  // Engine notifications.
  virtual void OnLayerChanged() {}
  virtual void OnTransformParentChanged() {}

  // Copy of this component for Instantiate of a live object; null when it cannot be copied.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // After a hierarchy copy: point references into the source hierarchy at the copies.
  virtual void RemapReferences(const CloneMap& /*map*/) {}

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  // Destroy has begun (OnDisable/OnDestroy may be running); lookups skip it.
  bool destroying() const { return destroying_; }
  // Readable type name for log lines.
  std::string typeName() const;
  // False once the base OnGUI ran: its class draws nothing.
  bool drawsGUI() const { return drawsGUI_; }
  // Physics messages: -1 unknown, 0 handled, 1 its class never handles them (asked once).
  signed char physicsSilent() const { return physicsSilent_; }
  void SetPhysicsSilent(bool silent) const { physicsSilent_ = silent ? 1 : 0; }

 private:
  friend class GameObject;
  friend class Runtime;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroying_ = false;
  bool drawsGUI_ = true;
  mutable signed char physicsSilent_ = -1;
  enum : uint8_t { kIdleUpdate = 1, kIdleFixedUpdate = 2, kIdleLateUpdate = 4 };
  uint8_t idleHooks_ = 0;
  // Mirrors gameObject_->activeInHierarchy() so the frame loop need not visit the object.
  bool objectActive_ = false;
  bool runnable() const { return started_ && enabled_ && objectActive_ && !destroying_; }
};

// Gives a component a Clone() through its copy constructor.
template <class Derived, class Base = Component>
class Clonable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

// Remaps a handle into a cloned hierarchy; leaves it as is when it points outside.
template <class T>
void RemapRef(Ref<T>& ref, const CloneMap& map) {
  if (!ref) return;
  auto it = map.find(ref.get());
  if (it != map.end()) ref = Ref<T>(static_cast<T*>(it->second));
}

}  // namespace ragshot::rt

#include "runtime/scene/GameObject.h"
