#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/scene/GameObject.h"
#include "runtime/scene/Transform.h"

namespace ragshot::rt {

// The objects of one loaded scene. Owns every GameObject in it; roots are kept in order.
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<GameObject*>& roots() const { return roots_; }
  size_t objectCount() const { return owned_.size() - holes_; }

  GameObject* CreateObject(const std::string& name, Transform* parent);

  // Depth-first over the hierarchy in sibling order.
  template <class F>
  void ForEachObject(bool includeInactive, F&& f) const {
    // Runs over the live list, so f must not add, remove or reorder roots or children.
    for (GameObject* r : roots_) Visit(r, includeInactive, f);
  }

 private:
  friend class GameObject;
  friend class Transform;
  friend class Runtime;
  template <class F>
  static void Visit(GameObject* go, bool includeInactive, F& f) {
    // An object being destroyed hides its whole subtree, even when includeInactive is true.
    if (go->destroying()) return;
    if (!includeInactive && !go->activeInHierarchy()) return;
    f(go);
    for (Transform* c : go->transform()->children()) Visit(c->gameObject(), includeInactive, f);
  }
  void AddRoot(GameObject* go, int index = -1);
  void RemoveRoot(GameObject* go);
  std::unique_ptr<GameObject> Release(GameObject* go);
  void Adopt(std::unique_ptr<GameObject> go);

  std::string name_;
  // In creation order; an object that leaves leaves a hole (each knows its slot), and the
  // holes are closed once they are half the list.
  std::vector<std::unique_ptr<GameObject>> owned_;
  size_t holes_ = 0;
  std::vector<GameObject*> roots_;
};

}  // namespace ragshot::rt
