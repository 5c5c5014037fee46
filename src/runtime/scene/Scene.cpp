/*
 * Owns a scene's objects in a slot list, beside an ordered list of plain pointers to its roots.
 * Each object remembers its slot, so Release finds it without a search; neither Release nor Adopt
 * touches the root list.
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
  auto go = std::unique_ptr<GameObject>(new GameObject(name, this));
  GameObject* raw = go.get();
  Adopt(std::move(go));
  if (parent) {
    raw->transform()->SetParent(parent, false);
  } else {
    roots_.push_back(raw);
  }
  return raw;
}

void Scene::AddRoot(GameObject* go, int index) {
  if (index < 0 || index > static_cast<int>(roots_.size())) {
    roots_.push_back(go);
  } else {
    roots_.insert(roots_.begin() + index, go);
  }
}

void Scene::RemoveRoot(GameObject* go) { std::erase(roots_, go); }

std::unique_ptr<GameObject> Scene::Release(GameObject* go) {
  const size_t at = go->ownedAt_;
  // The slot may belong to another scene's list, so it counts only if it holds this very object.
  if (at >= owned_.size() || owned_[at].get() != go) return nullptr;
  std::unique_ptr<GameObject> out = std::move(owned_[at]);
  // Emptied slots stay as nulls so other objects' slots remain valid. The 33rd hole compacts a
  // list of 65, but not one of 66.
  if (++holes_ > 32 && 2 * holes_ > owned_.size()) {
    std::erase(owned_, nullptr);
    for (size_t i = 0; i < owned_.size(); ++i) owned_[i]->ownedAt_ = i;
    holes_ = 0;
  }
  return out;
}

void Scene::Adopt(std::unique_ptr<GameObject> go) {
  if (!go) return;  // what another scene's Release did not hold
  go->ownedAt_ = owned_.size();
  owned_.push_back(std::move(go));
}

}  // namespace ragshot::rt
