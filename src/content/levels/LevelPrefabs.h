#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/data/AssetReader.h"
#include "runtime/scene/Prefabs.h"

namespace ragshot::rt {
class GameObject;
}

namespace ragshot::content {

// The objects of one level file by id, for the references between them.
class LevelObjects {
 public:
  void Add(const std::string& id, rt::GameObject* go) { objects_[id] = go; }
  bool Has(const std::string& id) const { return objects_.count(id) > 0; }
  // The object whose id `field` of `r` holds; refuses (naming file, object and field) when the
  // id is unknown.
  rt::GameObject* Resolve(const data::AssetReader& r, const std::string& field) const;
  rt::GameObject* Find(const std::string& id) const {
    auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : it->second;
  }

 private:
  std::map<std::string, rt::GameObject*> objects_;
};

// A template that level files may place, with the per-object values it accepts.
struct LevelPrefab {
  rt::PrefabBuilder build;
  // Applies the object's "overrides" (values) before Awake.
  std::function<void(rt::GameObject*, const data::AssetReader& overrides)> apply;
  // Override fields that name other objects of the level by id.
  std::vector<std::string> refFields;
  // Resolves those references once every object of the level exists.
  std::function<void(rt::GameObject*, const data::AssetReader& overrides, const LevelObjects&)>
      link;
  // Checks the overrides against the file's ids before anything is built (refuses by throwing).
  std::function<void(const data::AssetReader& overrides, const std::set<std::string>& ids)>
      validate = nullptr;
};

// Templates by name; registering also makes them instantiable through rt::Instantiate.
class LevelPrefabs {
 public:
  static void Register(const std::string& name, LevelPrefab prefab);
  static const LevelPrefab* Find(const std::string& name);
  static std::vector<std::string> names();
};

}  // namespace ragshot::content
