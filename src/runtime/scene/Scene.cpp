/*
 * Creates the objects of a scene and passes their ownership between scenes. An object without a
 * parent is also listed in roots_, which does not own it.
 */
#include "runtime/scene/Scene.h"

#include <algorithm>

namespace ragshot::rt {

Scene::~Scene() {
  roots_.clear();
  // Children first so no object outlives its parent's bookkeeping.
  while (!owned_.empty()) owned_.pop_back();
}

GameObject* Scene::CreateObject(const std::string& name, Transform* parent) {
  // The constructor is private, so make_unique cannot call it; Scene can, as a friend.
  auto go = std::unique_ptr<GameObject>(new GameObject(name, this));
  GameObject* raw = go.get();
  // Stored before SetParent, which may need to find the object in owned_.
  owned_.push_back(std::move(go));
  if (parent) {
    raw->transform()->SetParent(parent, false);
  } else {
    roots_.push_back(raw);
  }
  return raw;
}

void Scene::AddRoot(GameObject* go, int index) {
  // With three roots, index 3 inserts at the end, while -1 or 4 appends.
  if (index < 0 || index > static_cast<int>(roots_.size())) {
    roots_.push_back(go);
  } else {
    roots_.insert(roots_.begin() + index, go);
  }
}

void Scene::RemoveRoot(GameObject* go) { std::erase(roots_, go); }

std::unique_ptr<GameObject> Scene::Release(GameObject* go) {
  auto it = std::find_if(owned_.begin(), owned_.end(), [&](auto& p) { return p.get() == go; });
  // An object this scene does not own gives null.
  if (it == owned_.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  owned_.erase(it);
  return out;
}

void Scene::Adopt(std::unique_ptr<GameObject> go) { owned_.push_back(std::move(go)); }

}  // namespace ragshot::rt
