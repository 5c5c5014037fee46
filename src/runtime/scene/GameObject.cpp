/*
 * Builds scene nodes, finds them by name or tag, and carries active-state changes down the
 * hierarchy. Whether a node is active is cached in activeInHierarchy_ and copied into each
 * component's objectActive_, so a change has to pass through RefreshActiveInHierarchy to keep the
 * copies equal. Components reach the Runtime at once or, while a build is open, through its
 * deferred list. The Scene owns the nodes, and a node owns its components.
 */
#include "runtime/scene/GameObject.h"

#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/scene/Scene.h"

namespace ragshot::rt {

// The Transform skips Attach and is not registered here, so its flags are preset as though Awake
// and OnEnable had already run.
GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  t->objectActive_ = activeInHierarchy_;
  t->awoken_ = true;
  t->enableCalled_ = true;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // This body runs before components_ is freed, so every component is already marked when the
  // first of them is deleted.
  for (auto& c : components_) c->MarkDestroyed();
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
  Runtime& rt = Runtime::Current();
  Scene* scene = parent ? parent->gameObject()->scene() : &rt.activeScene();
  return scene->CreateObject(name, parent);
}

GameObject* GameObject::Find(const std::string& name) {
  GameObject* found = nullptr;
  // The walk cannot be stopped early, so the !found test is what keeps the first match in
  // depth-first order.
  auto look = [&](GameObject* go) {
    if (!found && go->name() == name) found = go;
  };
  Runtime::Current().activeScene().ForEachObject(false, look);
  if (!found) Runtime::Current().keptScene().ForEachObject(false, look);
  return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  GameObject* found = nullptr;
  auto look = [&](GameObject* go) {
    if (!found && go->tag() == tag) found = go;
  };
  Runtime::Current().activeScene().ForEachObject(false, look);
  if (!found) Runtime::Current().keptScene().ForEachObject(false, look);
  return found;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("GameObject " + name_ + ": layer " + std::to_string(layer) +
               " is outside 0..31; the layer is unchanged");
    return;
  }
  if (layer == layer_) return;
  layer_ = layer;
  // Walk by index, because a callback may add a component and reallocate the vector, which would
  // break an iterator.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    Runtime::Guard(c, "OnLayerChanged", [&] { c->OnLayerChanged(); });
  }
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  raw->objectActive_ = activeInHierarchy_;
  components_.push_back(std::move(c));
  Runtime& rt = Runtime::Current();
  // A build defers the component even on an inactive object. Outside a build, a component on an
  // inactive object stays unregistered until RefreshActiveInHierarchy turns the object on.
  if (rt.building()) {
    rt.DeferRegistration(raw);
  } else if (activeInHierarchy_) {
    rt.RegisterComponent(raw);
  }
  return raw;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  Transform* p = transform_->parent();
  // Uses the parent's cached flag, so a parent must be refreshed before its children. With the
  // parent off and activeSelf_ true, the result is still false.
  bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // All copies change before the first callback, so a callback never sees siblings that disagree.
  for (auto& c : components_) c->objectActive_ = now;
  Runtime& rt = Runtime::Current();
  if (now) {
    // Becoming active: Awake what never woke, then OnEnable; the children follow. Inside a
    // build that waits until the build closes.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->destroying_) continue;
      if (rt.building()) {
        rt.DeferRegistration(c);
      } else {
        rt.RegisterComponent(c);
      }
    }
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      rt.routines().StopAll(c);
      if (c->enableCalled_) {
        // Cleared before the call, so a nested deactivation from inside OnDisable does not run it
        // twice.
        c->enableCalled_ = false;
        Runtime::Guard(c, "OnDisable", [&] { c->OnDisable(); });
      }
    }
  }
  // Copy: a callback may reparent children.
  std::vector<Transform*> children = transform_->children();
  for (Transform* child : children) child->gameObject()->RefreshActiveInHierarchy();
}

namespace detail {
size_t ChildCount(const GameObject* go) { return go->transform()->children().size(); }
GameObject* ChildObject(const GameObject* go, size_t i) {
  return go->transform()->children()[i]->gameObject();
}
GameObject* ParentObject(const GameObject* go) {
  Transform* p = go->transform()->parent();
  return p ? p->gameObject() : nullptr;
}
}  // namespace detail

// Only relabels the subtree; Transform::SetParent moves the owning pointers beforehand.
void GameObject::SetScene(Scene* scene) {
  scene_ = scene;
  for (Transform* child : transform_->children()) child->gameObject()->SetScene(scene);
}

}  // namespace ragshot::rt
