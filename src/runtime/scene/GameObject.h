#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {

class Scene;
class Transform;

namespace detail {
// dynamic_cast that remembers, per concrete component class, that the cast fails: a failed
// cast walks the class tree comparing type names, and scene-wide searches make many of them.
template <class T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else {
    thread_local std::unordered_map<const std::type_info*, bool> castable;
    const std::type_info* type = &typeid(*c);
    auto it = castable.find(type);
    if (it == castable.end()) it = castable.emplace(type, dynamic_cast<T*>(c) != nullptr).first;
    return it->second ? dynamic_cast<T*>(c) : nullptr;
  }
}
}  // namespace detail

// A named node of the scene with a Transform and components.
class GameObject : public Object {
 public:
  // Creates an object in the active scene (or under `parent`, in the parent's scene).
  static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
  // Finds an active object by name in the loaded scenes; null when there is none.
  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  const std::string& tag() const { return tag_; }
  void SetTag(const std::string& tag) { tag_ = tag; }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  // Layer 0..31; values outside are refused with an error line.
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // Attaches a component made elsewhere (a clone).
  Component* AddComponentInstance(std::unique_ptr<Component> c) { return Attach(std::move(c)); }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (Visible(*c))
        if (auto* t = detail::ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    AppendComponents(out);
    return out;
  }
  // GetComponents into a list the caller keeps (no list per object in a scene-wide search).
  template <class T>
  void AppendComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (Visible(*c))
        if (auto* t = detail::ComponentCast<T>(c.get())) out.push_back(t);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  bool destroying() const { return destroying_; }

 private:
  friend class Scene;
  friend class Runtime;
  friend class Transform;
  friend class Component;
  GameObject(std::string name, Scene* scene);
  Component* Attach(std::unique_ptr<Component> c);
  // A component destroyed on its own is gone for lookups; while the whole object goes down
  // its components still find each other (OnDestroy often asks for a sibling).
  bool Visible(const Component& c) const { return !c.destroying_ || destroying_; }
  void RefreshActiveInHierarchy();
  void SetScene(Scene* scene);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  Scene* scene_ = nullptr;
  size_t ownedAt_ = 0;  // its slot in the owning scene's list
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace ragshot::rt

namespace ragshot::rt {

namespace detail {
// Hierarchy access that does not need Transform complete (the headers include each other).
size_t ChildCount(const GameObject* go);
GameObject* ChildObject(const GameObject* go, size_t index);
GameObject* ParentObject(const GameObject* go);

template <class F>
void VisitDepthFirst(const GameObject* go, bool includeInactive, F&& f) {
  if (!includeInactive && !go->activeInHierarchy()) return;
  if (!f(go)) return;
  for (size_t i = 0; i < ChildCount(go); ++i)
    VisitDepthFirst(ChildObject(go, i), includeInactive, f);
}
}  // namespace detail

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  detail::VisitDepthFirst(this, includeInactive, [&](const GameObject* g) {
    if (found) return false;
    found = g->GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  detail::VisitDepthFirst(this, includeInactive, [&](const GameObject* g) {
    g->AppendComponents(out);
    return true;
  });
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* g = this; g; g = detail::ParentObject(g))
    if (T* c = g->GetComponent<T>()) return c;
  return nullptr;
}

// Inline: the frame loop asks it of every component in every phase.
inline bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroying_ && gameObject_ && gameObject_->activeInHierarchy();
}
inline Transform* Component::transform() const {
  return gameObject_ ? gameObject_->transform() : nullptr;
}
inline const std::string& Component::name() const { return gameObject_->name(); }
inline const std::string& Component::tag() const { return gameObject_->tag(); }
inline bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace ragshot::rt

#include "runtime/scene/Transform.h"
